#include "CommandLine.h"

#include "CsvLabels.h"
#include "OptionValues.h"
#include "Symbologies.h"
#include "SymbologyOptions.h"
#include "TemplateOptions.h"

#include "export/Stock.h"
#include "export/Zpl.h"
#include "surface/Windows1252.h"
#include "symbols/LabelOf.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <cmath>
#include <utility>

#ifndef BCG_VERSION
#define BCG_VERSION "0"
#endif

namespace cli {

namespace {

constexpr int kMaxJobs = 1024;

template <typename T>
using Names = std::initializer_list<std::pair<const char*, T>>;

const Names<preview::BarSize> kSizes{
    {"small", preview::BarSize::Small}, {"medium", preview::BarSize::Medium}, {"large", preview::BarSize::Large}};
const Names<preview::CaptionPlace> kCaptions{{"below", preview::CaptionPlace::Below},
                                             {"above", preview::CaptionPlace::Above},
                                             {"none", preview::CaptionPlace::None}};
const Names<preview::TextStyle> kStyles{{"plain", preview::TextStyle::Plain},
                                        {"bold", preview::TextStyle::Bold},
                                        {"italic", preview::TextStyle::Italic},
                                        {"bolditalic", preview::TextStyle::BoldItalic},
                                        {"underline", preview::TextStyle::Underline}};
const Names<Format> kFormats{{"bmp", Format::Bmp}, {"gif", Format::Gif}, {"gif-transparent", Format::GifTransparent},
                             {"png", Format::Png}, {"svg", Format::Svg}, {"pdf", Format::Pdf}, {"zpl", Format::Zpl}};
const Names<Layout> kLayouts{{"label", Layout::Label}, {"window", Layout::Window}};
const Names<Naming> kNamings{{"number", Naming::Number}, {"text", Naming::Text}};
const Names<symbols::ErrorCorrection> kErrorCorrections{{"L", symbols::ErrorCorrection::L},
                                                        {"M", symbols::ErrorCorrection::M},
                                                        {"Q", symbols::ErrorCorrection::Q},
                                                        {"H", symbols::ErrorCorrection::H}};
constexpr int kMaxQrVersion = 40;

// -s NAME: one of the symbology names; the error lists them.
bool PickSymbology(const QCommandLineParser& parser, Settings& s, std::string& error)
{
    if (!parser.isSet("symbology"))
        return true;
    const std::string value = parser.value("symbology").toStdString();
    std::string names;
    for (const SymbologyName& n : SymbologyNames()) {
        if (value == n.name) {
            s.symbology = n.symbology;
            s.kind = n.kind;
            return true;
        }
        names += (names.empty() ? "" : ", ") + std::string(n.name);
    }
    error = "invalid value '" + value + "' for --symbology (one of: " + names + ")";
    return false;
}

// The value of an option with a fixed set of words; a word outside the set is a usage error.
template <typename T>
bool Pick(const QCommandLineParser& parser, const char* option, const Names<T>& names, T& out, std::string& error)
{
    if (!parser.isSet(option))
        return true;
    const QString value = parser.value(option);
    QStringList words;
    for (const auto& [word, meaning] : names) {
        if (value == QLatin1String(word)) {
            out = meaning;
            return true;
        }
        words << word;
    }
    error = "invalid value '" + value.toStdString() + "' for --" + option + " (one of: " +
            words.join(", ").toStdString() + ")";
    return false;
}

std::string InvalidValue(const QCommandLineParser& parser, const char* option, const std::string& allowed)
{
    return "invalid value '" + parser.value(option).toStdString() + "' for --" + option + " (" + allowed + ")";
}

// A number of the option within [least, most]; with `whole`, an integer.
bool Number(const QCommandLineParser& parser, const char* option, double least, double most, bool whole,
            double& out, std::string& error)
{
    bool ok = false;
    const double v = parser.value(option).toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < least || v > most || (whole && v != std::floor(v))) {
        char range[64];
        std::snprintf(range, sizeof range, "%s%g to %g", whole ? "a whole number, " : "", least, most);
        error = InvalidValue(parser, option, range);
        return false;
    }
    out = v;
    return true;
}

// A length in millimetres: "0.33", "0.33mm" or "13mil" ("13mils"), a thousandth of an inch.
bool Length(const QCommandLineParser& parser, const char* option, double leastMm, double mostMm, double& out,
            std::string& error)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]*\\.?[0-9]+)\\s*(mm|mils?)?$"));
    const QRegularExpressionMatch m = form.match(parser.value(option).trimmed().toLower());
    const double perUnit = m.captured(2).startsWith(QLatin1String("mil")) ? 0.0254 : 1.0;
    const double mm = m.hasMatch() ? m.captured(1).toDouble() * perUnit : -1;
    if (mm < leastMm || mm > mostMm) {
        char range[96];
        std::snprintf(range, sizeof range, "%g to %g mm; in mils with the suffix mil", leastMm, mostMm);
        error = InvalidValue(parser, option, range);
        return false;
    }
    out = mm;
    return true;
}

