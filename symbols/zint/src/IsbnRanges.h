#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Where an ISBN's hyphens go: the International ISBN Agency's registration groups and the
// ranges of their registrants (generate/isbn_ranges.py makes the table).
namespace symbols::detail {

struct IsbnGroup {
    std::string_view digits; // the EAN prefix (978, 979) and the group's digits
    std::uint8_t length;     // the group's digits
    std::uint16_t first;     // its first range in the bounds, as pairs
    std::uint16_t count;
};

std::span<const IsbnGroup> IsbnGroups();
std::string_view IsbnBound(std::size_t index);
extern const std::string_view kIsbnRangesDate;

// An ISBN-13 of 13 digits hyphenated after its prefix, group, registrant and publication
// (978-0-306-40615-7), or as it is where its group or registrant range is not one published.
std::string HyphenatedIsbn(std::string_view isbn13);

} // namespace symbols::detail
