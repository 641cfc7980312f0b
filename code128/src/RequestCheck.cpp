#include "code128/detail/RequestCheck.h"

#include "code128/detail/SymbolSet.h"
#include "surface/Windows1252.h"

#include <cstdint>
#include <vector>

namespace code128::detail {

namespace {

bool Within(std::int64_t v) { return v >= -kMaxExtent && v <= kMaxExtent; }

// The bars' width, counting every character as two symbol characters (a DLE is) and the check
// character whether it is asked for or not: more than the run ever draws.
std::int64_t WidestRun(const BarcodeRequest& r, const surface::Text& text)
{
    const auto characters = std::int64_t(text.size());
    return (11 * (2 * characters + 2) + 13) * std::int64_t(r.ModuleWidth);
}

} // namespace

std::int32_t CheckFields128(const BarcodeRequest& r) { return CheckFields128(r, surface::Text::decoded(r.Text)); }

std::int32_t CheckFields128(const BarcodeRequest& r, const surface::Text& text)
{
    if (r.ModuleWidth <= 0 || !Within(r.Left) || !Within(WidestRun(r, text)))
        return kErrInvalidWidth;
    if (r.BarHeight <= 0 || !Within(r.BarHeight) || !Within(r.Top) || !Within(r.CaptionGap))
        return kErrInvalidHeight;
    if (r.CaptionAlignment < 1 || r.CaptionAlignment > 4)
        return kErrCaptionAlignment;
    if (r.FontSize <= 0 || r.FontSize > kMaxFontSize)
        return kErrFont;
    // A longer name would not fit the font description with its terminator.
    if (r.FontName.empty() || surface::Windows1252Length(r.FontName) > std::size_t(kMaxFontNameLength))
        return kErrFont;
    if (r.FontStyle < 0 || r.FontStyle > 15)
        return kErrFont;
    if (r.Orientation < 0 || r.Orientation > 3)
        return kErrFont;
    if (r.Symbology != kSymbologyCode128)
        return kErrUnknownSymbology;
    if (r.CaptionPosition != 1 && r.CaptionPosition != 2)
        return kErrCaptionPosition;
    return 0;
}

std::int32_t CheckText128(const surface::Text& text)
{
    return FirstIllegalCharacter(text) ? kErrIllegalCharacter : 0;
}

std::int32_t CheckText128(std::string_view text) { return CheckText128(surface::Text::decoded(text)); }

} // namespace code128::detail

namespace code128 {

std::optional<std::size_t> FirstIllegalCharacter(const surface::Text& text)
{
    const std::vector<char32_t>& characters = text.characters();
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (!detail::Encodes128(surface::Windows1252Code(characters[i])))
            return i;
    return std::nullopt;
}

} // namespace code128
