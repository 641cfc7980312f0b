#pragma once

#include "surface/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace code39 {

// True when every character of the UTF-8 text, upper-cased as the renderer does, is one of the
// 43 data characters of Code 39. '*' is not: it only opens and closes a symbol, and a reader stops
// at it. The renderer skips other characters silently, so a symbol of such a text would not read
// back as the text.
bool Encodable(const surface::Text& text);
bool Encodable(std::string_view text);

// Why a text's symbol does not read back as the text: the characters the renderer draws no bars
// for, and those it draws as the start/stop character (a '*', or a code that stands for one),
// each once, as typed and in the order they first come.
struct Unencodable {
    std::vector<char32_t> withoutBars;
    std::vector<char32_t> startStop;
    // What a reader finds in the bars when no start/stop character is inside: the characters
    // that have bars, upper-cased, as UTF-8.
    std::string reads;

    bool empty() const { return withoutBars.empty() && startStop.empty(); }
};
Unencodable UnencodableCharacters(const surface::Text& text);

} // namespace code39
