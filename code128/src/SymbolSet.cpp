#include "code128/detail/SymbolSet.h"

#include "code128/detail/ShortestSets.h"
#include "surface/Text.h"
#include "surface/Windows1252.h"

#include <algorithm>

namespace code128::detail {

int SymbolValue128(int code)
{
    if (code >= 32 && code <= 127)
        return code - 32; // space to tilde, then DEL as 95
    switch (code) {
    case 179: return 96;  // superscript three: FNC3
    case 178: return 97;  // superscript two: FNC2
    case 188: return 100; // one quarter: FNC4
    case 185: return 102; // superscript one: FNC1
    default: return -1;
    }
}

std::vector<int> DataValues128(std::span<const char32_t> characters)
{
    std::vector<int> values;
    values.reserve(characters.size() + 2);
    for (const char32_t c : characters) {
        const int code = surface::Windows1252Code(c);
        if (code == 16) {
            // Code set B has no DLE; SHIFT makes the next symbol character alone read in set A.
            values.push_back(kShift);
            values.push_back(kDleInCodeSetA);
        } else if (const int v = SymbolValue128(code); v >= 0) {
            values.push_back(v);
        }
    }
    return values;
}

std::vector<int> DataValues128(std::string_view text) { return DataValues128(surface::Text::decoded(text).characters()); }

int CheckValue128(std::span<const int> dataValues)
{
    std::vector<int> values{kStartB};
    values.insert(values.end(), dataValues.begin(), dataValues.end());
    return CheckValueOf(values);
}

int DrawPattern128(surface::DeviceContext& dc, int x, int barTop, int barHeight, int moduleWidth,
                   Pattern pattern)
{
    return dc.bars(x, barTop, barTop + barHeight, moduleWidth, pattern);
}

std::vector<std::uint8_t> SymbolElements128(std::string_view text, std::int32_t addChecksum)
{
    return SymbolElements128(surface::Text::decoded(text).characters(), addChecksum);
}

std::vector<std::uint8_t> ElementsOf(std::span<const int> values)
{
    // Room for every pattern first, cut to what was written after: a copy of each, not an insert.
    std::vector<std::uint8_t> elements(6 * values.size() + 7);
    std::uint8_t* out = elements.data();
    const auto append = [&](int value) {
        const Pattern p = PatternOf(value);
        out = std::copy(p.begin(), p.end(), out);
    };
    for (const int v : values)
        append(v);
    append(kStopValue);
    elements.resize(std::size_t(out - elements.data()));
    return elements;
}

std::vector<std::uint8_t> SymbolElements128(std::span<const char32_t> characters, std::int32_t addChecksum)
{
    if (characters.empty())
        return {};
    std::vector<int> values{kStartB};
    const std::vector<int> data = DataValues128(characters);
    values.insert(values.end(), data.begin(), data.end());
    if (addChecksum == 1)
        values.push_back(CheckValueOf(values));
    return ElementsOf(values);
}

int DrawBarRun128(surface::DeviceContext& dc, int x, int barTop, int barHeight, int moduleWidth,
                  std::string_view text, std::int32_t addChecksum)
{
    // Every pattern has an even number of elements but the stop, so bars and spaces alternate
    // across the whole run.
    return DrawPattern128(dc, x, barTop, barHeight, moduleWidth, SymbolElements128(text, addChecksum));
}

} // namespace code128::detail
