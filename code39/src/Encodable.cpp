#include "code39/Encodable.h"

#include "Patterns.h"
#include "UpperCase.h"


#include <algorithm>

namespace code39 {

namespace {

bool StartStop(char32_t upper) { return upper == '*' || upper == kStartMarker || upper == kStopMarker; }

void AddOnce(std::vector<char32_t>& characters, char32_t c)
{
    if (std::find(characters.begin(), characters.end(), c) == characters.end())
        characters.push_back(c);
}

} // namespace

bool Encodable(const surface::Text& text)
{
    for (const char32_t character : text.characters()) {
        const char32_t code = SimpleUpper(character);
        if (StartStop(code) || ElementsOf(code).empty())
            return false;
    }
    return true;
}

bool Encodable(std::string_view text) { return Encodable(surface::Text::decoded(text)); }

Unencodable UnencodableCharacters(const surface::Text& text)
{
    Unencodable found;
    for (const char32_t character : text.characters()) {
        const char32_t code = SimpleUpper(character);
        if (StartStop(code))
            AddOnce(found.startStop, character);
        else if (ElementsOf(code).empty())
            AddOnce(found.withoutBars, character);
        else
            found.reads += char(code); // every data character is ASCII
    }
    if (!found.startStop.empty())
        found.reads.clear();
    return found;
}

} // namespace code39
