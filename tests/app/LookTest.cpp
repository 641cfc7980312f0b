#include "WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

namespace {

using namespace windowtest;

// The commonest colour of an area: the ground a text is written on.
QRgb Ground(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// The contrast of a text as it shows: its ink is the colour furthest from its ground (the core of
// a glyph, whatever the smoothing of its edges).
double TextContrast(const QImage& picture, const QRect& area)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb ground = Ground(image, area);
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, Contrast(image.pixel(x, y), ground));
    return best;
}

// Where each kind of control writes its text, in its own coordinates.
QRect TextArea(QWidget* w)
{
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box) & box->rect();
    }
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    }
    if (auto* frame = qobject_cast<QGroupBox*>(w)) // the title's line, left of every control
        return QRect(0, 0, std::min(frame->width(), frame->fontMetrics().horizontalAdvance(frame->title()) + 16),
                     frame->fontMetrics().height());
    if (qobject_cast<QLineEdit*>(w))
        return w->rect().adjusted(4, 4, -4, -4);
    return w->rect();
}

// A desktop theme with light text on dark grounds, as a dark GTK theme gives the application.
QPalette DarkDesktop()
{
    QPalette p;
    const QColor dark(0x35, 0x35, 0x35), darker(0x24, 0x24, 0x24), light(0xEE, 0xEE, 0xEE);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, dark);
        p.setColor(group, QPalette::Button, dark);
        p.setColor(group, QPalette::Base, darker);
        p.setColor(group, QPalette::AlternateBase, dark);
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText})
            p.setColor(group, role, light);
    }
    return p;
}

class Look : public ::testing::Test {
protected:
    void TearDown() override
    {
        window.reset();
        QApplication::setPalette(saved);
        qApp->setStyleSheet({});
    }
    void open()
    {
        window = std::make_unique<Main>(services);
        window->show();
    }

    QPalette saved = QApplication::palette();
    RecordingServices services;
    std::unique_ptr<Main> window;
};

// The window keeps its own light grey, so its text must be its own too: dark enough on that
// grey (and in the boxes) to read, whatever the desktop's theme says text looks like.
TEST_F(Look, EveryControlsTextReadsOnALightOrDarkDesktop)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark desktop" : "light desktop");
        QApplication::setPalette(dark ? DarkDesktop() : saved);
        open();
        for (const char* name : {"Label2", "Text1", "Frame1", "chkBar128", "chkBar39", "Frame2", "chkTextAlignment",
                                 "ChkExecute", "checkBarCaption", "Label4", "cboTextStyle", "Label5", "cboBarSize",
                                 "Label1"}) {
            SCOPED_TRACE(name);
            QWidget* w = Find<QWidget>(*window, name);
            ASSERT_NE(w, nullptr);
            EXPECT_GE(TextContrast(w->grab().toImage(), TextArea(w)), 4.5);
        }
    }
}

// The columns a text's ink spans, as the control shows it.
int InkColumns(const QImage& picture, const QRect& area)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb ground = Ground(image, area);
    int left = INT_MAX, right = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != ground) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < 0 ? 0 : right - left + 1;
}

