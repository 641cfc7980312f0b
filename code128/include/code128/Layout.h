#pragma once

#include "code128/Special128.h"
#include "surface/Color.h"
#include "surface/DeviceContext.h"
#include "surface/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace code128 {

// The request's CaptionAlignment and CaptionPosition numbers by name.
enum class CaptionAlignment : std::int32_t { Left = 1, Center = 2, Right = 3, Justify = 4 };
enum class CaptionPosition : std::int32_t { Bottom = 1, Top = 2 };

// One line of text as it is drawn: from (x, clip.top), clipped to `clip`, `characterExtra`
// pixels after each character.
struct TextLine {
    std::string text;  // UTF-8
    surface::DeviceContext::Rect clip;
    int x = 0;
    int width = 0;     // advance, character extra included
    int characterExtra = 0;
    surface::Color color = 0;
    bool operator==(const TextLine&) const = default;
};

// Everything a drawn Code 128 symbol is, in device pixels; painters turn it into pictures.
struct Layout {
    // Start B, the data, the check character and the stop pattern: element widths in modules,
    // bar first, left to right. Empty for a rotated symbol, which draws no bars.
    std::vector<std::uint8_t> elements;
    int moduleWidth = 1;
    int barLeft = 0;
    int barTop = 0;
    int barHeight = 0;
    surface::Color barColor = 0;

    // The pixels [left, right) x [top, bottom) painted in the background colour first.
    surface::DeviceContext::Rect background;
    surface::Color backColor = 0;

    surface::DeviceContext::LogFont captionFont;
    int captionAscent = 0; // of the caption font: where the baseline lies below a line's top
    int captionHeight = 0; // of one caption line
    CaptionPosition captionPosition = CaptionPosition::Bottom;
    CaptionAlignment captionAlignment = CaptionAlignment::Left;
    surface::Color captionColor = 0;
    std::optional<TextLine> caption;
    // A justified caption is first laid over the bars' own width in white, and the background
    // then covers it wherever the two overlap.
    std::optional<TextLine> hiddenCaption;

    // Upright symbols only: the size the request gets back.
    bool upright = true;
    int renderedWidth = 0;
    int renderedHeight = 0;

    bool operator==(const Layout&) const = default;
};

// 0 when DrawBarcode128 would accept the request, else the error number it would return. `text`
// is the request's Text decoded once by the caller; without it, it is decoded here.
std::int32_t CheckBarcode128(const BarcodeRequest& request, const surface::Text& text);
std::int32_t CheckBarcode128(const BarcodeRequest& request);

// The layout of a request that passed CheckBarcode128 with a non-empty text. Captions are
// measured with `characterExtra` pixels after each character: what a device context keeps from
// an earlier justified caption (0 for a fresh one).
Layout LayoutBarcode128(const BarcodeRequest& request, const surface::Text& text, int characterExtra = 0);
Layout LayoutBarcode128(const BarcodeRequest& request, int characterExtra = 0);

// Paints the layout into the device context. Leaves the null brush, the black pen, the caption
// colour, transparent text and the font it found selected; a justified caption's character
// extra stays set.
void PaintBarcode128(const Layout& layout, surface::DeviceContext& dc);

} // namespace code128
