/*
 * Checks which requests DrawBarcode128 accepts, the code it returns for the rest, and what it
 * writes back. CheckCases lists small changes to a valid request together with the expected
 * result, and one test runs them all against a new canvas each. A rejected request must leave the
 * request, the picture and the count of live objects as they were. Empty and rotated requests form
 * a middle group: they return 0 yet are not written back.
 */
#include "Fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

using namespace code128test;
using code128::BarcodeRequest;
using code128::DrawBarcode128;

// UTF-8 of one Windows-1252 code from the ranges these cases use.
std::string Char1252(int code)
{
    if (code == 128)
        return "\u20AC";
    if (code < 0x80)
        return std::string(1, char(code));
    return {char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
}

// One row of the table: the change is applied to an otherwise valid request, and the name marks
// the row in a failure message.
struct CheckCase {
    std::string name;
    std::function<void(BarcodeRequest&)> change;
    std::int32_t expected;
};

// Builds the whole table: the cases for single fields and pairs of fields first, then one per
// boundary character code. The paired cases pin the order of the checks, so reordering them in the
// engine changes the code returned when two fields are bad.
std::vector<CheckCase> CheckCases()
{
    // Limits are tested from both sides where they matter: font names of 30 characters pass and 31
    // fail. The non-ASCII name has 30 characters but 31 UTF-8 bytes and passes, so characters are
    // counted, not bytes. Module 65536 is accepted and still marks the canvas, as its first bar is
    // 2 * 65536 pixels wide and starts at column 20.
    std::vector<CheckCase> cases = {
        {"valid", [](BarcodeRequest&) {}, 0},
        {"module 0", [](BarcodeRequest& r) { r.ModuleWidth = 0; }, 54541},
        {"module -1", [](BarcodeRequest& r) { r.ModuleWidth = -1; }, 54541},
        {"height 0", [](BarcodeRequest& r) { r.BarHeight = 0; }, 54542},
        {"alignment 0", [](BarcodeRequest& r) { r.CaptionAlignment = 0; }, 54546},
        {"alignment 5", [](BarcodeRequest& r) { r.CaptionAlignment = 5; }, 54546},
        {"alignment 4", [](BarcodeRequest& r) { r.CaptionAlignment = 4; }, 0},
        {"font size 0", [](BarcodeRequest& r) { r.FontSize = 0; }, 54544},
        {"font name empty", [](BarcodeRequest& r) { r.FontName.clear(); }, 54544},
        {"font name 30", [](BarcodeRequest& r) { r.FontName = std::string(30, 'x'); }, 0},
        {"font name 31", [](BarcodeRequest& r) { r.FontName = std::string(31, 'x'); }, 54544},
        {"font name 30 non-ASCII", [](BarcodeRequest& r) { r.FontName = std::string(29, 'x') + "\u00E9"; }, 0},
        {"font style -1", [](BarcodeRequest& r) { r.FontStyle = -1; }, 54544},
        {"font style 15", [](BarcodeRequest& r) { r.FontStyle = 15; }, 0},
        {"font style 16", [](BarcodeRequest& r) { r.FontStyle = 16; }, 54544},
        {"orientation -1", [](BarcodeRequest& r) { r.Orientation = -1; }, 54544},
        {"orientation 4", [](BarcodeRequest& r) { r.Orientation = 4; }, 54544},
        {"symbology 15", [](BarcodeRequest& r) { r.Symbology = 15; }, 54543},
        {"position 0", [](BarcodeRequest& r) { r.CaptionPosition = 0; }, 54547},
        {"position 3", [](BarcodeRequest& r) { r.CaptionPosition = 3; }, 54547},
        // Sizes and places whose sums would pass 32 bits get their field's error.
        {"module 2113929216", [](BarcodeRequest& r) { r.ModuleWidth = 2113929216; }, 54541},
        {"module 65536", [](BarcodeRequest& r) { r.ModuleWidth = 65536; }, 0},
        {"left 2^24 + 1", [](BarcodeRequest& r) { r.Left = (1 << 24) + 1; }, 54541},
        {"left most negative", [](BarcodeRequest& r) { r.Left = INT32_MIN; }, 54541},
        {"a text 2^24 modules wide", [](BarcodeRequest& r) { r.Text = std::string(400000, 'A'), r.ModuleWidth = 2; }, 54541},
        {"height most positive", [](BarcodeRequest& r) { r.BarHeight = INT32_MAX; }, 54542},
        {"top most positive", [](BarcodeRequest& r) { r.Top = INT32_MAX; }, 54542},
        {"gap most negative", [](BarcodeRequest& r) { r.CaptionGap = INT32_MIN; }, 54542},
        // The largest font, without a caption that would push the bars off the picture.
        {"font size 16384", [](BarcodeRequest& r) { r.FontSize = 16384, r.Caption.clear(); }, 0},
        {"font size 16385", [](BarcodeRequest& r) { r.FontSize = 16385; }, 54544},
        {"font size most positive", [](BarcodeRequest& r) { r.FontSize = INT32_MAX; }, 54544},
        // Only the first failing field check counts.
        {"module and height", [](BarcodeRequest& r) { r.ModuleWidth = 0, r.BarHeight = 0; }, 54541},
        {"symbology before position", [](BarcodeRequest& r) { r.Symbology = 15, r.CaptionPosition = 3; }, 54543},
        {"alignment before font", [](BarcodeRequest& r) { r.CaptionAlignment = 5, r.FontSize = 0; }, 54546},
        {"font before symbology", [](BarcodeRequest& r) { r.Orientation = 4, r.Symbology = 0; }, 54544},
        // Fields are checked even when there is nothing to draw.
        {"empty text, module 0", [](BarcodeRequest& r) { r.Text.clear(), r.ModuleWidth = 0; }, 54541},
        // The character error replaces the field error.
        {"pound after field error", [](BarcodeRequest& r) { r.Text = "AB\u00A3", r.ModuleWidth = 0; }, 54548},
        {"pound", [](BarcodeRequest& r) { r.Text = "AB\u00A3"; }, 54548},
        {"tab", [](BarcodeRequest& r) { r.Text = "A\tB"; }, 54548},
        {"carriage return", [](BarcodeRequest& r) { r.Text = "A\r"; }, 54548},
        {"emoji", [](BarcodeRequest& r) { r.Text = "A\U0001F600"; }, 54548},
        {"CJK letter", [](BarcodeRequest& r) { r.Text = "\u4E2D"; }, 54548},
        {"malformed UTF-8", [](BarcodeRequest& r) { r.Text = "A\xC3"; }, 54548},
        // Only the text is judged, never the caption.
        {"illegal caption", [](BarcodeRequest& r) { r.Caption = "\u00A3\t\u4E2D"; }, 0},
    };
    struct Boundary {
        int code;
        bool accepted;
    };
    // Accepted are 16, 32 to 127, 178, 179, 185 and 188. Their direct neighbours are listed as
    // rejected, so a range that is one code too wide or too narrow fails here.
    const Boundary boundaries[] = {{15, false},  {16, true},   {17, false},  {31, false},  {32, true},
                                   {126, true},  {127, true},  {128, false}, {177, false}, {178, true},
                                   {179, true},  {180, false}, {184, false}, {185, true},  {186, false},
                                   {187, false}, {188, true},  {189, false}, {255, false}};
    // The code is copied into the lambda because the array is gone by the time the case runs. The
    // letters around it make sure that a bad character is found in the middle of a text, not just
    // at its start.
    for (const Boundary& b : boundaries)
        cases.push_back({"code " + std::to_string(b.code),
                         [code = b.code](BarcodeRequest& r) {
                             r.Text = std::string("a").append(Char1252(code)).append("z");
                         },
                         b.accepted ? 0 : 54548});
    return cases;
}

TEST(Code128Request, ChecksRunInOrderAndRejectedRequestsDrawNothing)
{
    for (const CheckCase& c : CheckCases()) {
        SCOPED_TRACE(c.name);
        BarcodeRequest request = WindowRequest("AB", 2);
        // Sizes that drawing "AB" at module 2 would not produce (its width is 114), so an unwanted
        // write-back cannot go unnoticed.
        request.RenderedWidth = 77;
        request.RenderedHeight = 88;
        c.change(request);
        // Taken after the change, so the comparison below is with the request exactly as the
        // engine received it.
        const BarcodeRequest given = request;
        Canvas canvas(400, 80);
        const surface::Image before = canvas.image;

        EXPECT_EQ(DrawBarcode128(request, *canvas.dc), c.expected);
        if (c.expected != 0) {
            EXPECT_EQ(request, given);
            EXPECT_EQ(canvas.image, before);
        } else {
            // An accepted case has to leave a visible mark, so cases added to the table must keep
            // some of the symbol inside the 400 by 80 canvas.
            EXPECT_NE(canvas.image, before);
        }
        // Checked for both outcomes: pens, brushes and fonts must be released on the rejecting
        // paths too.
        EXPECT_EQ(canvas.dc->liveObjectCount(), 0);
    }
}

// The old sizes 5 and 6 must survive: an empty text counts as success but does not reset them to
// 0.
TEST(Code128Request, EmptyTextIsAcceptedAndDrawsNothing)
{
    BarcodeRequest request = WindowRequest("", 2);
    request.RenderedWidth = 5;
    request.RenderedHeight = 6;
    const BarcodeRequest given = request;
    Canvas canvas(200, 60);
    const surface::Image before = canvas.image;
    EXPECT_EQ(DrawBarcode128(request, *canvas.dc), 0);
    EXPECT_EQ(request, given);
    EXPECT_EQ(canvas.image, before);
}

TEST(Code128Request, DrawnRequestComesBackWithOnlyItsSizeChanged)
{
    BarcodeRequest request = WindowRequest("www.quillmarsh.co.uk", 1);
    // Fields filled with unusual values, to show that they come back untouched.
    request.Spare1 = "left alone";
    request.Spare3 = 9;
    BarcodeRequest expected = request;
    Canvas canvas(600, 100);
    ASSERT_EQ(DrawBarcode128(request, *canvas.dc), 0);
    // The two sizes are copied from the result, so the comparison that follows fails if any other
    // compared field has changed.
    expected.RenderedWidth = request.RenderedWidth;
    expected.RenderedHeight = request.RenderedHeight;
    EXPECT_EQ(request, expected);
    // 20 characters plus start and check character are 22 symbols of 11 modules, and the stop
    // pattern has 13: 242 + 13 = 255 pixels at module 1.
    EXPECT_EQ(request.RenderedWidth, (11 * 22 + 13) * 1);
}

// A return of 0 does not prove that a symbol was drawn: a rotated request gives it too, and its
// size fields keep their old values.
TEST(Code128Request, RotatedRequestReturnsZeroWithoutWriteBack)
{
    for (const int orientation : {1, 2, 3}) {
        BarcodeRequest request = WindowRequest("AB", 2);
        request.Orientation = orientation;
        const BarcodeRequest given = request;
        Canvas canvas(300, 80);
        EXPECT_EQ(DrawBarcode128(request, *canvas.dc), 0);
        EXPECT_EQ(request, given);
        // Row 10 would cross the bars of an upright symbol, which start near the top edge.
        EXPECT_EQ(FirstBlack(canvas.image, 10), -1); // no bars
        EXPECT_EQ(canvas.dc->liveObjectCount(), 0);
    }
}

TEST(Code128Request, ErrorTexts)
{
    // Codes 54540 to 54548 have a text. The values just outside that range, zero and a negated
    // code give an empty string, so a caller can pass on any result without checking it first.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, ""},
        {54539, ""},
        {54540, "Error(54540):Invalid Device Context specified."},
        {54541, "Error(54541):Invalid Width specified."},
        {54542, "Error(54542):Invalid Height specified."},
        {54543, "Error(54543):Unknown Symbology encountered."},
        {54544, "Error(54544):An Error occured while creating Font."},
        {54545, "Error(54545):Out Of Memory."},
        {54546, "Error(54546):Invalid Caption alignment specified"},
        {54547, "Error(54547):Invalid Caption display position specified."},
        {54548, "Error(54548):Illegal character for this symbology specified."},
        {54549, ""},
        {-54541, ""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(code128::BarcodeErrorText(code), text) << code;
}

} // namespace
