/*
 * Checks the drawn bars against the Code 39 pattern table, element by element. A preview is drawn,
 * its top pixel row is turned back into a string of b, B, w and W by ElementsOfRow, and that
 * string is compared with one assembled from the table. The narrow width handed to ElementsOfRow
 * has to match the preview's height, since the same run of pixels reads differently under another
 * module width.
 */
#include "Preview.h"

#include "code39/bar39.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using code39test::ElementsOfRow;
using code39test::MakePreview;

// The character set of ISO/IEC 16388, written as the nine elements after the inter-character
// gap: b/B narrow/wide bar, w/W narrow/wide space.
struct CharCase {
    const char* text;
    const char* elements;
};

constexpr CharCase kCharacters[] = {
    {"0", "bwbWBwBwb"}, {"1", "BwbWbwbwB"}, {"2", "bwBWbwbwB"}, {"3", "BwBWbwbwb"},
    {"4", "bwbWBwbwB"}, {"5", "BwbWBwbwb"}, {"6", "bwBWBwbwb"}, {"7", "bwbWbwBwB"},
    {"8", "BwbWbwBwb"}, {"9", "bwBWbwBwb"}, {"A", "BwbwbWbwB"}, {"B", "bwBwbWbwB"},
    {"C", "BwBwbWbwb"}, {"D", "bwbwBWbwB"}, {"E", "BwbwBWbwb"}, {"F", "bwBwBWbwb"},
    {"G", "bwbwbWBwB"}, {"H", "BwbwbWBwb"}, {"I", "bwBwbWBwb"}, {"J", "bwbwBWBwb"},
    {"K", "BwbwbwbWB"}, {"L", "bwBwbwbWB"}, {"M", "BwBwbwbWb"}, {"N", "bwbwBwbWB"},
    {"O", "BwbwBwbWb"}, {"P", "bwBwBwbWb"}, {"Q", "bwbwbwBWB"}, {"R", "BwbwbwBWb"},
    {"S", "bwBwbwBWb"}, {"T", "bwbwBwBWb"}, {"U", "BWbwbwbwB"}, {"V", "bWBwbwbwB"},
    {"W", "BWBwbwbwb"}, {"X", "bWbwBwbwB"}, {"Y", "BWbwBwbwb"}, {"Z", "bWBwBwbwb"},
    {"-", "bWbwbwBwB"}, {".", "BWbwbwBwb"}, {" ", "bWBwbwBwb"}, {"$", "bWbWbWbwb"},
    {"/", "bWbWbwbWb"}, {"+", "bWbwbWbWb"}, {"%", "bwbWbWbWb"}, {"*", "bWbwBwBwb"},
};

constexpr const char* kStartStop = "bWbwBwBwb";

// Start, the character and stop, each after its narrow gap, then the closing white box.
TEST(Code39Patterns, EveryCharacterDrawsItsStandardElements)
{
    for (const int height : {56, 120}) {
        // Height 56 gives modules of 1 pixel and height 120 modules of 3, so a wide element is 2
        // or 6 pixels.
        const int narrow = height == 56 ? 1 : 3;
        for (const CharCase& c : kCharacters) {
            SCOPED_TRACE(std::string("'") + c.text + "' at height " + std::to_string(height));
            auto pic = MakePreview(height, 8);
            code39::DrawBarcode39(c.text, *pic);
            // This makes 3 x 10 + 1 = 31 elements. For "*" the data character repeats the start
            // and stop pattern, so the same nine elements stand three times.
            const std::string expected =
                std::string("w") + kStartStop + "w" + c.elements + "w" + kStartStop + "w";
            EXPECT_EQ(ElementsOfRow(pic->image(), 0, narrow), expected);
        }
    }
}

// A "*" inside the text is drawn like any other character, giving five patterns in a row. At 2
// pixels a module, characters that met one pixel off would show as a run of 1 or 3 pixels, "<1>"
// or "<3>".
TEST(Code39Patterns, SymbolOfSeveralCharactersRunsWithoutSeams)
{
    auto pic = MakePreview(96, 10);
    code39::DrawBarcode39("A*9", *pic);
    const std::string a = "BwbwbWbwB", nine = "bwBWbwBwb";
    const std::string expected = std::string("w") + kStartStop + "w" + a + "w" + kStartStop + "w" +
                                 nine + "w" + kStartStop + "w";
    EXPECT_EQ(ElementsOfRow(pic->image(), 0, 2), expected);
}

} // namespace
