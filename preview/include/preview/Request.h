#pragma once

#include "code128/Special128.h"

#include <string>

namespace preview {

// The window's bar sizes, numbered as its bar-size list: Small 0, Medium 1, Large 2.
enum class BarSize : int { Small = 0, Medium = 1, Large = 2 };
enum class CaptionPlace { Below, Above, None };
// The text styles as the engine numbers them; the window's style list starts at Bold (1), and
// shows Plain (0) only before a style is chosen.
enum class TextStyle : int { Plain = 0, Bold = 1, Italic = 2, BoldItalic = 3, Underline = 4 };

struct Options {
    BarSize size = BarSize::Medium;
    CaptionPlace caption = CaptionPlace::Below;
    TextStyle style = TextStyle::Bold;
};

// The Code 128 request the window sends for `text` with these options: bars 40 pixels high at 20,
// 1 with the size's module width, the caption (the text itself) in Courier New 10 pt, red on white.
code128::BarcodeRequest Code128Request(const std::string& text, const Options& options);

} // namespace preview
