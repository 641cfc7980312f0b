#include "DesignerDriver.h"

#include "PropertiesPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {

using namespace designertest;

class Properties : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        window->model().reset(LabelDocument(R"("size": {"width": 63.5, "height": 38.1}, "objects": [
            {"type": "barcode", "x": 2, "y": 14, "width": 40, "height": 22, "symbology": "ean13", "data": "400638133393"},
            {"type": "text", "x": 2, "y": 2, "width": 59, "height": 8, "text": "Oat milk 1 l"}
        ])"));
    }

    const document::Barcode& barcode() { return std::get<document::Barcode>(window->model().object(0).content); }
    const document::Text& text() { return std::get<document::Text>(window->model().object(1).content); }
    // Whether a control's row of its form shows.
    bool rowShown(const char* name)
    {
        QWidget* control = find<QWidget>(name);
        auto* form = qobject_cast<QFormLayout*>(control->parentWidget()->layout());
        return form ? form->isRowVisible(control) : control->isVisibleTo(window);
    }
    void choose(const char* combo, const QString& item)
    {
        auto* box = find<QComboBox>(combo);
        const int index = box->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
};

// Typing in the data field changes the barcode at every key, and the whole spell of typing is
// one undo step; typing in another field is the next.
TEST_F(Properties, TypingIsOneUndoStepAFieldAndChangesTheObjectAtEveryKey)
{
    window->model().select({0});
    auto* data = find<QLineEdit>("data");
    EXPECT_EQ(data->text(), QString("400638133393"));
    data->setFocus();
    data->selectAll();
    QTest::keyClicks(data, "9501101530");
    EXPECT_EQ(barcode().data, "9501101530");
    QTest::keyClicks(data, "00");
    EXPECT_EQ(barcode().data, "950110153000");
    auto* x = find<QDoubleSpinBox>("x");
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, "5");
    EXPECT_DOUBLE_EQ(window->model().object(0).box.x.mm, 5);
    EXPECT_EQ(window->model().undoStack().count(), 2);
    window->model().undoStack().undo();
    window->model().undoStack().undo();
    EXPECT_EQ(barcode().data, "400638133393");
    EXPECT_EQ(data->text(), QString("400638133393")) << "the panel shows what the model holds";
}

