#pragma once

#include "surface/Image.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

namespace surface {

struct Image::Impl {
    QImage img;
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

// Fills the pixels [left, right) x [top, bottom) of an RGB image, clipped to it. Every row of
// the box is the same, so one row is filled and copied to the others.
void FillBox(QImage& img, int left, int top, int right, int bottom, QRgb q);

// Fills a run of alternating bars and spaces, widths in modules and the first a bar, from column
// x over the rows [top, bottom), clipped to the image: the bars in `bar`, the spaces in `space`
// or, without one, left as they are. A negative module width runs leftwards from x. Returns the
// column after the last element. One call for a whole run, so the image is looked up once, not
// once a bar.
int FillBars(QImage& img, int x, int top, int bottom, int moduleWidth, std::span<const std::uint8_t> elements,
             QRgb bar, std::optional<QRgb> space = std::nullopt);

// Copies the width x height block at (srcX, srcY) of an RGB image to (x, y), both clipped to the
// image; overlapping blocks copy as if the source were read whole first.
void CopyBox(QImage& img, int x, int y, int width, int height, int srcX, int srcY);

// QFont, QFontMetrics and QPainter need a GUI application, which is the program's to create (a
// headless one on the offscreen platform). Throws std::logic_error when there is none.
void RequireGuiApplication();

} // namespace surface
