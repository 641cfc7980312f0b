#include "Painters.h"

#include <QBuffer>
#include <QImage>

namespace label {

namespace {

constexpr int kScale = 4; // 384 dpi: four pixels for each 1/96-inch window pixel
constexpr double kInchesPerMetre = 1 / 0.0254;

} // namespace

std::string PngBytes(const Label& label)
{
    QImage image(label.width * kScale, label.height * kScale, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const int dotsPerMetre = int(96.0 * kScale * kInchesPerMetre + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    {
        QPainter painter(&image);
        // Bars on whole pixels; only the caption's edges are smoothed.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        PaintLabel(painter, label, kScale);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes.toStdString();
}

} // namespace label
