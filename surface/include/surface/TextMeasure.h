#pragma once

#include "surface/DeviceContext.h"

#include <memory>
#include <string>
#include <string_view>

namespace surface {

class CachedFont;

// The font a picture surface writes with: a face name (UTF-8) and a size in points.
struct PictureFont {
    std::string name;
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const PictureFont&) const = default;
};

// A font realised exactly as a device context (from a LogFont) or a picture surface (from its
// font) realises it, for measuring text without drawing it. Plain C++ outside, so layout code
// measures captions with no device context and no Qt type in sight.
class TextMeasure {
public:
    explicit TextMeasure(const DeviceContext::LogFont& font);
    explicit TextMeasure(const PictureFont& font);
    ~TextMeasure();
    TextMeasure(TextMeasure&&) noexcept;
    TextMeasure& operator=(TextMeasure&&) noexcept;

    const DeviceContext::TextMetric& metrics() const { return metrics_; }
    // Width of one line of UTF-8 text with `characterExtra` pixels after each character.
    int advance(std::string_view text, int characterExtra = 0) const;

private:
    // The shared font itself: a measure is made for every symbol, so it holds no block of its own.
    std::shared_ptr<const CachedFont> font_;
    DeviceContext::TextMetric metrics_;
};

// The LogFont that realises like a surface font: its pixel height, weight, slant and face.
DeviceContext::LogFont LogFontOf(const PictureFont& font);

} // namespace surface
