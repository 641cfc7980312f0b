#include "RepeatedKey.h"

#include "surface/Windows1252.h"

#include <algorithm>
#include <set>
#include <vector>

namespace document::detail {

namespace {

// The code of a \u escape's four hex digits; U+FFFD for what is not one.
char32_t Hex4(std::string_view digits)
{
    if (digits.size() < 4)
        return 0xFFFD;
    char32_t code = 0;
    for (const char c : digits.substr(0, 4)) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10 : -1;
        if (digit < 0)
            return 0xFFFD;
        code = code * 16 + char32_t(digit);
    }
    return code;
}

// The string whose opening quote is at `at`, its escapes undone; `at` is left past its closing
// quote. A pair of \u escapes for one character outside the BMP is that character.
std::string StringAt(std::string_view json, std::size_t& at)
{
    std::string text;
    for (++at; at < json.size() && json[at] != '"';) {
        if (json[at] != '\\' || at + 1 == json.size()) {
            text += json[at++];
            continue;
        }
        const char escape = json[at + 1];
        at += 2;
        switch (escape) {
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'u': {
            char32_t code = Hex4(json.substr(at));
            at = std::min(at + 4, json.size());
            if (code >= 0xD800 && code < 0xDC00 && json.substr(at, 2) == "\\u")
                if (const char32_t low = Hex4(json.substr(at + 2)); low >= 0xDC00 && low < 0xE000) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    at += 6;
                }
            text += surface::EncodeUtf8(code);
            break;
        }
        default: text += escape; // \" \\ \/
        }
    }
    ++at;
    return text;
}

std::string Member(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

} // namespace

std::optional<std::string> RepeatedKey(std::string_view json)
{
    // The objects and lists the scan is inside, the outermost first.
    struct Level {
        bool object = false;
        std::string path;
        std::set<std::string> keys;
        std::string key;       // an object's latest key
        std::size_t index = 0; // a list's current item
    };
    std::vector<Level> levels;
    bool keyNext = false; // the next string names a member
    for (std::size_t at = 0; at < json.size();) {
        const char c = json[at];
        if (c == '"') {
            std::string text = StringAt(json, at);
            if (keyNext && !levels.empty()) {
                Level& level = levels.back();
                if (!level.keys.insert(text).second)
                    return Member(level.path, text);
                level.key = std::move(text);
                keyNext = false;
            }
            continue;
        }
        if (c == '{' || c == '[') {
            std::string path;
            if (!levels.empty())
                path = levels.back().object ? Member(levels.back().path, levels.back().key)
                                            : levels.back().path + "[" + std::to_string(levels.back().index) + "]";
            levels.push_back({c == '{', std::move(path), {}, {}, 0});
            keyNext = c == '{';
        } else if ((c == '}' || c == ']') && !levels.empty()) {
            levels.pop_back();
            keyNext = false;
        } else if (c == ',' && !levels.empty()) {
            if (levels.back().object)
                keyNext = true;
            else
                ++levels.back().index;
        }
        ++at;
    }
    return std::nullopt;
}

} // namespace document::detail
