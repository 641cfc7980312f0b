#include "Painters.h"

#include "export/PaintAtSize.h"

#include "surface/QtBridge.h"

#include <QGuiApplication>

namespace label {

QFont CaptionFont(const Caption& caption, int scale)
{
    QFont font = surface::RealisedFont(caption.font);
    if (scale != 1) {
        font.setPixelSize(font.pixelSize() * scale);
        // Print resolution: smooth edges instead of the window's whole pixels.
        font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferMatch));
    }
    if (caption.characterExtra != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, caption.characterExtra * scale);
    return font;
}

QColor ToQColor(surface::Color c) { return QColor(surface::RedOf(c), surface::GreenOf(c), surface::BlueOf(c)); }

void PaintLabel(QPainter& painter, const Label& label, int scale)
{
    painter.fillRect(0, 0, label.width * scale, label.height * scale, Qt::white);
    for (const Bar& bar : label.bars)
        painter.fillRect(bar.x * scale, label.barTop * scale, bar.width * scale, label.barHeight * scale,
                         ToQColor(label.barColor));
    if (!label.caption)
        return;
    const Caption& caption = *label.caption;
    const QFont font = CaptionFont(caption, scale);
    const QString text = QString::fromUtf8(caption.text.data(), qsizetype(caption.text.size()));
    painter.setFont(font);
    painter.setPen(ToQColor(caption.color));
    // Centred on the line the window drew, so a face that runs a little wider or narrower at
    // this size still sits where it did.
    const int advance = QFontMetrics(font, painter.device()).horizontalAdvance(text);
    const int centre = (2 * caption.x + caption.width) * scale;
    painter.drawText(QPoint((centre - advance) / 2, (caption.y + caption.ascent) * scale), text);
}

void PaintAtSize(QPainter& painter, const Label& label, double x, double y)
{
    // A label counts in window pixels, 96 to the inch.
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.translate(x, y);
    if (device->logicalDpiX() != 96 || device->logicalDpiY() != 96)
        painter.scale(device->logicalDpiX() / 96.0, device->logicalDpiY() / 96.0);
    PaintLabel(painter, label, 1);
    painter.restore();
}

std::string FileBytes(const Label& label, Format format)
{
    // Fonts and painting need the program's QGuiApplication; without one there is no file.
    if (label.width <= 0 || label.height <= 0 || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    switch (format) {
    case Format::Png: return PngBytes(label);
    case Format::Svg: return SvgBytes(label);
    case Format::Pdf: return PdfBytes(label);
    }
    return {};
}

} // namespace label
