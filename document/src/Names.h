#pragma once

#include "document/Document.h"

#include <cstddef>
#include <utility>

// The names the file gives an object's choices: the reader takes any of a choice's names, the
// writer writes its first.
namespace document::detail {

inline constexpr std::pair<const char*, TextStyle> kTextStyles[] = {{"plain", TextStyle::Plain},
                                                                    {"bold", TextStyle::Bold},
                                                                    {"italic", TextStyle::Italic},
                                                                    {"bolditalic", TextStyle::BoldItalic},
                                                                    {"underline", TextStyle::Underline}};
inline constexpr std::pair<const char*, TextPosition> kTextPositions[] = {{"below", TextPosition::Below},
                                                                          {"above", TextPosition::Above}};
inline constexpr std::pair<const char*, Ecc> kEccs[] = {{"L", Ecc::L}, {"M", Ecc::M}, {"Q", Ecc::Q}, {"H", Ecc::H}};
inline constexpr std::pair<const char*, Align> kAligns[] = {
    {"left", Align::Left}, {"centre", Align::Centre}, {"center", Align::Centre}, {"right", Align::Right}};
inline constexpr std::pair<const char*, VerticalAlign> kVerticalAligns[] = {
    {"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle}, {"bottom", VerticalAlign::Bottom}};
inline constexpr std::pair<const char*, Overflow> kOverflows[] = {
    {"none", Overflow::None}, {"wrap", Overflow::Wrap}, {"shrink", Overflow::Shrink}};

// The first name of `value`; empty for a value with none (Ecc::Default: the encoder's choice).
template <typename E, std::size_t N>
const char* NameOf(const std::pair<const char*, E> (&names)[N], E value)
{
    for (const auto& [name, v] : names)
        if (v == value)
            return name;
    return "";
}

} // namespace document::detail
