#pragma once

#include "surface/Color.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace surface {

// A raster image: either 32 bits per pixel (RGB) or 8 bits per pixel with a 256-entry palette.
// Drawing through a DeviceContext works on RGB images; palette images are read and written
// index by index (they are what an 8-bit picture is handed over as).
class Image {
public:
    enum class Format { Rgb32, Indexed8 };

    Image();                                  // 0 x 0, RGB
    Image(int width, int height, Color fill); // RGB, filled
    static Image indexed(int width, int height, const std::array<Color, 256>& palette);

    Image(const Image&);
    Image& operator=(const Image&);
    Image(Image&&) noexcept;
    Image& operator=(Image&&) noexcept;
    ~Image();

    int width() const;
    int height() const;
    Format format() const;
    int bitsPerPixel() const { return format() == Format::Rgb32 ? 32 : 8; }
    bool isNull() const { return width() == 0 || height() == 0; }

    // Colour of a pixel (for a palette image, the colour of its index). Out of range gives 0.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c); // RGB images only; out of range is ignored
    void fill(Color c);                   // RGB images only

    // Palette images only.
    std::uint8_t index(int x, int y) const;
    void setIndex(int x, int y, std::uint8_t v);
    std::span<const std::uint8_t> indexRow(int y) const;
    std::array<Color, 256> palette() const;

    // RGB images only: one row of pixels as 0xAARRGGBB words (alpha is always 0xFF).
    std::span<const std::uint32_t> rgbRow(int y) const;

    // Changes the size; what lies inside both sizes is kept, new area is `fill`.
    void resize(int width, int height, Color fill);
    // The same, for a caller that writes every pixel of the rows [coverTop, coverBottom) next:
    // where the pixels are resized in place, the columns gained in those rows are left as they
    // happen to be, not filled first.
    void resize(int width, int height, Color fill, int coverTop, int coverBottom);

    bool operator==(const Image& other) const;

    struct Impl;
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    // Resizes an RGB image over its own pixels, where they have the room and no one shares them.
    bool resizeInPlace(int width, int height, Color fill, int coverTop, int coverBottom);

    std::unique_ptr<Impl> impl_;
};

} // namespace surface
