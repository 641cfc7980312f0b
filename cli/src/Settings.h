#pragma once

#include "export/Print.h"
#include "export/Sheet.h"
#include "preview/Request.h"
#include "symbols/LibrarySymbol.h"
#include "symbols/SymbolSizes.h"
#include "symbols/Symbologies.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli {

// What -s makes (a window picture of Code128 is the window's set B).
using symbols::Symbology;
enum class Format { Bmp, Gif, GifTransparent, Png, Svg, Pdf, Zpl };
enum class Layout { Label, Window };
enum class Naming { Number, Text };

// The header names --columns gives a CSV batch's columns: header name (lower case) -> our column.
using ColumnNames = std::map<std::string, std::string>;

// Everything the command line asked for.
struct Settings {
    Symbology symbology = Symbology::Code128;
    symbols::Kind kind = symbols::Kind::Qr;
    symbols::ErrorCorrection errorCorrection = symbols::ErrorCorrection::Default;
    int qrVersion = 0; // 0: the smallest that holds the text
    bool gs1CheckDigits = false; // GS1: an element one digit short of its check digit gets it
    bool escape = false; // code128: ^1 ^2 ^3 write FNC1-FNC3 and ^^ a caret; else a caret is a caret
    preview::Options look; // bar size, caption place, text style
    Format format = Format::Png;
    Layout layout = Layout::Label;
    Naming naming = Naming::Number;
    int jobs = 1;
    bool force = false;
    bool quiet = false;
    bool verbose = false; // say the X-dimension a label is printed with
    bool strict = false;  // a print warning is an error
    // Where a GS1 symbol is scanned, whose table sizes it (--application); unset: the
    // symbology's own (ApplicationOf).
    std::optional<symbols::Application> application;
    // Code 39 and ITF labels: wide elements this many times the narrow (--ratio); unset: the
    // symbology's target, 2.5.
    std::optional<double> ratio;

    // How a label is printed: X-dimension, resolution, quiet zone, colours, caption, rotation.
    label::PrintOptions print;

    // One label: the text and the file; a batch: the input ("-" for standard input) and folder.
    std::string text;
    std::string output;
    std::optional<std::string> batch;
    std::string directory;
    // The batch input is CSV (--csv, or a name ending in .csv) with a header row naming columns.
    bool csv = false;
    ColumnNames columns;

    // Labels on sheets, into the one PDF `output`: the sheet, the cells already used on the
    // first one, and whether each cell's edge is drawn.
    std::optional<label::Sheet> sheet;
    long skip = 0;
    bool outline = false;
    bool fit = false; // a label larger than a cell is printed with fewer dots a module

    // ZPL: the printer's own barcode commands where it has them, and how many of each label.
    bool zplNative = false;
    int copies = 1;

    // A print job through CUPS in place of the file: to `printer`, the default when empty; or
    // only the queues listed.
    bool printJob = false;
    std::string printer;
    bool listPrinters = false;

    // A label document (--template) in place of the one symbol the options make: its fields
    // filled from --set values and a CSV batch's rows, {n} counting from `start` by `step`;
    // without a batch, `count` labels.
    std::optional<std::string> templateFile;
    std::vector<std::pair<std::string, std::string>> sets;
    long start = 1;
    long step = 1;
    long count = 1;
};

// The application the settings' symbology is sized for: --application's, or the symbology's own.
inline symbols::Application ApplicationOf(const Settings& s)
{
    return s.application ? *s.application : symbols::DefaultApplication(s.symbology, s.kind);
}

// The extension of a format's files, without the dot.
const char* ExtensionOf(Format format);
bool IsWindowPicture(Format format);

} // namespace cli
