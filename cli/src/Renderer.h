#pragma once

#include "Settings.h"
#include "Symbologies.h"

#include "symbols/SymbolLabel.h"

#include "document/Scene.h"
#include "export/Label.h"
#include "export/Zpl.h"
#include "files/ReplacementFile.h"
#include "preview/Previews.h"
#include "surface/Text.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cli {

using symbols::kMaxTextCharacters;
using symbols::MaxTextCharacters;

// The painters' format of a label file (PNG for a picture format, which no label is).
label::Format LabelFormatOf(Format format);

// "X-dimension 0.529 mm (20.8 mils): 8 dots at 384 dpi": a module as -v says it is printed.
std::string XDimensionText(const label::XDimension& x, int dpi);

// Why a label of that size is on no PDF page: "the label is 6000.0 x 30.0 mm, larger than a PDF page
// holds (5080.0 mm, 200 inches, a side)"; nothing when a page holds it.
std::optional<std::string> PdfPageProblem(double widthMm, double heightMm);

// Why `target` was not written, as a user reads it.
std::string FailureText(const std::string& target, const files::FileError& failure);

// The barcode object the command line's options make of a text (and a caption printed in its
// place), printed as `print` says: its print options are the object's.
document::Barcode BarcodeOf(const Settings& settings, const label::PrintOptions& print, const std::string& text,
                            const std::string* caption = nullptr);
document::RenderOptions RenderOptionsOf(const Settings& settings);

// Writes a label's file through the one file-replacement unit: the old file survives any failure,
// and with Existing::Keep is never replaced. With `batch`, the file is synced by the batch's sync().
std::optional<files::FileError> WriteSceneFile(const label::Scene& scene, label::Format format, const std::string& path,
                                               files::DeferredSync* batch, files::Existing existing);

// Makes the files of one worker. It owns its drawing objects, so each worker has its own; one
// object is used by one thread at a time.
class Renderer {
public:
    explicit Renderer(const Settings& settings);

    // Decodes and checks a text where it enters, once: why `utf8` can give no file (not UTF-8,
    // too long, a character the symbology has not, options that do not go with the symbology),
    // in the engine's words where it has them;
    // nothing when it can, and `checked` is then its value.
    std::optional<std::string> checkText(std::string_view utf8, surface::Text& checked) const;

    // Draws a text checkText() passed and puts the file at `target` (replacing a file there only
    // with --force). On failure nothing is written and the message says why. With `batch`, the
    // file is synced by the batch's sync() instead of on its own. A `caption` is printed instead of
    // the text (Code 128 labels only).
    std::optional<std::string> make(const surface::Text& checked, const std::string& target,
                                    files::DeferredSync* batch = nullptr, const std::string* caption = nullptr);
    // The same for a text not checked yet.
    std::optional<std::string> make(std::string_view utf8, const std::string& target);
    // Why the last make() failed when the folder itself refused the file (no permission, read-only,
    // full), so that every other file there would fail the same way.
    const std::optional<files::FileError>& folderRefusal() const { return folderRefusal_; }

    // The X-dimension this program's labels are printed with, the module of the bar size rounded
    // to whole dots: the same for every text.
    label::XDimension printedXDimension() const;

    // The printed label of a text checkText() passed, as make() would write it; nothing, and `error`
    // says why, when the text or the caption gives none. A `caption` is printed instead of the
    // text (Code 128 only).
    // With `fitting`, the module is made narrower a whole dot at a time until the label fits it,
    // never below leastXDimensionMm() (the label as asked, when none fits); `used` gets the
    // module it is printed with.
    std::optional<label::Label> makeLabel(const surface::Text& checked, std::string& error,
                                          const std::string* caption = nullptr,
                                          const std::function<bool(const label::Label&)>& fitting = {},
                                          label::XDimension* used = nullptr, bool* narrowed = nullptr);
    // The X-dimension the symbology's table aims at, when no --xdim was asked and labels are
    // printed at its nearest whole dots.
    std::optional<double> targetXDimensionMm() const;
    // "GS1's logistics table's", "this symbology's": whose sizes the warnings speak of.
    std::string tableName() const;
    // What -v says of a label printed with `used`: the module, and the one asked or the table's
    // target; `narrowed` when it was made narrower to fit a sheet's label.
    std::string xDimensionLine(const label::XDimension& used, bool narrowed) const;
    // What a user should hear about the print options for every label of these settings: the
    // X-dimension's rounding and range, the bars' height, the colours.
    std::vector<std::string> printWarnings();
    // What the last make() or makeLabel() wrote that the symbology's table does not allow (a
    // GS1-128 symbol longer than 165.10 mm); with --strict it is the label's error instead.
    const std::optional<std::string>& warning() const { return warning_; }

    // The print options its labels are printed with: the command line's, with the symbology's own
    // X-dimension and height where none was asked.
    label::PrintOptions printOptions() const;

    // The narrowest module this symbology's labels are made with: its standard's or
    // application's minimum.
    double leastXDimensionMm() const;
    // The same in whole dots at `dpi`.
    int leastDots(int dpi) const;

    // The symbol of a text checkText() passed as a ZPL printer's own barcode command takes it;
    // nothing where the printer has no command for it or would encode it otherwise (escapes,
    // computed check digits, add-ons, ISBN, UPC-E, ITF-14's bearers, GS1 Data Matrix).
    std::optional<label::NativeSymbol> nativeSymbol(const surface::Text& checked) const;

private:
    // The document of one barcode object the options make of a checked text, printed at the
    // module asked or at `dots`; or why it makes none.
    std::variant<document::SymbolLabel, std::string> symbolDocument(const surface::Text& text, const std::string* caption,
                                                                     std::optional<int> dots = std::nullopt);
    // A symbol over its table's longest at `xMm`: with --strict why it is refused, else nothing
    // and the warning kept.
    std::optional<std::string> sizeProblem(const label::Label& symbol, double xMm);
    // The printed bars' height where the options or the table set it.
    std::optional<double> barHeightMm() const;
    // The module of the symbology's labels at the bar size, before printing (sourceModule_).
    void measureModule();

    const Settings& settings_;
    const SymbologyName* symbology_; // the -s name of the settings' symbology
    // A CSV row's symbology that does not go with the command line's options: every text's error.
    const std::optional<std::string> optionsProblem_;
    // The print options asked for, with the symbology's own X-dimension and height where none was
    // asked.
    label::PrintOptions print_;
    // The sizes of the symbology in its application's table, or its standard's.
    std::optional<symbols::SymbolSizes> sizes_;
    std::optional<std::string> warning_;
    int sourceModule_ = 1;
    int sourceUnitsPerInch_ = surface::kPixelsPerInch;
    // The window's pictures, made when a window picture is first drawn: their fonts cost a label
    // run that never draws one the font set's reading, and a picture of a 2D symbol none at all.
    preview::Previews& previews();
    std::unique_ptr<preview::Previews> previews_;
    std::optional<files::FileError> folderRefusal_;
};

// A worker's renderers, one for each symbology the rows of a batch ask for, each made when first
// needed; a row that names none (nullptr) gets the command line's.
class Renderers {
public:
    explicit Renderers(const Settings& settings) : settings_(settings) {}
    Renderers(const Renderers&) = delete;
    Renderers& operator=(const Renderers&) = delete;

    Renderer& forSymbology(const SymbologyName* symbology);

private:
    struct Own {
        explicit Own(const Settings& s) : settings(s), renderer(settings) {}
        Settings settings;
        Renderer renderer;
    };
    const Settings& settings_;
    std::map<const SymbologyName*, std::unique_ptr<Own>> made_;
};

} // namespace cli
