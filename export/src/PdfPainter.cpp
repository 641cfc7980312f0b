#include "Painters.h"

#include "surface/Units.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace label {


bool BlankCreationDate(QByteArray& pdf)
{
    const qsizetype start = pdf.indexOf("/CreationDate (");
    if (start < 0)
        return false;
    const qsizetype end = pdf.indexOf(')', start);
    if (end < 0)
        return false;
    pdf.replace(start, end + 1 - start, QByteArray(end + 1 - start, ' '));
    return true;
}

std::string PdfBytes(const Label& label)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // One device unit per window pixel, and a page of exactly the label: 3/4 point a pixel.
        writer.setResolution(surface::kPixelsPerInch);
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(label.width * surface::kPointsPerPixel, label.height * surface::kPointsPerPixel),
                      QPageSize::Point, QString(),
                      QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QStringLiteral("Barcode Generator"));
        if (label.caption)
            writer.setTitle(QString::fromStdString(label.caption->text));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        PaintLabel(painter, label, 1);
        if (!painter.end())
            return {};
    }
    BlankCreationDate(bytes);
    return bytes.toStdString();
}

} // namespace label
