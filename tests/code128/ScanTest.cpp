/*
 * Draws Code 128 symbols into a picture, crops the drawn rectangle and hands it to a barcode
 * reader, so a case passes only when the same text comes back. Each case makes its own picture,
 * builds a request, draws, and only then takes the rendered width and height from the request for
 * the crop. The tests vary the text and module width, then the check value, then the caption's
 * width and position.
 */
#include "Fixture.h"

#include "BarcodeReader.h"
#include "surface/PictureSurface.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace code128test;

// The window's Code 128 preview, widened so that any symbol here fits.
std::unique_ptr<surface::PictureSurface> Preview()
{
    // The longest text below has 21 characters: start, data and check make 23 characters of 11
    // modules, and the stop adds 13, so 266 modules or 798 pixels at module 3.
    auto pic = std::make_unique<surface::PictureSurface>("Picture1", 1200 * 15, 1545, kSurfaceGrey);
    pic->SetScaleMode(surface::PictureSurface::kPixels);
    return pic;
}

std::string Printable(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
        out += c >= 32 && c < 127 ? std::string(1, char(c)) : "\\x" + std::to_string(int(c));
    return out;
}

TEST(Code128Scan, ReaderDecodesTheTextAtEveryModuleWidth)
{
    const std::string texts[] = {
        "www.quillmarsh.co.uk", // the window's default
        "abcdefghijklmnopqrstu", // the longest text the window takes
        "ABCDEFGHIJKLMNOPQRSTU",
        "0123456789",
        "7",
        " ",
        "  two  spaces  ",
        "!\"#$%&'()*+,-./",
        ":;<=>?@[\\]^_`{|}~",
        "Mixed Case 42!",
        "\x7f",
        "DEL\x7fin",
        "\x10",
        "DLE\x10in",
        "\x10\x10",
    };
    for (const int m : {1, 2, 3})
        for (const std::string& text : texts) {
            SCOPED_TRACE(testing::Message() << "'" << Printable(text) << "' at module " << m);
            auto pic = Preview();
            code128::BarcodeRequest request = WindowRequest(text, m);
            pic->Cls();
            ASSERT_EQ(code128::DrawBarcode128(request, pic->hDC()), 0);
            // A symbol running past the right edge would lose bars in the crop and fail as a
            // decoding error, so the fit is asserted first.
            ASSERT_LE(request.Left + request.RenderedWidth, pic->pixelWidth());
            const surface::Image symbol =
                testsupport::Crop(pic->image(), request.Left, request.Top, request.Left + request.RenderedWidth,
                                  request.Top + request.RenderedHeight);
            const auto decoded = testsupport::ReadSymbol(symbol, testsupport::Symbology::Code128, 10 * m);
            // This must stay an ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(*decoded, text);
        }
}

// Every check value 0-102 once, so each symbol character's pattern is read by the reader at
// least as a check character: two printable characters a b give (104 + a + 2 b) mod 103.
TEST(Code128Scan, EveryCheckValueReadsBack)
{
    for (int check = 0; check <= 102; ++check) {
        std::string text;
        // Both loops stop at the first pair that fits. Check 0 takes a = 0, b = 51, since 104 +
        // 102 = 206 = 2 x 103. Check 102 has no b up to 94 for a = 0, so it takes a = 1, b = 50:
        // 205 mod 103.
        for (int a = 0; a <= 94 && text.empty(); ++a)
            for (int b = 0; b <= 94 && text.empty(); ++b)
                if ((104 + a + 2 * b) % 103 == check)
                    text = {char(' ' + a), char(' ' + b)};
        SCOPED_TRACE(testing::Message() << "check " << check << " '" << text << "'");
        ASSERT_EQ(text.size(), 2u);
        auto pic = Preview();
        code128::BarcodeRequest request = WindowRequest(text, 1);
        pic->Cls();
        ASSERT_EQ(code128::DrawBarcode128(request, pic->hDC()), 0);
        const surface::Image symbol =
            testsupport::Crop(pic->image(), request.Left, request.Top, request.Left + request.RenderedWidth,
                              request.Top + request.RenderedHeight);
        // Comparing the optional itself makes an unread symbol a plain mismatch, and the loop goes
        // on to the next check value.
        EXPECT_EQ(testsupport::ReadSymbol(symbol, testsupport::Symbology::Code128, 10), text);
    }
}

TEST(Code128Scan, CaptionAboveAndWideCaptionStillScan)
{
    struct Case {
        std::string text, caption;
        int position;
    };
    // The bars of AB with its check character span 57 modules, so 57 pixels at module 1 and 171 at
    // module 3, against a caption of 34 characters.
    const Case cases[] = {
        {"Top caption", "Top caption", 2},
        {"AB", "a caption much wider than its bars", 1},
        {"AB", "a caption much wider than its bars", 2},
    };
    for (const Case& c : cases)
        for (const int m : {1, 3}) {
            SCOPED_TRACE(c.caption + " at module " + std::to_string(m));
            auto pic = Preview();
            code128::BarcodeRequest request = WindowRequest(c.text, m);
            request.Caption = c.caption;
            request.CaptionPosition = c.position;
            ASSERT_EQ(code128::DrawBarcode128(request, pic->hDC()), 0);
            const surface::Image symbol =
                testsupport::Crop(pic->image(), request.Left, request.Top, request.Left + request.RenderedWidth,
                                  request.Top + request.RenderedHeight);
            const auto decoded = testsupport::ReadSymbol(symbol, testsupport::Symbology::Code128, 10 * m);
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(*decoded, c.text);
        }
}

} // namespace
