#pragma once

#include "surface/Image.h"

#include <QImage>

#include <cstdint>
#include <span>

namespace surface {

struct Image::Impl {
    QImage img;
};

// 0x00BBGGRR <-> Qt's 0xAARRGGBB.
inline QRgb ToQRgb(Color c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }
inline Color FromQRgb(QRgb q) { return Rgb(std::uint8_t(qRed(q)), std::uint8_t(qGreen(q)), std::uint8_t(qBlue(q))); }

// Fills the pixels [left, right) x [top, bottom) of an RGB image, clipped to it. Every row of
// the box is the same, so one row is filled and copied to the others.
void FillBox(QImage& img, int left, int top, int right, int bottom, QRgb q);

// Fills the bars of a row of alternating bars and spaces, widths in modules and the first a bar,
// from column x over the rows [top, bottom), clipped to the image; the spaces are left as they
// are. Returns the column after the last element. One call for a whole row of bars, so the
// image is looked up once, not once a bar.
int FillBars(QImage& img, int x, int top, int bottom, int moduleWidth, std::span<const std::uint8_t> elements,
             QRgb q);

// Copies the width x height block at (srcX, srcY) of an RGB image to (x, y), both clipped to the
// image; overlapping blocks copy as if the source were read whole first.
void CopyBox(QImage& img, int x, int y, int width, int height, int srcX, int srcY);

// QFont, QFontMetrics and QPainter need a GUI application, which is the program's to create (a
// headless one on the offscreen platform). Throws std::logic_error when there is none.
void RequireGuiApplication();

} // namespace surface
