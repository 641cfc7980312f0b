/*
 * Draws texts at the three bar sizes and has a barcode reader decode the image, expecting the text
 * back in upper case.
 */
#include "Preview.h"

#include "BarcodeReader.h"
#include "code39/bar39.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using code39test::kBarSizes;
using code39test::MakePreview;

std::string Upper(std::string s)
{
    // Works byte by byte, which is enough for the ASCII texts below. The cast matters because
    // std::toupper is undefined for negative char values.
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(Code39Scan, ReaderDecodesTheUpperCasedTextAtEveryBarSize)
{
    const std::string texts[] = {"A", "code39", "HELLO WORLD", "0123456789", "-. $/+%",
                                 "abcdefghijklmnopqrstu", "VWXYZ", "Mixed-Case 7"};
    for (const auto& size : kBarSizes) {
        for (const std::string& text : texts) {
            SCOPED_TRACE("'" + text + "' at height " + std::to_string(size.height));
            auto pic = MakePreview(size.height, size.points);
            code39::DrawBarcode39(text, *pic);
            const auto decoded =
                testsupport::ReadSymbol(pic->image(), testsupport::Symbology::Code39, 10 * size.narrow);
            // Stops before the next line, which may not dereference an empty result.
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(*decoded, Upper(text));
        }
    }
}

} // namespace
