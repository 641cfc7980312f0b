#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace surface {

// A text decoded and checked once, where it enters the program (the window's text box, a batch
// line, a CSV field, an argument), and handed on as it is: the check, the layout, the caption
// and the file name all read it, so none of them decodes the UTF-8 again. It carries the UTF-8
// it came as, its characters (code points) and each character's Windows-1252 code.
class Text {
public:
    Text() = default;

    // The text of well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF);
    // nothing for any other bytes.
    static std::optional<Text> fromUtf8(std::string_view utf8);
    // Any bytes: each one that opens no well-formed sequence stands for U+FFFD and has no code.
    static Text decoded(std::string_view utf8);

    const std::string& utf8() const { return utf8_; }
    const std::vector<char32_t>& characters() const { return characters_; }
    // The Windows-1252 code of each character, -1 where the code page has none (Windows1252Code
    // of each character, which is what the engines ask one character at a time).
    std::vector<int> windows1252() const;
    std::size_t size() const { return characters_.size(); }
    bool empty() const { return characters_.empty(); }

    bool operator==(const Text& other) const { return utf8_ == other.utf8_; }

private:
    std::string utf8_;
    std::vector<char32_t> characters_;
};

} // namespace surface
