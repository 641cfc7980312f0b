#include "code39/Encodable.h"

#include "Patterns.h"
#include "UpperCase.h"

namespace code39 {

bool Encodable(const surface::Text& text)
{
    for (const char32_t character : text.characters()) {
        const char32_t code = SimpleUpper(character);
        if (code == '*' || code == kStartMarker || code == kStopMarker || ElementsOf(code).empty())
            return false;
    }
    return true;
}

bool Encodable(std::string_view text) { return Encodable(surface::Text::decoded(text)); }

} // namespace code39
