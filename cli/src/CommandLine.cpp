#include "CommandLine.h"

#include "Symbologies.h"

#include <QCommandLineParser>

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
                             {"png", Format::Png}, {"svg", Format::Svg}, {"pdf", Format::Pdf}};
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

std::string NameOf(const Settings& s)
{
    for (const SymbologyName& n : SymbologyNames())
        if (n.symbology == s.symbology && (s.symbology != Symbology::Library || n.kind == s.kind))
            return n.name;
    return "";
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

std::string HelpText(const QCommandLineParser& parser)
{
    QString options = parser.helpText();
    // Qt's own synopsis line knows one form only; ours has two.
    options = options.mid(options.indexOf('\n') + 1);
    return "Usage: barcodegen [OPTIONS] TEXT -o FILE            one label\n"
           "       barcodegen [OPTIONS] --batch FILE -d DIR     one label per line of FILE ('-' for standard input)\n" +
           options.toStdString();
}

} // namespace

ParsedCommandLine ParseCommandLine(const QStringList& arguments, int cores)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Makes barcode labels (Code 128, Code 39, EAN, UPC, ISBN, ITF, QR Code, Data Matrix, PDF417, "
                                     "Aztec) and the window's pictures, one or a batch.");
    parser.addOptions({
        {{"s", "symbology"},
         "The symbology (default code128): code128, code128b, ean13, ean8, upca, upce, isbn, itf14, itf, qr, "
         "datamatrix, gs1-datamatrix, pdf417, aztec, code39. --list-symbologies says what each takes.",
         "NAME"},
        {"list-symbologies", "Print every symbology with the text it takes, and exit."},
        {"ecc", "Error correction of a QR Code (L 7 %, M 15 %, Q 25 %, H 30 %) or an Aztec symbol "
                "(L 10 %, M 23 %, Q 36 %, H 50 %); default the encoder's.",
         "L|M|Q|H"},
        {"qr-version", "The QR Code's size, version 1 (21 x 21 modules) to 40 (177 x 177); default the smallest "
                       "that holds the text.",
         "N"},
        {"size", "The window's bar sizes (default medium).", "small|medium|large"},
        {"caption", "Where the Code 128 caption goes (default below).", "below|above|none"},
        {"style", "The Code 128 caption's style (default bold).", "plain|bold|italic|bolditalic|underline"},
        {{"f", "format"}, "File type (default: from FILE's extension; batch: png).",
         "bmp|gif|gif-transparent|png|svg|pdf"},
        {"layout",
         "label: the print-ready label (quiet zones, white; png, svg, pdf); window: exactly the window's "
         "preview picture (bmp, gif, gif-transparent). Default label.",
         "label|window"},
        {"name", "Batch file names: the line number (NNNNN.EXT) or the text (default number).", "number|text"},
        {{"j", "jobs"}, "Batch workers (default: all cores).", "N"},
        {"force", "Replace existing files (default: never replace)."},
        {{"q", "quiet"}, "No progress display."},
        {{"o", "output"}, "The file for one label.", "FILE"},
        {"batch", "One label per line of FILE ('-' for standard input).", "FILE"},
        {{"d", "directory"}, "The folder for a batch's files.", "DIR"},
        {"version", "Print the version and exit."},
        {"help", "Print this help and exit."},
    });
    parser.addPositionalArgument("TEXT", "The text of one label.");

    if (!parser.parse(arguments))
        return UsageError{parser.errorText().toStdString()};
    if (parser.isSet("help"))
        return PrintAndExit{HelpText(parser)};
    if (parser.isSet("version"))
        return PrintAndExit{"barcodegen " BCG_VERSION "\n"};
    if (parser.isSet("list-symbologies"))
        return PrintAndExit{SymbologyList()};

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
        s.jobs = jobs;
    }
    if (parser.isSet("qr-version")) {
        bool ok = false;
        const int version = parser.value("qr-version").toInt(&ok);
        if (!ok || version < 1 || version > kMaxQrVersion)
            return UsageError{"invalid value '" + parser.value("qr-version").toStdString() + "' for --qr-version (1 to " +
                              std::to_string(kMaxQrVersion) + ")"};
        s.qrVersion = version;
    }
    s.force = parser.isSet("force");
    s.quiet = parser.isSet("quiet");

    const QStringList texts = parser.positionalArguments();
    if (parser.isSet("batch")) {
        if (!texts.isEmpty())
            return UsageError{"a batch takes no TEXT: '" + texts.front().toStdString() + "'"};
        if (parser.isSet("output"))
            return UsageError{"a batch writes into a folder: use -d DIR, not -o"};
        if (!parser.isSet("directory"))
            return UsageError{"a batch needs a folder: -d DIR"};
        s.batch = parser.value("batch").toStdString();
        s.directory = parser.value("directory").toStdString();
        if (s.batch->empty() || s.directory.empty())
            return UsageError{"empty file or folder name"};
    } else {
        if (texts.size() != 1)
            return UsageError{texts.isEmpty() ? "no TEXT given" : "one TEXT only (quote a text with spaces)"};
        if (!parser.isSet("output"))
            return UsageError{"one label needs a file: -o FILE"};
        if (parser.isSet("directory"))
            return UsageError{"-d DIR is for a batch (--batch FILE)"};
        s.text = texts.front().toStdString();
        s.output = parser.value("output").toStdString();
        if (s.output.empty())
            return UsageError{"empty file name for -o"};
    }

    if (parser.isSet("format")) {
        if (!Pick(parser, "format", kFormats, s.format, error))
            return UsageError{error};
    } else if (!s.batch) {
        const QString name = parser.value("output");
        const QString extension = name.mid(name.lastIndexOf('.') + 1).toLower();
        bool known = false;
        for (const auto& [word, format] : kFormats)
            if (format != Format::GifTransparent && extension == QLatin1String(word)) {
                s.format = format;
                known = true;
            }
        if (!known || !name.contains('.'))
            return UsageError{"cannot tell the file type from '" + name.toStdString() + "': give --format"};
    }

    if (s.layout == Layout::Window && !IsWindowPicture(s.format))
        return UsageError{std::string("the window layout saves bmp, gif or gif-transparent, not ") +
                          ExtensionOf(s.format)};
    if (s.layout == Layout::Label && IsWindowPicture(s.format))
        return UsageError{std::string("a label is png, svg or pdf; ") + ExtensionOf(s.format) +
                          " is a window picture (--layout window)"};
    // As in the window, the caption options shape the Code 128 symbol only: asking them of
    // Code 39 would otherwise give a file that silently ignores them.
    if (s.symbology == Symbology::Code39 &&
        (s.look.caption != preview::CaptionPlace::Below || s.look.style != preview::TextStyle::Bold))
        return UsageError{"Code 39 always has its caption below, in its own font: "
                          "--caption and --style are for code128"};
    const std::string name = NameOf(s);
    if (s.symbology == Symbology::Library) {
        if (s.layout == Layout::Window)
            return UsageError{"the window layout is the window's Code 128 or Code 39 picture; " + name +
                              " makes labels (png, svg, pdf)"};
        // The standard says where a symbol's digits go and in what size; only leaving them out is a choice.
        if (s.look.caption == preview::CaptionPlace::Above || s.look.style != preview::TextStyle::Bold)
            return UsageError{name + " puts its digits where its standard says: --caption none leaves them out, "
                                     "--caption above and --style are for code128"};
    }
    if (parser.isSet("ecc") && !(s.symbology == Symbology::Library && symbols::TakesErrorCorrection(s.kind)))
        return UsageError{"--ecc is for qr and aztec, not " + name};
    if (parser.isSet("qr-version") && !(s.symbology == Symbology::Library && s.kind == symbols::Kind::Qr))
        return UsageError{"--qr-version is for qr, not " + name};
    return s;
}

} // namespace cli
