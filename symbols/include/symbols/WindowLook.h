#pragma once

#include "code128/Special128.h"
#include "export/Label.h"
#include "surface/Text.h"

#include <cstdint>
#include <optional>
#include <string>

// The window's own symbols as labels: its Code 128 request and its Code 39 picture's size and
// font at each bar size, so a label of them is the window's without the window.
namespace symbols {

// Where the readable text goes: below or above the bars, or nowhere.
enum class Readable { Below, Above, None };

// The Code 128 request the window sends for `text`: bars 40 pixels high at 20, 1 with the bar
// size's module (Small 0, Medium 1, Large 2: 1, 2 or 3 pixels), the caption (the text itself) in
// Courier New 10 pt in `textStyle` (the engine's numbers), red on white.
code128::BarcodeRequest WindowRequest(const std::string& text, int barSize, Readable readable, int textStyle);

// What a bar size makes of the window's Code 39 picture: its inner height in pixels and its
// caption font size (Small 56/8, Medium 96/10, Large 120/14), the font bold MS Sans Serif.
struct Code39Look {
    int innerHeight;
    double fontPoints;
};
Code39Look Code39LookOf(int barSize);
inline constexpr const char* kCode39FontName = "MS Sans Serif";

// The window's set-B Code 128 label of a request; nothing, and `error` the engine's number, for
// a request it refuses. `text` is the request's Text as checked where it entered.
std::optional<label::Label> WindowCode128Label(const code128::BarcodeRequest& request, const surface::Text& text,
                                               std::int32_t& error);

// The Code 39 label the window's picture makes at a bar size; nothing for a text with a character
// the bars cannot carry (a label never says one thing and scans as another).
std::optional<label::Label> Code39Label(const surface::Text& text, int barSize);
inline constexpr const char* kCode39NoLabel =
    "Code 39 has no symbol for a character of this text, so a label would print what it does not scan as "
    "(digits, letters, space and - . $ / + % only)";

} // namespace symbols
