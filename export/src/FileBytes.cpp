#include "Painters.h"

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
    for (const Box& box : label.boxes)
        painter.fillRect(box.x * scale, box.y * scale, box.width * scale, box.height * scale, ToQColor(label.barColor));
    if (label.caption)
        PaintCaption(painter, *label.caption, scale);
    for (const Caption& text : label.texts)
        PaintCaption(painter, text, scale);
}

void PaintCaption(QPainter& painter, const Caption& caption, int scale)
{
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