// Each symbology shows the options it has and no others.
TEST_F(Properties, TheSymbologyShowsItsOwnOptions)
{
    window->model().select({0});
    const struct {
        const char* shown;
        std::vector<const char*> on, off;
    } rows[] = {
        {"QR Code", {"ecc", "version"},
         {"humanReadable", "caption", "textPosition", "checkDigits", "barHeight", "textSize"}},
        {"Aztec Code", {"ecc"}, {"version", "humanReadable"}},
        {"GS1-128", {"checkDigits", "humanReadable", "barHeight"}, {"ecc", "caption"}},
        {"Code 128", {"caption", "textPosition", "textStyle", "humanReadable"}, {"ecc", "version", "checkDigits"}},
        {"EAN-13", {"humanReadable", "barHeight", "quiet", "textSize"}, {"caption", "ecc", "checkDigits"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.shown);
        choose("symbology", r.shown);
        for (const char* name : r.on)
            EXPECT_TRUE(rowShown(name)) << name;
        for (const char* name : r.off)
            EXPECT_FALSE(rowShown(name)) << name;
    }
    EXPECT_EQ(barcode().symbology, "ean13");
    choose("symbology", "QR Code");
    choose("ecc", "H (30 %)");
    EXPECT_EQ(barcode().symbology, "qr");
    EXPECT_EQ(barcode().ecc, document::Ecc::H);
}

// The readable text's size in points, or the symbology's own when the box is at its least: a
// document that keeps either reads back.
TEST_F(Properties, TheReadableTextTakesASizeOfItsOwn)
{
    window->model().select({0});
    auto* size = find<QDoubleSpinBox>("textSize");
    EXPECT_EQ(size->text(), QString("Scaled with the module"));
    size->setFocus();
    size->selectAll();
    QTest::keyClicks(size, "14");
    ASSERT_TRUE(barcode().fontSize);
    EXPECT_DOUBLE_EQ(*barcode().fontSize, 14);
    EXPECT_EQ(window->model().undoStack().count(), 1) << "a spell of typing is one step";
    std::string error;
    std::optional<document::Document> back =
        document::ReadDocument(document::WriteDocument(window->model().document()), "saved", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(std::get<document::Barcode>(back->objects[0].content).fontSize, 14);
    size->selectAll();
    QTest::keyClicks(size, "0.5"); // under a point: the symbology's own again, never a size the file refuses
    EXPECT_FALSE(barcode().fontSize);
    back = document::ReadDocument(document::WriteDocument(window->model().document()), "saved", error);
    EXPECT_TRUE(back) << error;
}

TEST_F(Properties, AnXDimensionTypedInMilsIsKeptInMillimetres)
{
    window->model().select({0});
    auto* xdim = find<QDoubleSpinBox>("xdim");
    // None asked: the box says whose the module is.
    EXPECT_EQ(xdim->text(), QString("Symbology's default"));
    choose("xdimUnit", "mils");
    xdim->setFocus();
    xdim->selectAll();
    QTest::keyClicks(xdim, "13");
    ASSERT_TRUE(barcode().xdim);
    EXPECT_NEAR(barcode().xdim->mm, 0.3302, 1e-9);
    find<QCheckBox>("fit")->click();
    EXPECT_TRUE(barcode().fit);
    EXPECT_FALSE(xdim->isEnabled());
    // The fit takes the X-dimension's place: the document saved reads back.
    EXPECT_FALSE(barcode().xdim);
    EXPECT_EQ(xdim->text(), QString("Fitted to the box"));
    std::string error;
    EXPECT_TRUE(document::ReadDocument(document::WriteDocument(window->model().document()), "saved", error)) << error;
}

// A field's label gives it a key, Alt and the letter, that puts the keyboard in it: also where
// the field shares its row with a button (the data and its Field button, the X-dimension and
// its unit).
TEST_F(Properties, EachFieldsAltKeyPutsTheKeyboardInIt)
{
    const struct {
        int object;
        const char* keys;
        const char* field;
    } rows[] = {{0, "Alt+Y", "symbology"}, {0, "Alt+A", "data"}, {0, "Alt+M", "xdim"},
                {1, "Alt+X", "text"},      {1, "Alt+S", "size"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.keys);
        window->model().select({r.object});
        window->canvas().setFocus();
        QTest::keySequence(window, QKeySequence(QString::fromLatin1(r.keys)));
        EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(r.field));
    }
}

TEST_F(Properties, ATextsFontStyleAlignmentAndColourAreItsOwn)
{
    window->model().select({1});
    auto* edit = find<QPlainTextEdit>("text");
    EXPECT_EQ(edit->toPlainText(), QString("Oat milk 1 l"));
    // Beside its label, however much taller than the form the panel is.
    const QWidget* label = qobject_cast<QFormLayout*>(find<QWidget>("textPage")->layout())->labelForField(edit->parentWidget());
    ASSERT_NE(label, nullptr);
    EXPECT_LT(std::abs(edit->mapTo(window, QPoint()).y() - label->mapTo(window, QPoint()).y()), label->height());
    find<QCheckBox>("bold")->click();
    choose("align", "Centre");
    auto* size = find<QDoubleSpinBox>("size");
    size->setFocus();
    size->selectAll();
    QTest::keyClicks(size, "14");
    services.colourChoices.push_back(surface::Rgb(0xC0, 0, 0));
    find<QToolButton>("textColour")->click();
    EXPECT_TRUE(text().bold);
    EXPECT_EQ(text().align, document::Align::Centre);
    EXPECT_DOUBLE_EQ(text().size, 14);
    EXPECT_EQ(text().colour, surface::Rgb(0xC0, 0, 0));
    EXPECT_EQ(window->model().undoStack().count(), 4);
}

TEST_F(Properties, WithNothingSelectedThePanelSizesTheLabel)
{
    window->model().select({});
    auto* width = find<QDoubleSpinBox>("labelWidth");
    EXPECT_DOUBLE_EQ(width->value(), 63.5);
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, "70");
    EXPECT_DOUBLE_EQ(window->model().document().width.mm, 70);
    EXPECT_EQ(window->model().undoStack().count(), 1);
    EXPECT_EQ(window->canvas().width() - 2 * designer::Canvas::kMargin, 280);
}

} // namespace
