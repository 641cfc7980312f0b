#pragma once

#include "surface/Image.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

namespace surface {

struct RoomyPixels;

struct Image::Impl {
    QImage img;
    // The pixels img lies over when resize() made them, with room for wider rows.
    std::shared_ptr<RoomyPixels> room;

    // Pixels [left, right) x [top, bottom); empty when either side is.
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool empty() const { return left >= right || top >= bottom; }
        bool contains(const Box& o) const
        {
            return o.empty() || (left <= o.left && top <= o.top && o.right <= right && o.bottom <= bottom);
        }
        Box operator&(const Box& o) const
        {
            return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
        }
        Box& operator|=(const Box& o)
        {
            if (empty())
                *this = o;
            else if (!o.empty())
                *this = {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                         std::max(bottom, o.bottom)};
            return *this;
        }
    };
    static Box boxOf(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

    // Refilling a box with the colour it was last filled with rewrites only what was drawn in it
    // since: a symbol redrawn in place refills its caption's box, not the band around it, and a
    // clear refills what was drawn since the last one. A remembered box holds its colour in every
    // pixel outside `drawn`, which bounds everything written in it since in any other way.
    struct SolidBox {
        Box box;
        QRgb colour = 0;
        Box drawn;
    };
    static constexpr std::size_t kSolidBoxes = 6;
    std::array<SolidBox, kSolidBoxes> solid{}; // newest first
    std::size_t solidCount = 0;

    // Every write to img but FillBox's reports the box it may have changed.
    void drew(const Box& box)
    {
        for (std::size_t i = 0; i < solidCount; ++i)
            if (const Box hit = box & solid[i].box; !hit.empty())
                solid[i].drawn |= hit;
    }
    void drew(const QRect& box) { drew(boxOf(box)); }
    void forget() { solidCount = 0; }
};

// 0x00BBGGRR <-> Qt's 0xAARRGGBB.
inline QRgb ToQRgb(Color c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }
inline Color FromQRgb(QRgb q) { return Rgb(std::uint8_t(qRed(q)), std::uint8_t(qGreen(q)), std::uint8_t(qBlue(q))); }

// Stores `colour` in the n pixels from p. Spans here (a bar, a stroke of a glyph) are a few
// pixels long: plain stores, which a vectorised fill's set-up would outweigh.
inline void FillSpan(QRgb* p, int n, QRgb colour)
{
    switch (n) {
    case 4: p[3] = colour; [[fallthrough]];
    case 3: p[2] = colour; [[fallthrough]];
    case 2: p[1] = colour; [[fallthrough]];
    case 1: p[0] = colour; [[fallthrough]];
    case 0: break;
    default:
        for (int i = 0; i < n; ++i)
            p[i] = colour;
    }
}

// Four pixels side by side, as one vector: a blend of four costs a load, three logic steps and
// a store on any processor the compiler targets.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// The four pixels from p become `colour` where `mask` is set and stay as they are elsewhere.
inline void BlendBlock(QRgb* p, const Pixels4& mask, const Pixels4& colour)
{
    Pixels4 v;
    std::memcpy(&v, p, sizeof v);
    v = (v & ~mask) | (colour & mask);
    std::memcpy(p, &v, sizeof v);
}

// Fills the pixels [left, right) x [top, bottom) of an RGB image, clipped to it. Every row of
// the box is the same, so one row is filled and copied to the others.
void FillBox(Image::Impl& image, int left, int top, int right, int bottom, QRgb q);

// Fills a run of alternating bars and spaces, widths in modules and the first a bar, from column
// x over the rows [top, bottom), clipped to the image: the bars in `bar`, the spaces in `space`
// or, without one, left as they are. A negative module width runs leftwards from x. Returns the
// column after the last element. One call for a whole run, so the image is looked up once, not
// once a bar.
int FillBars(Image::Impl& image, int x, int top, int bottom, int moduleWidth, std::span<const std::uint8_t> elements,
             QRgb bar, std::optional<QRgb> space = std::nullopt);

// Copies the width x height block at (srcX, srcY) of an RGB image to (x, y), both clipped to the
// image; overlapping blocks copy as if the source were read whole first.
void CopyBox(Image::Impl& image, int x, int y, int width, int height, int srcX, int srcY);

// QFont, QFontMetrics and QPainter need a GUI application, which is the program's to create (a
// headless one on the offscreen platform). Throws std::logic_error when there is none.
void RequireGuiApplication();

} // namespace surface
