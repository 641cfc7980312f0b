#pragma once

#include "surface/Text.h"

#include <string_view>

namespace code39 {

// True when every character of the UTF-8 text, upper-cased as the renderer does, is one of the
// 43 data characters of Code 39. '*' is not: it only opens and closes a symbol, and a reader stops
// at it. The renderer skips other characters silently, so a symbol of such a text would not read
// back as the text.
bool Encodable(const surface::Text& text);
bool Encodable(std::string_view text);

} // namespace code39
