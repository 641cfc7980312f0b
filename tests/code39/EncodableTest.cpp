#include "Preview.h"

#include "BarcodeReader.h"
#include "code39/Encodable.h"
#include "code39/bar39.h"

#include <gtest/gtest.h>

namespace {

TEST(Code39Encodable, DataCharactersOnlyAfterUpperCasing)
{
    const struct {
        const char* text;
        bool encodable;
    } rows[] = {
        {"0123456789", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", true},
        {"abc xyz", true}, // upper-cased first
        {"-. $/+%", true},
        {"A*B", false},    // start/stop only
        {"#", false},
        {"@", false},
        {"a!b", false},
        {"\x01", false},   // the markers' codes are not data
        {"\x02", false},
        {"\xC3\xA9", false}, // é upper-cases to É, which has no pattern
        {"\xFF", false},     // a malformed byte
        {"", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(code39::Encodable(r.text), r.encodable);
    }
}

// What is told of a text whose symbol does not read as the text; where the bars read at all, the
// reader finds exactly what `reads` says.
TEST(Code39Encodable, UnencodableCharactersAreFoundOnceAsTypedAndTheRestIsWhatReads)
{
    const struct {
        const char* text;
        std::u32string withoutBars;
        std::u32string startStop;
        const char* reads; // nullptr: no reader finds the text
    } rows[] = {
        {"Caf\xC3\xA9 A#B", U"\u00E9#", U"", "CAF AB"},
        {"a#b#c@", U"#@", U"", "ABC"},
        {"\xC3\xA9\xC3\x89", U"\u00E9\u00C9", U"", ""}, // é and É are two characters as typed
        {"A*B", U"", U"*", nullptr},
        {"A\x01" "B#", U"#", U"\x01", nullptr},
        {"plain 42", U"", U"", "PLAIN 42"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        const surface::Text text = surface::Text::decoded(r.text);
        const code39::Unencodable found = code39::UnencodableCharacters(text);
        EXPECT_EQ(std::u32string(found.withoutBars.begin(), found.withoutBars.end()), r.withoutBars);
        EXPECT_EQ(std::u32string(found.startStop.begin(), found.startStop.end()), r.startStop);
        EXPECT_EQ(found.empty(), code39::Encodable(text));

        auto pic = code39test::MakePreview(96, 10);
        code39::DrawBarcode39(r.text, *pic);
        const auto decoded = testsupport::ReadSymbol(pic->image(), testsupport::Symbology::Code39, 20);
        if (r.reads && *r.reads) {
            EXPECT_EQ(found.reads, r.reads);
            EXPECT_EQ(decoded, std::optional<std::string>(r.reads));
        } else if (!r.reads) {
            EXPECT_TRUE(found.reads.empty());
            EXPECT_NE(decoded, std::optional<std::string>(r.text));
        }
    }
}

} // namespace
