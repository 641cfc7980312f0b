// Labels of the automatic Code 128 and of GS1-128, read back by ZXing from each file format.
#include "Labels.h"
#include "TempFolder.h"

#include "code128/Auto.h"
#include "symbols/Gs1_128.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using code128::AutoInput;
using labeltest::BetweenBlackBands;
using testsupport::ReadSymbol;
using testsupport::Symbology;

// How a case's text is read: as it is, with the caret escapes, or as GS1 element strings.
enum class Input { Text, Escaped, Gs1 };

code128::AutoLayout LayoutOf(const code128::BarcodeRequest& request, Input input)
{
    if (input == Input::Gs1)
        return symbols::LayoutGs1_128(request);
    return code128::LayoutAuto128(request, {input == Input::Escaped ? AutoInput::Escaped : AutoInput::Text});
}

struct Case {
    const char* name;
    Input input;
    std::string text;
    std::string identifier; // the reader's symbology identifier
    std::string decoded;    // its bytes: Latin-1, GS between GS1 elements
    std::string caption;
};

TEST(AutoLabel, ReaderGetsExactlyTheDataFromPngSvgAndPdf)
{
    const Case cases[] = {
        {"odd digit run", Input::Text, "0012345678901234567", "]C0", "0012345678901234567", "0012345678901234567"},
        {"controls in code set A", Input::Text, "ab\x01\x1F" "CD\tx", "]C0", "ab\x01\x1F" "CD\tx",
         "ab\x01\x1F" "CD\tx"},
        {"Latin-1 letters and a run", Input::Text, "caf\xC3\xA9 \xC3\x80\xC3\x81\xC3\x82\xC3\x83\xC3\xBF",
         "]C0", "caf\xE9 \xC0\xC1\xC2\xC3\xFF", "caf\xC3\xA9 \xC3\x80\xC3\x81\xC3\x82\xC3\x83\xC3\xBF"},
        {"escaped caret and FNC1 first", Input::Escaped, "^1AB^^12", "]C1", "AB^12", "AB^12"},
        {"FNC1 inside", Input::Escaped, "ABC^1DE", "]C0", "ABC\x1D" "DE", "ABCDE"},
        // After two digits FNC1 marks them as an application indicator, not as a separator.
        {"FNC1 second", Input::Escaped, "12^134", "]C2", "1234", "1234"},
        // A plain text is what it says: a caret and a digit are two characters.
        {"carets in a plain text", Input::Text, "x^1y A^B ^^", "]C0", "x^1y A^B ^^", "x^1y A^B ^^"},
        {"GS1 fixed then variable", Input::Gs1, "(01)09501101530003(17)251231(10)ABC123", "]C1",
         "010950110153000317251231" "10ABC123", "(01)09501101530003(17)251231(10)ABC123"},
        {"GS1 variable first", Input::Gs1, "(10)ABC123(01)09501101530003", "]C1",
         "10ABC123\x1D" "0109501101530003", "(10)ABC123(01)09501101530003"},
        {"GS1 SSCC", Input::Gs1, "(00)095011010000000018", "]C1", "00095011010000000018",
         "(00)095011010000000018"},
    };
    testsupport::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const code128::AutoLayout made = LayoutOf(fixtures::WindowRequest(c.text, 1), c.input);
        ASSERT_EQ(made.error, "");
        const label::Label label = symbols::LabelOf(*made.layout);
        ASSERT_TRUE(label.caption);
        EXPECT_EQ(label.caption->text, c.caption);
        for (const label::Format format : {label::Format::Png, label::Format::Svg, label::Format::Pdf}) {
            SCOPED_TRACE(int(format));
            const QImage picture = labeltest::Rendered(label, format, folder, 2, 300);
            ASSERT_FALSE(picture.isNull());
            std::string identifier;
            EXPECT_EQ(ReadSymbol(BetweenBlackBands(picture), Symbology::Code128, 0, &identifier), c.decoded);
            EXPECT_EQ(identifier, c.identifier);
        }
    }
}

// Adds up the widths of bars and spaces. They are counted in modules, not pixels, so the sum does
// not change with moduleWidth.
int Modules(const code128::Layout& layout)
{
    return std::accumulate(layout.elements.begin(), layout.elements.end(), 0);
}

TEST(AutoLabel, DigitsTakeCodeSetCWhereTheWindowsSymbolTakesB)
{
    // Start, nine pairs, one change, the lone digit, check character: 13 characters and the stop.
    const code128::BarcodeRequest r = fixtures::WindowRequest("0012345678901234567", 2);
    const code128::AutoLayout made = code128::LayoutAuto128(r);
    ASSERT_TRUE(made.layout);
    EXPECT_EQ(Modules(*made.layout), 13 * 11 + 13);
    // Code set B spends a character on each digit: start, 19 digits and check character make 21
    // characters of 11 modules plus the stop of 13, 244 modules against 156 above.
    EXPECT_EQ(Modules(code128::LayoutBarcode128(r)), 21 * 11 + 13);
    EXPECT_EQ(made.layout->moduleWidth, 2);
}

TEST(AutoLabel, EveryCaptionAlignmentShowsTheReadableText)
{
    // A justified caption spreads the data itself: the readable form, never the escapes.
    for (const std::int32_t alignment : {1, 2, 3, 4}) {
        SCOPED_TRACE(alignment);
        code128::BarcodeRequest r = fixtures::WindowRequest("^1AB^^C", 2);
        r.CaptionAlignment = alignment;
        const code128::AutoLayout made = code128::LayoutAuto128(r, {AutoInput::Escaped});
        ASSERT_TRUE(made.layout && made.layout->caption);
        EXPECT_EQ(made.layout->caption->text, "AB^C");
        r.Caption.clear();
        EXPECT_FALSE(code128::LayoutAuto128(r, {AutoInput::Escaped}).layout->caption);
    }
}

TEST(AutoLabel, RefusedTextsAndFieldsSayWhy)
{
    code128::BarcodeRequest r = fixtures::WindowRequest("(17)251332", 2);
    EXPECT_EQ(symbols::LayoutGs1_128(r).error, "(17): 251332 is not a date");
    EXPECT_FALSE(symbols::LayoutGs1_128(r).layout);
    r.Text = "x^9";
    EXPECT_EQ(code128::LayoutAuto128(r, {AutoInput::Escaped}).error,
              "'^' must be followed by 1, 2 or 3 (FNC1 to FNC3) or by another '^' (character 2)");
    r.Text = "AB";
    r.FontName.clear();
    EXPECT_EQ(code128::LayoutAuto128(r).error, code128::BarcodeErrorText(code128::kErrFont));
    // Bars wider than any picture, refused as the window's engine refuses them.
    r = fixtures::WindowRequest("", 2);
    r.Text.clear();
    for (int i = 0; i < 600; ++i)
        r.Text += "a\x01\xC3\xA9";
    r.ModuleWidth = 2000;
    EXPECT_EQ(code128::LayoutAuto128(r).error, code128::BarcodeErrorText(code128::kErrInvalidWidth));
}

} // namespace
