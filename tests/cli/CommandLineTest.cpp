#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

cli::ParsedCommandLine Parse(QStringList arguments)
{
    arguments.prepend("barcodegen");
    return cli::ParseCommandLine(arguments, 6);
}

cli::Settings Settings(const QStringList& arguments)
{
    const cli::ParsedCommandLine parsed = Parse(arguments);
    if (const auto* usage = std::get_if<cli::UsageError>(&parsed))
        ADD_FAILURE() << usage->message;
    return std::holds_alternative<cli::Settings>(parsed) ? std::get<cli::Settings>(parsed) : cli::Settings{};
}

TEST(CommandLine, DefaultsForOneLabelAndABatch)
{
    const cli::Settings one = Settings({"HELLO", "-o", "x.svg"});
    EXPECT_EQ(one.text, "HELLO");
    EXPECT_EQ(one.output, "x.svg");
    EXPECT_FALSE(one.batch);
    EXPECT_EQ(one.symbology, cli::Symbology::Code128);
    EXPECT_EQ(one.look.size, preview::BarSize::Medium);
    EXPECT_EQ(one.look.caption, preview::CaptionPlace::Below);
    EXPECT_EQ(one.look.style, preview::TextStyle::Bold);
    EXPECT_EQ(one.format, cli::Format::Svg);
    EXPECT_EQ(one.layout, cli::Layout::Label);
    EXPECT_FALSE(one.force);
    EXPECT_FALSE(one.quiet);

    const cli::Settings batch = Settings({"--batch", "-", "-d", "out"});
    EXPECT_EQ(batch.batch, "-");
    EXPECT_EQ(batch.directory, "out");
    EXPECT_EQ(batch.format, cli::Format::Png);
    EXPECT_EQ(batch.naming, cli::Naming::Number);
    EXPECT_EQ(batch.jobs, 6) << "all cores";
}

TEST(CommandLine, EachOptionSetsWhatItNames)
{
    const cli::Settings s = Settings({"-s", "code39", "--size", "large",
                                      "-f", "pdf", "--name", "text", "-j", "3", "--force", "-q", "--batch=in.txt",
                                      "-d", "out"});
    EXPECT_EQ(s.symbology, cli::Symbology::Code39);
    EXPECT_EQ(s.look.size, preview::BarSize::Large);
    EXPECT_EQ(s.format, cli::Format::Pdf);
    EXPECT_EQ(s.naming, cli::Naming::Text);
    EXPECT_EQ(s.jobs, 3);
    EXPECT_EQ(Settings({"-j", "1024", "--batch", "in", "-d", "out"}).jobs, 12) << "twice the cores at most";
    EXPECT_TRUE(s.force);
    EXPECT_TRUE(s.quiet);
    EXPECT_EQ(s.batch, "in.txt");

    EXPECT_EQ(Settings({"--layout", "window", "-f", "gif-transparent", "A", "-o", "a"}).format,
              cli::Format::GifTransparent);
    EXPECT_EQ(Settings({"--layout", "window", "A", "-o", "A.GIF"}).format, cli::Format::Gif);
    EXPECT_EQ(Settings({"--style", "plain", "A", "-o", "a.png"}).look.style, preview::TextStyle::Plain);
    EXPECT_EQ(Settings({"--caption", "none", "A", "-o", "a.png"}).look.caption, preview::CaptionPlace::None);
    EXPECT_EQ(Settings({"--style", "underline", "--caption", "above", "A", "-o", "a.png"}).look.style,
              preview::TextStyle::Underline);
    EXPECT_EQ(Settings({"-o", "a.png", "--", "-A-"}).text, "-A-") << "a text that looks like an option";

    const cli::Settings qr = Settings({"-s", "qr", "--ecc", "Q", "--qr-version", "7", "A", "-o", "a.png"});
    EXPECT_EQ(qr.symbology, cli::Symbology::Library);
    EXPECT_EQ(qr.kind, symbols::Kind::Qr);
    EXPECT_EQ(qr.errorCorrection, symbols::ErrorCorrection::Q);
    EXPECT_EQ(qr.qrVersion, 7);
    EXPECT_EQ(Settings({"-s", "aztec", "--ecc", "H", "A", "-o", "a.png"}).errorCorrection, symbols::ErrorCorrection::H);
}

