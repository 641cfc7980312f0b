#include "Printable.h"

#include "surface/Windows1252.h"

#include <cstdio>

namespace cli {

namespace {

bool Hidden(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::string Printable(std::string_view message)
{
    std::string out;
    out.reserve(message.size());
    for (const surface::Utf8Char& c : surface::DecodeUtf8(message)) {
        char escape[16];
        if (!c.valid) {
            for (const char b : c.bytes) {
                std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(b));
                out += escape;
            }
        } else if (Hidden(c.code)) {
            std::snprintf(escape, sizeof escape, c.code < 0x100 ? "\\x%02X" : "\\u%04X", unsigned(c.code));
            out += escape;
        } else {
            out += c.bytes;
        }
    }
    return out;
}

} // namespace cli