// "#RRGGBB" or "RRGGBB", or black or white.
bool Colour(const QCommandLineParser& parser, const char* option, surface::Color& out, std::string& error)
{
    QString v = parser.value(option).trimmed().toLower();
    if (v == "black")
        v = "000000";
    else if (v == "white")
        v = "ffffff";
    if (v.startsWith('#'))
        v.remove(0, 1);
    // Six hex digits exactly: the number reader would also take a sign or spaces ("#+12345").
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{6}$"));
    bool ok = hex.match(v).hasMatch();
    const uint rgb = ok ? v.toUInt(&ok, 16) : 0;
    if (!ok) {
        error = InvalidValue(parser, option, "#RRGGBB, black or white");
        return false;
    }
    out = surface::Rgb(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
    return true;
}

// The options that shape a printed label; each is a usage error for the window's pictures.
std::optional<std::string> PrintOptionsOf(const QCommandLineParser& parser, Settings& s)
{
    static constexpr const char* kPrintOptions[] = {"xdim", "height",      "dpi",  "quiet-zone", "bwr",    "fg",    "bg",
                                                    "text-colour", "font", "font-size",  "rotate", "strict", "ratio"};
    if (s.layout == Layout::Window) {
        for (const char* option : kPrintOptions)
            if (parser.isSet(option))
                return std::string("--") + option + " is for labels (png, svg, pdf), not the window's pictures";
        return std::nullopt;
    }
    label::PrintOptions& p = s.print;
    std::string error;
    double v = 0;
    if (parser.isSet("dpi")) {
        if (!Number(parser, "dpi", 72, 4800, true, v, error))
            return error;
        p.dpi = int(v);
    }
    if (parser.isSet("xdim")) {
        if (!Length(parser, "xdim", 0.01, 10, v, error))
            return error;
        p.xdimMm = v;
    }
    if (parser.isSet("height")) {
        if (!Length(parser, "height", 0.1, 1000, v, error))
            return error;
        p.heightMm = v;
    }
    if (parser.isSet("quiet-zone")) {
        bool number = false;
        const double asked = parser.value("quiet-zone").toDouble(&number);
        // Only a number is less than the least; "3cm" is no number of modules at all.
        if (!Number(parser, "quiet-zone", symbols::kQuietZoneModules, 1000, true, v, error))
            return number && asked < symbols::kQuietZoneModules
                       ? "--quiet-zone " + parser.value("quiet-zone").toStdString() + " is less than the " +
                             std::to_string(symbols::kQuietZoneModules) + " modules the symbology needs"
                       : error;
        p.quietModules = int(v);
    }
    if (parser.isSet("bwr")) {
        // Whole dots for the raster; millimetres for a vector file, which the printer rounds.
        if (s.format == Format::Png || s.format == Format::Zpl) {
            if (!Number(parser, "bwr", 0, 1000, true, v, error))
                return error;
            p.barReductionDots = v;
        } else {
            if (!Length(parser, "bwr", 0, 10, v, error))
                return error;
            p.barReductionDots = v / 25.4 * p.dpi;
        }
    }
    if ((parser.isSet("fg") && !Colour(parser, "fg", p.foreground, error)) ||
        (parser.isSet("text-colour") && !Colour(parser, "text-colour", p.textColour.emplace(), error)))
        return error;
    if (parser.isSet("bg")) {
        if (parser.value("bg").trimmed().toLower() == "transparent") {
            if (s.format == Format::Pdf)
                return std::string("--bg transparent is for png and svg; a pdf page is opaque");
            p.transparent = true;
        } else if (!Colour(parser, "bg", p.background, error)) {
            return error;
        }
    }
    if (parser.isSet("font")) {
        const std::string family = parser.value("font").toStdString();
        if (family == "none") {
            p.caption = false;
        } else {
            // A face name is a LOGFONT's: Windows-1252, 31 bytes at most.
            const std::string bytes = surface::ToWindows1252(family);
            if (family.empty() || bytes.size() > 31 || surface::Windows1252ToUtf8(bytes) != family)
                return InvalidValue(parser, "font", "a face name of at most 31 Windows-1252 characters, or none");
            p.fontFamily = family;
        }
    }
    if (parser.isSet("ratio")) {
        if (!Number(parser, "ratio", 2.25, 3, false, v, error))
            return error;
        s.ratio = v;
    }
    if (parser.isSet("font-size")) {
        if (!Number(parser, "font-size", 1, 200, false, v, error))
            return error;
        p.fontPoints = v;
    }
    if (parser.isSet("rotate")) {
        if (!Number(parser, "rotate", 0, 270, true, v, error) || int(v) % 90 != 0)
            return InvalidValue(parser, "rotate", "0, 90, 180 or 270");
        p.rotation = int(v);
    }
    s.strict = parser.isSet("strict");
    return std::nullopt;
}

// A file whose name ends in another of our types' extensions (x.png holding a PDF) is one no
// viewer or script would take for what it holds.
std::optional<std::string> SuffixProblem(const std::string& output, Format format)
{
    const std::optional<Format> named = FormatOfName(output);
    if (!named || *named == format)
        return std::nullopt;
    return "'" + output + "' is named as " + ExtensionOf(*named) + " but would hold " + ExtensionOf(format) +
           " (give -o NAME." + ExtensionOf(format) + ")";
}

// The one TEXT, or --batch FILE in its place.
std::optional<std::string> TextOrBatch(const QCommandLineParser& parser, Settings& s)
{
    const QStringList texts = parser.positionalArguments();
    if (!parser.isSet("batch")) {
        if (texts.size() != 1)
            return std::string(texts.isEmpty() ? "no TEXT given" : "one TEXT only (quote a text with spaces)");
        s.text = texts.front().toStdString();
        return std::nullopt;
    }
    if (!texts.isEmpty())
        return "a batch takes no TEXT: '" + texts.front().toStdString() + "'";
    s.batch = parser.value("batch").toStdString();
    if (s.batch->empty())
        return std::string("empty file name for --batch");
    return std::nullopt;
}

std::string HelpText(const QCommandLineParser& parser)
{
    QString options = parser.helpText();
    // Qt's own synopsis line knows one form only; ours has two.
    options = options.mid(options.indexOf('\n') + 1);
    return "Usage: barcodegen [OPTIONS] TEXT -o FILE            one label\n"
           "       barcodegen [OPTIONS] --batch FILE -d DIR     one label per line of FILE ('-' for standard input)\n"
           "       barcodegen [OPTIONS] --sheet NAME --batch FILE -o FILE.pdf   those labels on sheets\n"
           "       barcodegen --template DOC [--set NAME=VALUE] -o FILE      a label document's label\n"
           "       barcodegen --template DOC --batch ROWS.csv -d DIR | [--sheet NAME] -o FILE.pdf | --print\n" +
           options.toStdString() +
           "\nCharacters:\n"
           "  code128   Latin-1 (U+0000 to U+00FF); with --escape, ^1 ^2 ^3 write FNC1-FNC3 and ^^ a caret\n"
           "  code128b  printable ASCII (space to ~), \xC2\xB9 \xC2\xB2 \xC2\xB3 \xC2\xBC and the controls DLE and DEL, as the window\n"
           "  code39    0-9, A-Z (a-z print as A-Z), space and - . $ / + %\n"
           "  the others: --list-symbologies\n"
           "  A TEXT that starts with '-' goes after '--': barcodegen -o FILE -- -42\n"
           "\nExit status:\n"
           "  0    every file written\n"
           "  1    a file or a batch line failed (each is reported), or the folder refused files\n"
           "  2    the command line is wrong\n"
           "  130  a batch stopped by Ctrl-C (143: by SIGTERM) after syncing what it wrote\n";
}

// Qt reads "-42" as the options -4 and -2; a text that starts with '-' is what was meant more
// often than not, so the message names the argument and the way to give such a text.
std::string ParseError(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    for (qsizetype i = 1; i < arguments.size() && !unknown.isEmpty(); ++i) {
        const QString& a = arguments[i];
        if (a == "--")
            break;
        if (a.startsWith("--") && unknown.contains(a.mid(2).section('=', 0, 0)))
            return "unknown option '" + a.toStdString() + "'";
        if (a.size() > 1 && a[0] == '-' && a[1] != '-') {
            for (const QChar c : a.mid(1))
                if (unknown.contains(QString(c)))
                    return "unknown option '" + a.toStdString() +
                           "' (a TEXT that starts with '-' goes after '--': barcodegen -o FILE -- " + a.toStdString() +
                           ")";
        }
    }
    return parser.errorText().toStdString();
}

} // namespace

