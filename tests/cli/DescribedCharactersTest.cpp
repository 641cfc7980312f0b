// What --list-symbologies, --help and the manual say a symbology takes is what it takes.
#include "CommandLine.h"
#include "Renderer.h"
#include "surface/Windows1252.h"
#include "symbols/Symbologies.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <variant>

namespace {

cli::Settings SettingsFor(const char* symbology)
{
    const cli::ParsedCommandLine parsed =
        cli::ParseCommandLine({"barcodegen", "-s", symbology, "A", "-o", "a.png"}, 1);
    return std::get<cli::Settings>(parsed);
}

// Every Latin-1 character (U+0001 to U+00FF) the symbology takes, as UTF-8, in order.
std::string TakenOfLatin1(const cli::Settings& settings)
{
    cli::Renderer renderer(settings);
    std::string taken;
    for (char32_t c = 1; c <= 0xFF; ++c) {
        const std::string utf8 = surface::EncodeUtf8(c);
        surface::Text checked;
        if (!renderer.checkText("A" + utf8 + "B", checked))
            taken += utf8;
    }
    return taken;
}

std::string PrintableAscii()
{
    std::string s;
    for (char c = ' '; c <= '~'; ++c)
        s += c;
    return s;
}

std::string Latin1()
{
    std::string s;
    for (char32_t c = 1; c <= 0xFF; ++c)
        s += surface::EncodeUtf8(c);
    return s;
}

// The rest of the line that starts with `name` (after `indent`), in a list of names.
std::string LineOf(const std::string& text, const std::string& name, const std::string& indent = "")
{
    std::smatch m;
    const std::regex line("\n" + indent + name + " +([^\n]*)\n");
    const std::string all = "\n" + text;
    return std::regex_search(all, m, line) ? m[1].str() : std::string();
}

TEST(DescribedCharacters, ListHelpAndTheCharactersTakenAgree)
{
    const std::string help = std::get<cli::PrintAndExit>(cli::ParseCommandLine({"barcodegen", "--help"}, 1)).text;
    const std::string list = symbols::SymbologyList();
    const struct {
        const char* name;
        std::string taken;    // of Latin-1
        const char* says;     // in the list and in the help's Characters
    } rows[] = {
        {"code128", Latin1(), "Latin-1"},
        {"code128b", "\x10" + PrintableAscii() + "\x7F\xC2\xB2\xC2\xB3\xC2\xB9\xC2\xBC",
         "printable ASCII (space to ~), \xC2\xB9 \xC2\xB2 \xC2\xB3 \xC2\xBC and the controls DLE and DEL"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TakenOfLatin1(SettingsFor(r.name)), r.taken);
        EXPECT_NE(LineOf(help, r.name, "  ").find(r.says), std::string::npos) << LineOf(help, r.name, "  ");
        EXPECT_NE(LineOf(list, r.name).find(r.says), std::string::npos) << LineOf(list, r.name);
    }
    EXPECT_EQ(LineOf(list, "code128b").find("Latin-1"), std::string::npos);
}

// The manual's CSV symbology column names every name -s takes.
TEST(DescribedCharacters, TheManualsSymbologyColumnNamesEverySymbology)
{
    std::ifstream in(BARCODEGEN_MANUAL);
    ASSERT_TRUE(in) << BARCODEGEN_MANUAL;
    std::string manual{std::istreambuf_iterator<char>(in), {}};
    manual = std::regex_replace(manual, std::regex(R"(\\f[BIR])"), "");
    manual = std::regex_replace(manual, std::regex(R"(\\-)"), "-");
    const std::size_t column = manual.find("symbology\n(any name -s takes:");
    ASSERT_NE(column, std::string::npos);
    const std::string names = manual.substr(column, manual.find(')', column) - column);
    for (const symbols::SymbologyName& n : symbols::SymbologyNames())
        EXPECT_NE(names.find(std::string(n.name) + (n.name == std::string("code39") ? ";" : ",")), std::string::npos)
            << n.name << " in " << names;
}

} // namespace
