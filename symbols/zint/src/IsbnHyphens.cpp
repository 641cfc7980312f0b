#include "IsbnRanges.h"

namespace symbols::detail {

std::string HyphenatedIsbn(std::string_view isbn)
{
    if (isbn.size() != 13)
        return std::string(isbn);
    // Groups are a prefix code: at most one begins the number.
    for (const IsbnGroup& g : IsbnGroups()) {
        if (!isbn.starts_with(g.digits))
            continue;
        // The registrant and publication elements, the check digit left out.
        const std::string_view rest = isbn.substr(g.digits.size(), 12 - g.digits.size());
        for (std::size_t i = 0; i < g.count; ++i) {
            const std::string_view least = IsbnBound(2 * (g.first + i)), most = IsbnBound(2 * (g.first + i) + 1);
            // A publication element of at least one digit follows the registrant's.
            if (least.size() >= rest.size())
                continue;
            const std::string_view registrant = rest.substr(0, least.size());
            if (least <= registrant && registrant <= most)
                return std::string(isbn.substr(0, 3)) + '-' + std::string(g.digits.substr(3)) + '-' +
                       std::string(registrant) + '-' + std::string(rest.substr(registrant.size())) + '-' + isbn.back();
        }
        break;
    }
    return std::string(isbn);
}

} // namespace symbols::detail
