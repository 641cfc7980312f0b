#include "WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using namespace windowtest;

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text as it shows: its ground is the commonest colour of the area, its ink
// the colour furthest from it (the core of a glyph, whatever the smoothing of its edges).
double TextContrast(const QImage& picture, const QRect& area)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    const QRgb ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                        })->first;
    double best = 1;
    for (const auto& [colour, n] : counts)
        best = std::max(best, Contrast(colour, ground));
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
    }
    void Open()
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
        Open();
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

} // namespace