TEST(CommandLine, EverySymbologyByItsPlainNameAndInTheList)
{
    const struct {
        const char* name;
        cli::Symbology symbology;
        symbols::Kind kind; // for the library's
    } rows[] = {
        {"code128", cli::Symbology::Code128, {}},
        {"code128b", cli::Symbology::Code128B, {}},
        {"gs1-128", cli::Symbology::Gs1_128, {}},
        {"ean13", cli::Symbology::Library, symbols::Kind::Ean13},
        {"ean8", cli::Symbology::Library, symbols::Kind::Ean8},
        {"upca", cli::Symbology::Library, symbols::Kind::UpcA},
        {"upce", cli::Symbology::Library, symbols::Kind::UpcE},
        {"isbn", cli::Symbology::Library, symbols::Kind::Isbn},
        {"itf14", cli::Symbology::Library, symbols::Kind::Itf14},
        {"itf", cli::Symbology::Library, symbols::Kind::Itf},
        {"qr", cli::Symbology::Library, symbols::Kind::Qr},
        {"datamatrix", cli::Symbology::Library, symbols::Kind::DataMatrix},
        {"gs1-datamatrix", cli::Symbology::Library, symbols::Kind::Gs1DataMatrix},
        {"pdf417", cli::Symbology::Library, symbols::Kind::Pdf417},
        {"aztec", cli::Symbology::Library, symbols::Kind::Aztec},
        {"code39", cli::Symbology::Code39, {}},
    };
    const cli::ParsedCommandLine list = Parse({"--list-symbologies"});
    ASSERT_TRUE(std::holds_alternative<cli::PrintAndExit>(list));
    std::string text = "\n";
    text += std::get<cli::PrintAndExit>(list).text;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const cli::Settings s = Settings({"-s", r.name, "1", "-o", "a.png"});
        EXPECT_EQ(s.symbology, r.symbology);
        if (r.symbology == cli::Symbology::Library) {
            EXPECT_EQ(s.kind, r.kind);
        }
        // A line of its own that begins with the name and says what it takes.
        std::string line = "\n";
        line.append(r.name).append("  ");
        EXPECT_NE(text.find(line), std::string::npos);
    }
}

