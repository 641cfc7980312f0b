#pragma once

#include "surface/Color.h"
#include "surface/DeviceContext.h"

#include <optional>
#include <string>
#include <vector>

// Print-ready labels: a symbol's bars and caption on white with its quiet zones, written as PNG,
// SVG or PDF file bytes. Every function here is safe to call from several threads at once: no
// state is shared between calls. Fonts need a QGuiApplication in the process (made by main());
// no display is needed.
namespace label {

struct Bar {
    int x = 0;
    int width = 0;
    bool operator==(const Bar&) const = default;
};

// A dark rectangle with its own top and height: a 2D symbol's modules, a guard bar that reaches
// below its neighbours, a bearer bar.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Box&) const = default;
};

struct Caption {
    std::string text; // UTF-8
    surface::DeviceContext::LogFont font;
    int x = 0;        // top left of the line
    int y = 0;
    int width = 0;    // advance, character extra included
    int ascent = 0;   // baseline below y
    int characterExtra = 0;
    surface::Color color = surface::kBlack;
    double minimumPoints = 0; // a printed label never sets it smaller, unless a size is asked
    bool operator==(const Caption&) const = default;
};

// Sizes and places in units of 1/unitsPerInch inch: a symbol's label counts in window pixels,
// 96 to the inch, so it prints at the size the window shows the symbol; a printed label (see
// Print.h) counts in its printer's dots. Everything outside the bars and the caption is the
// background. The sizes and places are before rotation.
struct Label {
    int width = 0;
    int height = 0;
    int moduleWidth = 1;
    int barTop = 0;
    int barHeight = 0;
    std::vector<Bar> bars;
    surface::Color barColor = surface::kBlack;
    std::optional<Caption> caption;
    std::vector<Box> boxes;       // in barColor, beside the bars
    std::vector<Caption> texts;   // placed one by one, beside the caption: digit groups under bars
    // A symbol of two element widths (Code 39, ITF): the edges of its bars and spaces from the
    // first bar's left to the last bar's right. An element of one module is narrow, a wider one
    // wide, so a printed label may take another ratio of the two (PrintOptions::wideRatio).
    std::vector<int> elementEdges;
    int unitsPerInch = 96;
    int rasterScale = 4;               // PNG pixels a unit
    double barReduction = 0;           // units taken off every bar, half each side; PNG: whole pixels
    surface::Color background = surface::kWhite;
    bool transparent = false;          // the background left clear where the format can (PNG, SVG)
    int rotation = 0;                  // degrees clockwise: 0, 90, 180 or 270
    bool operator==(const Label&) const = default;
};

enum class Format { Png, Svg, Pdf };

// The most pixels a PNG label is drawn with: a few hundred megabytes of working picture. The
// widest text at the window's largest module is a tenth of it; a printed label asked for at a
// large X-dimension and resolution can pass it.
inline constexpr long long kMaxPngPixels = 64LL * 1000 * 1000;

// The label's PNG pixels, after rotation as before.
inline long long PngPixels(const Label& label)
{
    return (long long)label.width * label.rasterScale * ((long long)label.height * label.rasterScale);
}

// The file's bytes. PNG: rasterScale pixels a unit, its resolution recorded in the file (four a
// window pixel: 384 dpi), whole-pixel modules. SVG and PDF: bars as exact rectangles, the caption
// as real text in its face, the size in points. Empty when the file cannot be made (a PDF
// cannot be transparent; a PNG of more than kMaxPngPixels; any file but the PNG of a label with
// no text, without a QGuiApplication).
std::string FileBytes(const Label& label, Format format);

} // namespace label
