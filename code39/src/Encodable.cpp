#include "code39/Encodable.h"

#include "Patterns.h"
#include "UpperCase.h"

namespace code39 {

bool Encodable(std::string_view text)
{
    for (const TextChar& c : UpperCased(text))
        if (c.code == '*' || c.code == kStartMarker || c.code == kStopMarker || PatternOf(c.code).empty())
            return false;
    return true;
}

} // namespace code39