ParsedCommandLine ParseCommandLine(const QStringList& arguments, int cores)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Makes barcode labels (Code 128, Code 39, EAN, UPC, ISBN, ITF, QR Code, Data Matrix, PDF417, "
                                     "Aztec) and the window's pictures, one or a batch.");
    parser.addOptions({
        {{"s", "symbology"},
         "The symbology (default code128): code128, code128b, gs1-128, ean13, ean8, upca, upce, isbn, itf14, itf, "
         "qr, datamatrix, gs1-datamatrix, pdf417, aztec, code39. A code128 label chooses its code sets for the "
         "fewest characters (with --escape, ^1 ^2 ^3 write FNC1-FNC3, ^^ a caret); code128b is the window's code set B "
         "symbol, and --layout window always the window's picture. --list-symbologies says what each takes.",
         "NAME"},
        {"list-symbologies", "Print every symbology with the text it takes, and exit."},
        {"escape", "code128: ^1, ^2 and ^3 in the text write FNC1-FNC3 and ^^ a caret (without it every "
                   "character, a caret too, is itself)."},
        {"application", "Where a GS1 symbol is scanned, whose GS1 table sizes it (X-dimension, height, quiet "
                        "zones): retail, retail-distribution, distribution or logistics (default: retail for "
                        "EAN/UPC and ISBN, distribution for itf14 and gs1-datamatrix, logistics for gs1-128).",
         "NAME"},
        {"gs1-check-digits", "GS1 (gs1-128, gs1-datamatrix): an element one digit short of its check digit "
                             "(GTIN, SSCC, GLN...) gets it computed; a whole one is still checked."},
        {"ecc", "Error correction of a QR Code (L 7 %, M 15 %, Q 25 %, H 30 %) or an Aztec symbol "
                "(L 10 %, M 23 %, Q 36 %, H 50 %); default the encoder's.",
         "L|M|Q|H"},
        {"qr-version", "The QR Code's size, version 1 (21 x 21 modules) to 40 (177 x 177); default the smallest "
                       "that holds the text.",
         "N"},
        {"size", "The window's bar sizes (default medium).", "small|medium|large"},
        {"caption", "Where the Code 128 caption goes (default below).", "below|above|none"},
        // Long lists of values are said in the description: Qt's help sets every description beside
        // the widest option, which would leave them a column of two or three words.
        {"style", "The Code 128 caption's style: plain, bold (the default), italic, bolditalic or underline.",
         "STYLE"},
        {{"f", "format"}, "File type: bmp, gif, gif-transparent, png, svg, pdf or zpl (default: from FILE's "
                          "extension; batch: png). zpl: ZPL II for a label printer, every label in one stream "
                          "(-o FILE).",
         "TYPE"},
        {"zpl", "ZPL labels as graphic fields of exactly the dots a PNG has (graphic, the default), or with "
                "the printer's own barcode commands and font where the symbology has one (native).",
         "graphic|native"},
        {"copies", "How many times the printer prints each label (ZPL ^PQ), or the print job's copies (default 1).",
         "N"},
        {"print", "Send the labels to a printer through CUPS as one job, in place of -o: the PDF (a label a page, "
                  "or the --sheet's pages) for an office printer, the ZPL (-f zpl) for a raw queue. Says the job's id."},
        {"printer", "The queue --print sends to (default: the system's default printer).", "NAME"},
        {"printer-list", "Print the print service's queues and exit."},
        {"layout",
         "label: the print-ready label (quiet zones, white; png, svg, pdf); window: exactly the window's "
         "preview picture (bmp, gif, gif-transparent). Default label.",
         "label|window"},
        {"name", "Batch file names: the line number (NNNNN.EXT) or the text (default number).", "number|text"},
        {{"j", "jobs"}, "Batch workers (default: all cores).", "N"},
        {"force", "Replace existing files (default: never replace)."},
        {{"q", "quiet"}, "No progress display."},
        {{"v", "verbose"}, "Say the X-dimension each label is printed with."},
        {"xdim", "Label module width (X-dimension): MM, or mils as 13mil (default: a GS1 symbology's target in "
                 "whole dots, see --application; else the bar size's at 96 dpi).",
         "MM"},
        {"ratio", "Code 39 and ITF labels: wide bars and spaces this many times the narrow, 2.25 to 3 "
                  "(default 2.5; in whole dots, never under 2.2 below 0.5 mm).",
         "R"},
        {"height", "Label bar height in mm (default: GS1's least for gs1-128 and itf14, 31.75 mm; else the bar "
                   "size's, in modules).",
         "MM"},
        {"dpi", "Label resolution: every module a whole number of dots (default 384).", "N"},
        {"quiet-zone", "Label quiet zone left and right, in modules (default and least 10).", "MODULES"},
        {"bwr", "Bar width reduction: whole dots for png, mm for svg and pdf (default 0).", "N"},
        {"fg", "Label bar colour (default black).", "#RRGGBB"},
        {"bg", "Label background, or transparent for png and svg (default white).", "#RRGGBB|transparent"},
        {"text-colour", "Label caption colour (default: the bars').", "#RRGGBB"},
        {"font", "Label caption face, or none for no caption (default: the window's).", "FAMILY|none"},
        {"font-size", "Label caption size in points (default: the window's, scaled with the module).", "PT"},
        {"rotate", "Label rotation clockwise (default 0).", "0|90|180|270"},
        {"strict", "A label print warning (rounded X-dimension, a size outside its symbology's table, low "
                   "contrast) is an error."},
        {{"o", "output"}, "The file for one label or a sheet; - for standard output (png, or -f's type).", "FILE"},
        {"batch", "One label per line of FILE ('-' for standard input).", "FILE"},
        {{"d", "directory"}, "The folder for a batch's files.", "DIR"},
        {"csv", "The batch FILE is CSV with a header row (the default for a name ending in .csv): columns data, "
                "and optionally caption, file, symbology, copies."},
        {"columns", "Other header names for the CSV columns: data=Part No,caption=Description.", "MAP"},
        {"sheet", "Labels on sheets in one PDF (-o FILE): a product by maker and part (\"Avery L7160\"), a "
                  "built-in sheet of --sheet-list, roll, or "
                  "custom:page=WxH,label=WxH,grid=CxR[,margin=LxT][,pitch=XxY] in mm (or WxHin).",
         "NAME"},
        {"sheet-list", "Print the built-in sheets and the label stock's products whose maker, part or "
                       "description hold every WORD given after it (none: all), and exit."},
        {"skip", "Leave the first N labels of the first sheet empty (a sheet used before).", "N"},
        {"outline", "Draw each label's edge on the sheet (a trial on plain paper)."},
        {"fit", "A label larger than the sheet's is printed with fewer whole dots a module (at --dpi) until it fits."},
        {"template", "Make the labels of a label document (JSON, barcode-label/1: barcodes, texts, boxes, "
                     "lines, pictures) in place of one symbol; its fields {column}, {n} and {date} are filled from "
                     "--set values and a --batch CSV's rows.",
         "FILE"},
        {"set", "A value for a --template document's {name} fields, for every label (repeat for more).", "NAME=VALUE"},
        {"start", "The --template document's {n} of the first label (default 1).", "N"},
        {"step", "What {n} adds from one label to the next (default 1).", "N"},
        {"count", "How many labels a --template document without --batch makes (default 1).", "N"},
        {"version", "Print the version and exit."},
        {{"h", "help"}, "Print this help and exit."},
    });
    parser.addPositionalArgument("TEXT", "The text of one label.");

    if (!parser.parse(arguments))
        return UsageError{ParseError(parser, arguments)};
    if (parser.isSet("help"))
        return PrintAndExit{HelpText(parser)};
    if (parser.isSet("version"))
        return PrintAndExit{"barcodegen " BCG_VERSION "\n"};
    if (parser.isSet("sheet-list")) {
        std::vector<std::string> words;
        for (const QString& w : parser.positionalArguments())
            words.push_back(w.toStdString());
        std::string list = label::SheetList(words);
        // A search that finds nothing says so, and where more products are to be had.
        if (list.empty())
            list = "no sheet has every word of '" + parser.positionalArguments().join(' ').toStdString() + "'" +
                   (label::Stock::System().installed()
                        ? " (--sheet-list alone lists them all)\n"
                        : ": no label stock database is installed, only the built-in sheets (the templates of "
                          "Debian's glabels-data: sudo apt install glabels-data)\n");
        return PrintAndExit{list};
    }
    if (parser.isSet("list-symbologies"))
        return PrintAndExit{SymbologyList()};
    if (parser.isSet("printer-list")) {
        Settings list;
        list.listPrinters = true;
        return list;
    }

    Settings s;
    s.jobs = cores > 0 ? cores : 1;
    std::string error;
    if (!PickSymbology(parser, s, error) || !Pick(parser, "ecc", kErrorCorrections, s.errorCorrection, error) ||
        !Pick(parser, "size", kSizes, s.look.size, error) || !Pick(parser, "caption", kCaptions, s.look.caption, error) ||
        !Pick(parser, "style", kStyles, s.look.style, error) || !Pick(parser, "layout", kLayouts, s.layout, error) ||
        !Pick(parser, "name", kNamings, s.naming, error))
        return UsageError{error};

    if (parser.isSet("jobs")) {
        bool ok = false;
        const int jobs = parser.value("jobs").toInt(&ok);
        if (!ok || jobs < 1 || jobs > kMaxJobs)
            return UsageError{"invalid value '" + parser.value("jobs").toStdString() + "' for --jobs (1 to " +
                              std::to_string(kMaxJobs) + ")"};
        // Drawing is work for a core: workers past twice the cores only wait, each holding its
        // own drawing surfaces.
        s.jobs = std::min(jobs, std::max(1, 2 * cores));
    }
    if (parser.isSet("qr-version")) {
        bool ok = false;
        const int version = parser.value("qr-version").toInt(&ok);
        if (!ok || version < 1 || version > kMaxQrVersion)
            return UsageError{"invalid value '" + parser.value("qr-version").toStdString() + "' for --qr-version (1 to " +
                              std::to_string(kMaxQrVersion) + ")"};
        s.qrVersion = version;
    }
    if (parser.isSet("application")) {
        const std::string value = parser.value("application").toStdString();
        std::string names;
        for (const symbols::ApplicationName& n : symbols::ApplicationNames()) {
            if (value == n.name)
                s.application = n.application;
            names += (names.empty() ? "" : ", ") + std::string(n.name);
        }
        if (!s.application)
            return UsageError{"invalid value '" + value + "' for --application (one of: " + names + ")"};
    }
    s.gs1CheckDigits = parser.isSet("gs1-check-digits");
    s.escape = parser.isSet("escape");
    s.force = parser.isSet("force");
    s.quiet = parser.isSet("quiet");
    s.verbose = parser.isSet("verbose");
    if (parser.isSet("template")) {
        if (std::optional<std::string> problem = TemplateOptionsOf(parser, s))
            return UsageError{*problem};
        return s;
    }
    for (const char* option : {"set", "start", "step", "count"})
        if (parser.isSet(option))
            return UsageError{std::string("--") + option + " is for the fields of a document (--template FILE)"};

    if (parser.isSet("csv") || parser.isSet("columns")) {
        if (!parser.isSet("batch"))
            return UsageError{std::string("--") + (parser.isSet("csv") ? "csv" : "columns") +
                              " is for a batch (--batch FILE)"};
    }
    s.csv = parser.isSet("csv") || parser.value("batch").toLower().endsWith(".csv");
    if (parser.isSet("columns")) {
        std::string problem;
        std::optional<ColumnNames> names = ParseColumns(parser.value("columns").toStdString(), problem);
        if (!names)
            return UsageError{problem};
        s.columns = std::move(*names);
        s.csv = true;
    }
    // ZPL is one stream for a printer, whatever the labels: a roll of them unless a sheet is named.
    const bool zpl = parser.isSet("format") ? parser.value("format") == QLatin1String("zpl")
                                            : parser.value("output").toLower().endsWith(".zpl");
    const bool printing = parser.isSet("print");
    if (std::optional<std::string> problem = PrintJobOptionsOf(parser, s, zpl))
        return UsageError{*problem};
    if (parser.isSet("sheet") || zpl || printing) {
        std::string problem;
        s.sheet = label::SheetNamed(parser.isSet("sheet") ? parser.value("sheet").toStdString() : "roll", problem);
        if (!s.sheet)
            return UsageError{problem};
        if (parser.isSet("format") && parser.value("format") != QLatin1String("pdf") && !zpl)
            return UsageError{"a sheet of labels is a pdf or zpl, not " + parser.value("format").toStdString()};
        if (parser.isSet("layout") && s.layout != Layout::Label)
            return UsageError{"a sheet holds labels: --layout window is for picture files"};
        if (parser.isSet("directory"))
            return UsageError{"a sheet is one file: use -o FILE, not -d"};
        if (!printing && (!parser.isSet("output") || parser.value("output").isEmpty()))
            return UsageError{"a sheet needs a file: -o FILE"};
        if (parser.isSet("name"))
            return UsageError{"--name names a batch's files; a sheet is one file"};
        s.format = zpl ? Format::Zpl : Format::Pdf;
        s.output = parser.value("output").toStdString();
        // Asked for by -f, another extension is the user's to give; taken for granted, it is not.
        if (!parser.isSet("format"))
            if (std::optional<std::string> suffix = SuffixProblem(s.output, s.format))
                return UsageError{*suffix};
        s.outline = parser.isSet("outline");
        if (s.outline && s.sheet->roll)
            return UsageError{"--outline draws the edges of a sheet's labels; a roll's page is its label"};
        s.fit = parser.isSet("fit");
        if (std::optional<std::string> print = PrintOptionsOf(parser, s))
            return UsageError{*print};
        if (zpl)
            if (std::optional<std::string> option = ZplOptionsOf(parser, s))
                return UsageError{*option};
        if (std::optional<std::string> skip = SkipOptionOf(parser, s))
            return UsageError{*skip};
        if (std::optional<std::string> given = TextOrBatch(parser, s))
            return UsageError{*given};
        if (!s.csv)
            if (std::optional<std::string> mismatch = SymbologyOptionsProblem(s))
                return UsageError{*mismatch};
        return s;
    }
    for (const char* option : {"skip", "outline", "fit"})
        if (parser.isSet(option))
            return UsageError{std::string("--") + option + " is for a sheet (--sheet NAME)"};

    if (std::optional<std::string> problem = TextOrBatch(parser, s))
        return UsageError{*problem};
    if (s.batch) {
        if (parser.isSet("output"))
            return UsageError{"a batch writes into a folder: use -d DIR, not -o"};
        if (!parser.isSet("directory"))
            return UsageError{"a batch needs a folder: -d DIR"};
        s.directory = parser.value("directory").toStdString();
        if (s.directory.empty())
            return UsageError{"empty folder name for -d"};
    } else {
        if (!parser.isSet("output"))
            return UsageError{"one label needs a file: -o FILE"};
        if (parser.isSet("directory"))
            return UsageError{"-d DIR is for a batch (--batch FILE)"};
        s.output = parser.value("output").toStdString();
        if (s.output.empty())
            return UsageError{"empty file name for -o"};
    }

    if (parser.isSet("format")) {
        if (!Pick(parser, "format", kFormats, s.format, error))
            return UsageError{error};
    } else if (!s.batch && s.output == "-") {
        s.format = s.layout == Layout::Window ? Format::Gif : Format::Png; // as a batch's files
    } else if (!s.batch) {
        const std::optional<Format> named = FormatOfName(s.output);
        if (!named)
            return UsageError{"cannot tell the file type from '" + s.output + "': give --format"};
        s.format = *named;
    }

    if (s.layout == Layout::Window && !IsWindowPicture(s.format))
        return UsageError{std::string("the window layout saves bmp, gif or gif-transparent, not ") +
                          ExtensionOf(s.format)};
    if (s.layout == Layout::Label && IsWindowPicture(s.format))
        return UsageError{std::string("a label is png, svg or pdf; ") + ExtensionOf(s.format) +
                          " is a window picture (--layout window)"};
    if (std::optional<std::string> problem = PrintOptionsOf(parser, s))
        return UsageError{*problem};
    // A CSV row may name its own symbology, and is checked against these options when it does.
    if (!s.csv)
        if (std::optional<std::string> problem = SymbologyOptionsProblem(s))
            return UsageError{*problem};
    return s;
}

} // namespace cli
