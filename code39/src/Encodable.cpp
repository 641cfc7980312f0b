#include "code39/Encodable.h"

#include "Patterns.h"
#include "UpperCase.h"

namespace code39 {

bool Encodable(std::string_view text)
{
    bool encodable = true;
    ForEachCode(UpperCased(text), [&](char32_t code) {
        if (code == '*' || code == kStartMarker || code == kStopMarker || ElementsOf(code).empty())
            encodable = false;
    });
    return encodable;
}

} // namespace code39
