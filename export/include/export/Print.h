#pragma once

#include "export/Label.h"

#include <optional>
#include <string>
#include <vector>

// A label asked for in print terms: the module width in millimetres at a printer's resolution,
// the bar height, the quiet zone, bar width reduction, colours, caption font and rotation. The
// result is a label counted in the printer's dots, so every module is a whole number of dots in
// every format, and every painter draws the same geometry.
namespace label {

struct PrintOptions {
    int dpi = 384;                  // the raster's resolution, and the dots every size is rounded to
    std::optional<double> xdimMm;   // module width; unset: the label's own module at its size
    std::optional<double> heightMm; // bar height; unset: as many modules high as the label's bars
                                    // (a linear symbol of boxes, EAN or ITF: its data bars stretched)
    std::optional<int> quietModules; // left and right; unset: what the label leaves beside its bars
    double barReductionDots = 0;    // every bar this much narrower, every space as much wider
    surface::Color foreground = surface::kBlack;
    surface::Color background = surface::kWhite;
    bool transparent = false;                   // the background left clear (PNG and SVG)
    std::optional<surface::Color> textColour;   // unset: the foreground's
    std::optional<std::string> fontFamily;      // UTF-8; unset: the label's own face
    std::optional<double> fontPoints;           // unset: the label's own size, scaled with the module
    bool caption = true;
    int rotation = 0;                           // degrees clockwise: 0, 90, 180 or 270
    // A two-width symbol's wide elements (see Label::elementEdges): the whole dots nearest
    // `target` narrow ones, within `minimum` and `maximum`. Unset: as the label draws them.
    struct WideRatio {
        double target = 0;
        double minimum = 0;
        double maximum = 0;
    };
    std::optional<WideRatio> wideRatio;
};

// The module width asked for and the one the dots give.
struct XDimension {
    double askedMm = 0;
    int dots = 1;
    double usedMm = 0;
};

// The range a symbology's standard or application gives its module width, and the width it aims
// at; 0 where none.
struct XRange {
    double minimumMm = 0;
    double maximumMm = 0;
    double targetMm = 0;
};

// Rounding may move the module width by this share of what was asked before it is worth a
// warning: beyond it the symbol's printed size and its readers' tolerance budget drift apart.
inline constexpr double kXdimRoundingTolerance = 0.10;

// Symbol contrast (the difference of the bars' and the spaces' reflectance) below which a reader
// cannot be trusted: ISO/IEC 15416 grades symbol contrast under 40 % C or worse.
inline constexpr double kMinimumSymbolContrast = 0.40;

XDimension XDimensionOf(int moduleWidth, int unitsPerInch, const PrintOptions& options);

// The dots of a wide element whose narrow one is `narrowDots`, at `ratio`.
int WideDots(int narrowDots, const PrintOptions::WideRatio& ratio);

// The symbol contrast of a bar colour on a background, 0 to 1: the smaller of what a scanner with
// red light (660 nm, the standard's usual) and one with white light see.
double SymbolContrast(surface::Color bars, surface::Color background);

// What a user should hear about these options for a label of this module width: rounding beyond
// the tolerance, a module outside the range, colours of too little contrast.
// `rangeOf` names whose range it is, as "this symbology's" or "GS1's retail table's".
std::vector<std::string> PrintWarnings(const XDimension& x, const XRange& range, const PrintOptions& options,
                                       const std::string& rangeOf = "this symbology's");

// The vertical and horizontal extent of a line of text in its font, in its units: the line's box
// widened to the ink where a glyph reaches past it, so nothing is clipped.
struct CaptionExtent {
    int advance = 0;
    int above = 0;  // baseline to the highest ink or the ascent
    int below = 0;  // baseline to the lowest ink or the descent
    int before = 0; // ink left of the line's start (<= 0)
    int after = 0;  // ink right of the line's start (>= advance)
    int lineSpacing = 0; // from one line's baseline to the next one's
};
CaptionExtent Measure(const Caption& caption);
// Measure(caption).advance, measured alone: what a line's fit along its box asks.
int AdvanceOf(const Caption& caption);

// Where a label's bars run from top to bottom: a linear symbol's data bars (guard bars and bearers
// reach further); for a 2D symbol the rows of modules most common.
struct BarSpan {
    int top = 0;
    int bottom = 0;
};
BarSpan BarSpanOf(const Label& label);

// `label` laid out again in dots at options.dpi: bars and spaces in whole modules of the rounded
// width, the quiet zones, the caption measured in its font and set clear of the bars and quiet
// zones, the colours and rotation asked for. With default options the label keeps its size in
// inches and its look; only the caption turns to the foreground colour.
Label Printed(const Label& label, const PrintOptions& options);

} // namespace label
