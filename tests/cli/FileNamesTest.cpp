#include "FileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNames, NumberedNamesArePaddedToFiveDigits)
{
    // Five digits is the least width, not a limit: 123456 keeps all six.
    EXPECT_EQ(cli::NumberedName(1, "png"), "00001.png");
    EXPECT_EQ(cli::NumberedName(12345, "gif"), "12345.gif");
    EXPECT_EQ(cli::NumberedName(123456, "svg"), "123456.svg");
    // The width of the batch's last line number, so the names sort in line order.
    const struct {
        int last;
        int line;
        const char* name;
    } rows[] = {{7, 7, "00007.png"}, {99999, 1, "00001.png"}, {100000, 1, "000001.png"}, {100000, 100000, "100000.png"},
                {2000000, 42, "0000042.png"}};
    for (const auto& r : rows)
        EXPECT_EQ(cli::NumberedName(r.line, "png", cli::NumberWidth(r.last)), r.name) << r.last;
}

TEST(FileNames, TextNamesStayInsideTheFolder)
{
    const struct {
        std::string text;
        const char* name;
    } rows[] = {
        {"ABC-123", "ABC-123.png"},
        {"../../x", "___.._x.png"},
        {"/etc/x", "_etc_x.png"},
        {"a/b", "a_b.png"},
        {"a\\b", "a_b.png"},
        {".", "_.png"},
        {"..", "__.png"},
        {".hidden", "_hidden.png"},
        {"a.b", "a.b.png"},            // dots inside a name are fine
        {"tab\there", "tab_here.png"},
        {"del\x7F", "del_.png"},
        {"c1\xC2\x85.", "c1_..png"},   // U+0085, a C1 control
        {"caf\xC3\xA9", "caf\xC3\xA9.png"},
        {" ", " .png"},
        // Names a Windows share or a FAT volume refuses, and one read as an option.
        {"-n", "_n.png"},
        {"a-b", "a-b.png"},
        {"a*b?c<d>e|f:g\"h", "a_b_c_d_e_f_g_h.png"},
        {"CON", "_ON.png"},
        {"nul", "_ul.png"},
        {"Com1.txt", "_om1.txt.png"},
        {"LPT9 ", "_PT9 .png"},
        {"CONSOLE", "CONSOLE.png"},
        {"COM10", "COM10.png"},
        // The superscript ports and the console's own names are devices too.
        {"COM\xC2\xB9", "_OM\xC2\xB9.png"},
        {"lpt\xC2\xB3.txt", "_pt\xC2\xB3.txt.png"},
        {"conin$", "_onin$.png"},
        {"CONOUT$ ", "_ONOUT$ .png"},
        {"COM\xC2\xB4", "COM\xC2\xB4.png"}, // an acute accent is no digit
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(cli::TextName(r.text, "png"), r.name);
    }
}

TEST(FileNames, LongTextsAreCutAtACharacterToFitTheLimit)
{
    // The limit is 255 bytes with the extension: 255 - 4 for ".png" leaves 251.
    const std::string ascii(300, 'A');
    EXPECT_EQ(cli::TextName(ascii, "png"), std::string(251, 'A') + ".png");

    std::string euros;
    for (int i = 0; i < 100; ++i)
        euros += "\xE2\x82\xAC"; // three bytes each
    const std::string name = cli::TextName(euros, "pdf");
    EXPECT_LE(name.size(), 255u);
    // Of the 251 bytes left for text, 83 signs fill 249, so the name has 253 bytes.
    EXPECT_GE(name.size(), 255u - 2);
    EXPECT_TRUE(surface::Text::fromUtf8(name)) << "never cut inside a character";
    EXPECT_TRUE(name.ends_with(".pdf"));

    EXPECT_EQ(cli::TextName("ABCDEFGH", "png", 8), "ABCD.png");
}

} // namespace
