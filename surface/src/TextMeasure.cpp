#include "surface/TextMeasure.h"

#include "FontCache.h"
#include "ImageImpl.h"
#include "TextRendering.h"
#include "surface/QtBridge.h"
#include "surface/Units.h"
#include "surface/Windows1252.h"

#include <algorithm>
#include <cmath>

namespace surface {

TextMeasure::TextMeasure(const DeviceContext::LogFont& font)
{
    RequireGuiApplication();
    font_ = FontFor(font);
    metrics_ = font_->textMetrics();
}

TextMeasure::TextMeasure(const PictureFont& font)
{
    // A preview measures its one font at every draw: the thread's last is kept at hand, which
    // spares the shared cache's lock and look-up.
    thread_local PictureFont last;
    thread_local std::shared_ptr<const CachedFont> lastFont;
    if (!lastFont || !(font == last)) {
        RequireGuiApplication();
        lastFont = FontFor(font.name, PixelsOfPoints(font.points), font.bold, font.italic);
        last = font;
    }
    font_ = lastFont;
    metrics_ = font_->textMetrics();
}

TextMeasure::~TextMeasure() = default;
TextMeasure::TextMeasure(TextMeasure&&) noexcept = default;
TextMeasure& TextMeasure::operator=(TextMeasure&&) noexcept = default;

int TextMeasure::advance(std::string_view text, int characterExtra) const
{
    return font_->advance(text, characterExtra);
}

QFont RealisedFont(const DeviceContext::LogFont& font) { return RealiseFont(font); }

DeviceContext::LogFont LogFontOf(const PictureFont& font)
{
    DeviceContext::LogFont lf;
    lf.lfHeight = -std::max(1, PixelsOfPoints(font.points));
    lf.lfWeight = font.bold ? 700 : 400;
    lf.lfItalic = font.italic ? 255 : 0;
    const std::string name = ToWindows1252(font.name);
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), DeviceContext::LF_FACESIZE - 1),
                lf.lfFaceName.begin());
    return lf;
}

} // namespace surface
