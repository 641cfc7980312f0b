#include "Painters.h"

#include <QBuffer>
#include <QImage>

namespace label {

namespace {

constexpr int kScale = 4; // 384 dpi: four pixels for each 1/96-inch window pixel
constexpr double kInchesPerMetre = 1 / 0.0254;

// The label's few colours (white, the bars, the caption and its smoothed edges) as a palette
// image: a third of the bytes to filter and compress, and the same pixels. A picture with more
// colours than a palette holds stays as it is.
QImage WithPalette(const QImage& image)
{
    QImage indexed(image.size(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    QRgb last = 0;
    uchar lastIndex = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // Long runs of one colour: the last one found is nearly always the next.
            if (row[x] != last || colours.isEmpty()) {
                last = row[x];
                qsizetype at = colours.indexOf(last);
                if (at < 0) {
                    if (colours.size() == 256)
                        return image;
                    at = colours.size();
                    colours.push_back(last);
                }
                lastIndex = uchar(at);
            }
            out[x] = lastIndex;
        }
    }
    indexed.setColorTable(colours);
    indexed.setDotsPerMeterX(image.dotsPerMeterX());
    indexed.setDotsPerMeterY(image.dotsPerMeterY());
    return indexed;
}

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
    if (!WithPalette(image).save(&buffer, "PNG"))
        return {};
    return bytes.toStdString();
}

} // namespace label
