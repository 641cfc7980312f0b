// The one check a text gets where it enters barcodegen: what it says, and where the limits are.
#include "Renderer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Repeats a piece of several bytes, which std::string's count constructor cannot do. Times(1000,
// "\xC2\xB9") has 2000 bytes but 1000 characters, so a limit that counted bytes would refuse it.
std::string Times(int n, const std::string& piece)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

TEST(TextCheck, SaysWhyATextGivesNoFileAndCountsCharactersNotBytes)
{
    // No problem (nullopt) means the text is accepted. The symbology belongs to the case because
    // it decides the answer: the same euro text gets a different message in Code128B than in
    // Code128.
    struct Case {
        const char* what;
        cli::Symbology symbology;
        std::string text;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {"1000 characters", cli::Symbology::Code128, std::string(1000, 'A'), std::nullopt},
        {"1001 characters", cli::Symbology::Code128, std::string(1001, 'A'),
         "text too long: 1001 characters, at most 1000"},
        // Superscript one, two bytes each, is FNC1 in Code 128.
        {"1000 two-byte characters", cli::Symbology::Code128, Times(1000, "\xC2\xB9"), std::nullopt},
        {"1001 two-byte characters", cli::Symbology::Code128, Times(1001, "\xC2\xB9"),
         "text too long: 1001 characters, at most 1000"},
        {"empty", cli::Symbology::Code128, "", "the text is empty"},
        {"malformed", cli::Symbology::Code128, "A\xC3", "the text is not valid UTF-8"},
        {"no Code 128 set B symbol", cli::Symbology::Code128B, "A\xE2\x82\xAC",
         "Error(54548):Illegal character for this symbology specified."},
        // A label's automatic Code 128 takes all of Latin-1, its escapes, and says which character it cannot.
        {"no Code 128 character", cli::Symbology::Code128, "A\xE2\x82\xAC",
         "'\xE2\x82\xAC' has no Code 128 character: only Latin-1 (U+0000 to U+00FF) (character 2)"},
        {"no-break space", cli::Symbology::Code128, "X\xC2\xA0Y", std::nullopt},
        {"GS1 date", cli::Symbology::Gs1_128, "(17)251332", "(17): 251332 is not a date"},
        {"GS1 check digit", cli::Symbology::Gs1_128, "(01)09501101530003", std::nullopt},
        {"Code 39 lower case", cli::Symbology::Code39, "abc-1", std::nullopt},
        {"no Code 39 symbol", cli::Symbology::Code39, "A#",
         "Code 39 has no symbol for a character of this text (0-9, A-Z or a-z, space and - . $ / + % only)"},
    };
    // The symbology reaches the check through the settings, so each case builds its own renderer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cli::Settings settings;
        settings.symbology = c.symbology;
        const cli::Renderer renderer(settings);
        surface::Text checked;
        // Compares optionals: an accepted text must give nullopt, not an empty message, and a
        // refused one must match its message in full.
        EXPECT_EQ(renderer.checkText(c.text, checked), c.problem);
        // The output text is compared only after acceptance. It must equal the input byte for
        // byte, so "abc-1" stays in lower case for Code 39 and the two-byte characters stay UTF-8.
        if (!c.problem) {
            EXPECT_EQ(checked.utf8(), c.text) << "the checked value is the text as it came";
        }
    }
}

} // namespace