// The fonts the places were made for, and a style sheet's larger one: the frames' lines stay
// clear of their controls, every control stays inside its frame and the window, and no text
// is cut, the window growing where it must.
TEST_F(Look, NoFrameCrossesAControlAndNoTextIsCutWhateverTheFont)
{
    struct Row {
        const char* how;
        const char* sheet;
        bool whileOpen;
    };
    const char* larger = "* { font-size: 12pt; }";
    for (const Row& r : {Row{"the window's own fonts", "", false}, Row{"a larger font from the start", larger, false},
                         Row{"a larger font while the window is open", larger, true}}) {
        SCOPED_TRACE(r.how);
        if (r.whileOpen)
            open();
        qApp->setStyleSheet(r.sheet);
        if (!r.whileOpen)
            open();
        // The controls take a new style sheet's font over a few turns of the event loop.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        for (const char* name : {"Frame1", "Frame2"}) {
            SCOPED_TRACE(name);
            auto* frame = Find<QGroupBox>(*window, name);
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(window->rect().contains(frame->geometry()));
            QImage alone(frame->size(), QImage::Format_RGB32);
            alone.fill(Qt::magenta);
            frame->render(&alone, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            const QRgb ground = alone.pixel(frame->width() / 2, frame->height() / 2);
            for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!control->isVisible())
                    continue;
                SCOPED_TRACE(control->objectName().toStdString());
                const QRect place = control->geometry();
                EXPECT_TRUE(frame->rect().adjusted(1, 1, -1, -1).contains(place)) << "inside the frame";
                int crossed = 0;
                for (int y = place.top(); y <= place.bottom(); ++y)
                    for (int x = place.left(); x <= place.right(); ++x)
                        crossed += alone.pixel(x, y) != ground;
                EXPECT_EQ(crossed, 0) << "pixels of the frame under the control";
            }
        }
        for (const char* name : {"chkBar128", "chkBar39", "chkTextAlignment", "ChkExecute", "checkBarCaption", "Label4",
                                 "Label5", "Label1", "cboTextStyle", "cboBarSize"}) {
            SCOPED_TRACE(name);
            QWidget* w = Find<QWidget>(*window, name);
            ASSERT_NE(w, nullptr);
            std::vector<QString> texts;
            if (auto* list = qobject_cast<QComboBox*>(w)) {
                for (int i = 0; i < list->count(); ++i)
                    texts.push_back(list->itemText(i));
            } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
                texts.push_back(box->text());
            } else {
                texts.push_back(qobject_cast<QLabel*>(w)->text());
            }
            auto* list = qobject_cast<QComboBox*>(w);
            for (std::size_t i = 0; i < texts.size(); ++i) {
                SCOPED_TRACE(texts[i].toStdString());
                if (list)
                    list->setCurrentIndex(int(i));
                // Against the ink the text has in the font the control paints with (a style sheet's
                // font as the control realises it); a column either way is the smoothing of a
                // glyph's edge at another sub-pixel place.
                const int needed = w->fontMetrics().tightBoundingRect(texts[i]).width();
                EXPECT_GE(InkColumns(w->grab().toImage(), TextArea(w)), needed - 1);
            }
        }
        auto* label2 = Find<QLabel>(*window, "Label2");
        EXPECT_GE(label2->height(), label2->heightForWidth(label2->width())) << "every line of Label2";
        window.reset();
        qApp->setStyleSheet({});
    }
}

// A preview with the focus shows a frame that stands out from the grey it is drawn on, 3:1 at
// least as a boundary a user must see, whatever the desktop's theme; only on screen.
TEST_F(Look, PreviewsFocusFrameStandsOutFromItsGround)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark desktop" : "light desktop");
        QApplication::setPalette(dark ? DarkDesktop() : saved);
        open();
        window->activateWindow();
        for (const char* name : {"Picture1", "Picture2"}) {
            SCOPED_TRACE(name);
            QWidget* view = Find<QWidget>(*window, name);
            ASSERT_NE(view, nullptr);
            view->setFocus();
            QCoreApplication::processEvents();
            ASSERT_TRUE(view->hasFocus());
            const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The frame's last row runs along the picture's grey margin, or its caption band.
            const int y = shown.height() - 1;
            const QRgb grey = qRgb(0xE0, 0xE0, 0xE0);
            double frame = 1;
            for (int x = 0; x < shown.width(); ++x)
                frame = std::max(frame, Contrast(shown.pixel(x, y), grey));
            EXPECT_GE(frame, 3.0);
            view->clearFocus();
            QCoreApplication::processEvents();
            const QImage unfocused = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int x = 0; x < unfocused.width(); ++x)
                ASSERT_EQ(unfocused.pixel(x, y), grey) << "column " << x << ": the frame is gone with the focus";
        }
        window.reset();
    }
}

} // namespace
