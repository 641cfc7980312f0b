#pragma once

#include "surface/Image.h"

#include <QImage>

namespace surface {

struct Image::Impl {
    QImage img;
};

// 0x00BBGGRR <-> Qt's 0xAARRGGBB.
inline QRgb ToQRgb(Color c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }
inline Color FromQRgb(QRgb q) { return Rgb(std::uint8_t(qRed(q)), std::uint8_t(qGreen(q)), std::uint8_t(qBlue(q))); }

// QFont, QFontMetrics and QPainter need a GUI application, which is the program's to create (a
// headless one on the offscreen platform). Throws std::logic_error when there is none.
void RequireGuiApplication();

} // namespace surface