TEST(CommandLine, UsageErrors)
{
    const struct {
        QStringList arguments;
        const char* says;
    } rows[] = {
        {{}, "no TEXT"},
        {{"A"}, "-o FILE"},
        {{"A", "B", "-o", "x.png"}, "one TEXT"},
        {{"A", "-o", "x"}, "--format"},
        {{"A", "-o", "x.jpg"}, "--format"},
        {{"A", "-o", "x.png", "-d", "out"}, "batch"},
        {{"--batch", "in", "A", "-d", "out"}, "no TEXT"},
        {{"--batch", "in"}, "-d DIR"},
        {{"--batch", "in", "-d", "out", "-o", "x.png"}, "-o"},
        {{"--size", "huge", "A", "-o", "x.png"}, "small, medium, large"},
        {{"-s", "maxicode", "A", "-o", "x.png"}, "code128, code128b, gs1-128, ean13, ean8, upca, upce, isbn, itf14, "
                                                 "itf, qr, datamatrix, gs1-datamatrix, pdf417, aztec, code39"},
        {{"--layout", "window", "-s", "gs1-128", "(01)1", "-o", "x.gif"}, "gs1-128 makes labels"},
        {{"-s", "itf14", "--application", "retail", "1", "-o", "x.png"},
         "GS1's retail table has no itf14 (it sizes ean13, ean8, upca, upce, isbn, gs1-datamatrix)"},
        {{"-s", "qr", "--application", "retail", "1", "-o", "x.png"}, "--application sizes a GS1 symbol"},
        {{"-s", "ean13", "--application", "shelf", "1", "-o", "x.png"},
         "invalid value 'shelf' for --application (one of: retail, retail-distribution, distribution, logistics)"},
        {{"-s", "ean13", "--height", "30", "1", "-o", "x.png"}, "ean13 has its standard's height"},
        {{"-s", "ean13", "--gs1-check-digits", "1", "-o", "x.png"}, "--gs1-check-digits is for gs1-128 and "
                                                                    "gs1-datamatrix, not ean13"},
        {{"-s", "qr", "--ecc", "X", "A", "-o", "x.png"}, "L, M, Q, H"},
        {{"-s", "datamatrix", "--ecc", "H", "A", "-o", "x.png"}, "--ecc is for qr and aztec, not datamatrix"},
        {{"--ecc", "L", "A", "-o", "x.png"}, "not code128"},
        {{"-s", "qr", "--qr-version", "41", "A", "-o", "x.png"}, "--qr-version (1 to 40)"},
        {{"-s", "aztec", "--qr-version", "2", "A", "-o", "x.png"}, "--qr-version is for qr"},
        {{"--layout", "window", "-s", "qr", "A", "-o", "x.gif"}, "qr makes labels"},
        {{"-s", "ean13", "--caption", "above", "A", "-o", "x.png"}, "--caption none"},
        {{"-s", "upca", "--style", "plain", "--batch", "in", "-d", "out"}, "--style"},
        {{"--style", "Bold", "A", "-o", "x.png"}, "--style"},
        {{"-j", "0", "--batch", "in", "-d", "out"}, "--jobs"},
        {{"-j", "many", "--batch", "in", "-d", "out"}, "--jobs"},
        {{"--layout", "window", "A", "-o", "x.png"}, "window layout"},
        {{"A", "-o", "x.bmp"}, "--layout window"},
        {{"--layout", "window", "-s", "code39", "--caption", "above", "A", "-o", "x.gif"}, "Code 39"},
        {{"-s", "code39", "--caption", "none", "A", "-o", "x.png"}, "Code 39"},
        {{"-s", "code39", "--style", "italic", "--batch", "in", "-d", "out"}, "Code 39"},
        {{"--frobnicate", "A", "-o", "x.png"}, "frobnicate"},
        // A colour is six hex digits, with no sign or space the number reader would let by.
        {{"--fg", "#+12345", "A", "-o", "x.png"}, "invalid value '#+12345' for --fg (#RRGGBB, black or white)"},
        {{"--bg", "# 12345", "A", "-o", "x.png"}, "invalid value '# 12345' for --bg"},
        {{"--fg", "-12345", "A", "-o", "x.png"}, "for --fg"},
        // A length is no number of modules, and is not told it is too few.
        {{"--quiet-zone", "3cm", "A", "-o", "x.png"}, "invalid value '3cm' for --quiet-zone (a whole number, 10 to 1000)"},
        {{"--quiet-zone", "4", "A", "-o", "x.png"}, "--quiet-zone 4 is less than the 10 modules"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arguments.join(' ').toStdString());
        const cli::ParsedCommandLine parsed = Parse(r.arguments);
        ASSERT_TRUE(std::holds_alternative<cli::UsageError>(parsed));
        EXPECT_NE(std::get<cli::UsageError>(parsed).message.find(r.says), std::string::npos)
            << std::get<cli::UsageError>(parsed).message;
    }
}

TEST(CommandLine, HelpAndVersionPrintAndExit)
{
    const cli::ParsedCommandLine help = Parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<cli::PrintAndExit>(help));
    const std::string& text = std::get<cli::PrintAndExit>(help).text;
    EXPECT_NE(text.find("barcodegen [OPTIONS] --batch FILE -d DIR"), std::string::npos);
    for (const char* option : {"--symbology", "--size", "--caption", "--style", "--format", "--layout", "--name",
                               "--jobs", "--force", "--quiet", "--version", "--help", "--list-symbologies", "--ecc",
                               "--qr-version", "gs1-datamatrix", "--gs1-check-digits"})
        EXPECT_NE(text.find(option), std::string::npos) << option;

    const cli::ParsedCommandLine version = Parse({"--version"});
    ASSERT_TRUE(std::holds_alternative<cli::PrintAndExit>(version));
    EXPECT_TRUE(std::get<cli::PrintAndExit>(version).text.starts_with("barcodegen "));
}

} // namespace
