#pragma once

#include "BarcodeReader.h"

#include "surface/QtBridge.h"

#include <QImage>
#include <QProcess>
#include <QString>

#include <optional>
#include <string>

// Files the designer writes, as second programs open them.
namespace designertest {

// A page of a PDF as pdftoppm draws it at `dpi`, in grey; null when it cannot.
inline QImage PdfPage(const QString& pdf, int dpi, int page = 1)
{
    const QString png = pdf + QStringLiteral(".page");
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", "-f", QString::number(page), "-l",
                         QString::number(page), pdf, png});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(png + ".png").convertToFormat(QImage::Format_RGB32);
}

// The number of pages pdfinfo counts.
inline int PdfPages(const QString& pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

inline std::string PdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput().toStdString();
}

// What a reader finds in a part of a picture (millimetres from its top left at `dpi`).
inline std::optional<std::string> ReadAt(const QImage& image, int dpi, double xMm, double yMm, double wMm, double hMm)
{
    const double k = dpi / 25.4;
    const QImage part = image.copy(QRectF(xMm * k, yMm * k, wMm * k, hMm * k).toAlignedRect());
    const std::optional<testsupport::Decoded> read = testsupport::ReadAnySymbol(surface::FromQImage(part), 20);
    if (!read)
        return std::nullopt;
    return read->text;
}

// Dark pixels in a part of a picture, as above.
inline int InkAt(const QImage& image, int dpi, double xMm, double yMm, double wMm, double hMm)
{
    const double k = dpi / 25.4;
    const QRect area = QRectF(xMm * k, yMm * k, wMm * k, hMm * k).toAlignedRect() & image.rect();
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

} // namespace designertest
