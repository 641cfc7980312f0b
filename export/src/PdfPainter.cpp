#include "Painters.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QDateTime>

#include <cstdlib>
#include <string_view>

namespace label {

namespace {

// The writer stamps the time of writing; with SOURCE_DATE_EPOCH set (the reproducible-builds
// convention) that time is used instead, so equal labels make equal files. The stamp keeps its
// length, so the cross-reference offsets stay right.
void StampCreationDate(QByteArray& pdf)
{
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch == '\0')
        return;
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end != '\0' || seconds < 0)
        return;
    constexpr std::string_view kKey = "/CreationDate (D:";
    const qsizetype at = pdf.indexOf(kKey.data());
    const QByteArray stamp =
        QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
    if (at < 0 || stamp.size() != 14 || at + qsizetype(kKey.size()) + 14 > pdf.size())
        return;
    pdf.replace(at + qsizetype(kKey.size()), 14, stamp);
}

} // namespace

std::string PdfBytes(const Label& label)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // One device unit per window pixel, and a page of exactly the label: 3/4 point a pixel.
        writer.setResolution(96);
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(label.width * 0.75, label.height * 0.75), QPageSize::Point, QString(),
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
    StampCreationDate(bytes);
    return bytes.toStdString();
}

} // namespace label
