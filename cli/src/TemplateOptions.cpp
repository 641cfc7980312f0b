#include "TemplateOptions.h"

#include "OptionValues.h"

#include <QStringList>

#include <limits>

namespace cli {

namespace {

// The most labels a run without rows makes: far more than a roll holds.
constexpr long kMaxCount = 10'000'000;

// The labels' format as asked: -f's, else the file's extension. A print job's labels are the pages
// of a pdf, and so are several to standard output or sheets; a folder's files are png, and so is
// one label to standard output.
QString FormatAsked(const QCommandLineParser& parser, const Settings& s, bool many)
{
    if (parser.isSet("format"))
        return parser.value("format");
    if (parser.isSet("print") || (s.output == "-" && (many || parser.isSet("sheet"))))
        return QStringLiteral("pdf");
    if (s.output.empty() || s.output == "-")
        return QStringLiteral("png");
    const std::optional<Format> named = FormatOfName(s.output);
    return named ? QString::fromLatin1(ExtensionOf(*named)) : QString();
}

} // namespace

std::optional<std::string> TemplateOptionsOf(const QCommandLineParser& parser, Settings& s)
{
    // The options that shape one symbol, and the key each is in a document's barcode object.
    static constexpr std::pair<const char*, const char*> kObjectKeys[] = {
        {"symbology", "symbology"}, {"caption", "human_readable and text_position"}, {"style", "text_style"},
        {"ecc", "ecc"},             {"qr-version", "version"},    {"gs1-check-digits", "check_digits"},
        {"xdim", "xdim"},           {"height", "bar_height"},     {"quiet-zone", "quiet"},
        {"bwr", "bar_reduction"},   {"fg", "colour"},             {"text-colour", "text_colour"},
        {"font", "font"},           {"font-size", "font_size"},   {"rotate", "rotate"},
        {"fit", "fit"},             {"ratio", "ratio"},
    };
    for (const auto& [option, key] : kObjectKeys)
        if (parser.isSet(option))
            return std::string("--") + option + " is a barcode object's " + key + " in a --template document";
    static constexpr std::pair<const char*, const char*> kOthers[] = {
        {"layout", "a document is a label (png, svg, pdf), not the window's picture"},
        {"csv", "a --template batch is always CSV with a header row"},
        {"columns", "a document's fields name the CSV's own columns: {Part No}"},
        {"name", "a --template batch's files are numbered by row, or named by a file column"},
        {"application", "a document's barcode is sized by its own xdim and bar_height, else its symbology's table"},
    };
    for (const auto& [option, why] : kOthers)
        if (parser.isSet(option))
            return std::string("--") + option + " is not for --template: " + why;
    if (parser.isSet("bg") && parser.value("bg").trimmed().toLower() != QLatin1String("transparent"))
        return std::string("--bg is a barcode object's background in a --template document (--bg transparent "
                           "leaves the label clear)");

    s.templateFile = parser.value("template").toStdString();
    if (s.templateFile->empty())
        return std::string("empty file name for --template");
    if (const QStringList texts = parser.positionalArguments(); !texts.isEmpty())
        return "a --template document takes no TEXT ('" + texts.front().toStdString() +
               "'): its fields take --set name=value";
    for (const QString& set : parser.values("set")) {
        const qsizetype equals = set.indexOf('=');
        if (equals <= 0 || set.left(equals).trimmed().isEmpty())
            return "invalid value '" + set.toStdString() + "' for --set (name=value)";
        s.sets.emplace_back(set.left(equals).trimmed().toStdString(), set.mid(equals + 1).toStdString());
    }
    constexpr long kMost = std::numeric_limits<int>::max();
    if (parser.isSet("start"))
        if (std::optional<std::string> e = Integer(parser, "start", -kMost, kMost, s.start))
            return e;
    if (parser.isSet("step"))
        if (std::optional<std::string> e = Integer(parser, "step", -kMost, kMost, s.step))
            return e;
    if (parser.isSet("count")) {
        if (parser.isSet("batch"))
            return std::string("--count is for labels without rows: a --batch has a label a row");
        if (std::optional<std::string> e = Integer(parser, "count", 1, kMaxCount, s.count))
            return e;
    }
    if (parser.isSet("batch")) {
        s.batch = parser.value("batch").toStdString();
        if (s.batch->empty())
            return std::string("empty file name for --batch");
    }
    if (parser.isSet("dpi")) {
        long dpi = 0;
        if (std::optional<std::string> e = Integer(parser, "dpi", 72, 4800, dpi))
            return e;
        s.print.dpi = int(dpi);
    }
    s.print.transparent = parser.isSet("bg");
    s.strict = parser.isSet("strict");

    const bool many = s.batch || s.count > 1;
    s.output = parser.value("output").toStdString();
    s.directory = parser.value("directory").toStdString();
    const QString format = FormatAsked(parser, s, many);
    if (std::optional<std::string> e = PrintJobOptionsOf(parser, s, format == QLatin1String("zpl")))
        return e;
    if (s.printJob && format != QLatin1String("pdf") && format != QLatin1String("zpl"))
        return "a print job is a pdf or zpl, not " + format.toStdString();
    if (parser.isSet("output") && parser.isSet("directory"))
        return std::string("-o FILE or -d DIR, not both");
    if (parser.isSet("output") && s.output.empty())
        return std::string("empty file name for -o");
    if (parser.isSet("directory") && s.directory.empty())
        return std::string("empty folder name for -d");
    if (parser.isSet("sheet")) {
        std::string problem;
        s.sheet = label::SheetNamed(parser.value("sheet").toStdString(), problem);
        if (!s.sheet)
            return problem;
        if (s.output.empty() && !s.printJob)
            return std::string("a sheet needs a file: -o FILE");
    } else if (!parser.isSet("output") && !parser.isSet("directory") && !s.printJob) {
        return std::string(many ? "labels need a folder (-d DIR) or one PDF of them (-o FILE.pdf)"
                                : "one label needs a file: -o FILE");
    }
    for (const char* option : {"skip", "outline"})
        if (parser.isSet(option) && !s.sheet)
            return std::string("--") + option + " is for a sheet (--sheet NAME)";
    s.outline = parser.isSet("outline");
    if (std::optional<std::string> e = SkipOptionOf(parser, s))
        return e;

    if (format == QLatin1String("zpl")) {
        // One stream for a label printer, in its own dots.
        s.format = Format::Zpl;
        if (s.output.empty() && !s.printJob)
            return std::string("ZPL is one stream for the printer: -o FILE.zpl");
        return ZplOptionsOf(parser, s);
    }
    if (format == QLatin1String("png"))
        s.format = Format::Png;
    else if (format == QLatin1String("svg"))
        s.format = Format::Svg;
    else if (format == QLatin1String("pdf"))
        s.format = Format::Pdf;
    else if (parser.isSet("format"))
        return "a document's labels are png, svg, pdf or zpl, not " + format.toStdString();
    else
        return "cannot tell the file type from '" + s.output + "': give --format";
    if ((s.sheet || (many && !s.output.empty())) && s.format != Format::Pdf)
        return std::string("labels in one file (-o FILE) are the pages of a pdf; a folder (-d DIR) takes a file each");
    if (s.print.transparent && s.format == Format::Pdf)
        return std::string("--bg transparent is for png and svg; a pdf page is opaque");
    return std::nullopt;
}

} // namespace cli
