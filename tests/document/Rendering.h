#pragma once

#include "BarcodeReader.h"
#include "TempFolder.h"
#include "document/DocumentFile.h"
#include "document/Scene.h"
#include "export/Scene.h"
#include "surface/Image.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <fstream>
#include <string>

// Scenes of documents as second programs draw them and readers read them.
namespace doctest {

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A program's standard output, or nothing when it fails.
inline std::optional<QByteArray> Run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

inline surface::Image ImageOf(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    surface::Image out(rgb.width(), rgb.height(), surface::kWhite);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            out.setPixel(x, y, surface::Rgb(std::uint8_t(qRed(row[x])), std::uint8_t(qGreen(row[x])),
                                            std::uint8_t(qBlue(row[x]))));
    }
    return out;
}

// The scene's PNG as Qt's reader opens it, or its PDF as pdftoppm draws it at the scene's own
// resolution (a pixel a dot); a null picture when either fails.
inline QImage Drawn(const label::Scene& scene, label::Format format, const testsupport::TempFolder& folder)
{
    const std::string bytes = label::FileBytes(scene, format);
    QImage image;
    if (format == label::Format::Png) {
        image.loadFromData(QByteArray::fromStdString(bytes), "PNG");
        return image;
    }
    const std::string pdf = folder.file("scene.pdf"), png = folder.file("scene");
    WriteFile(pdf, bytes);
    if (!Run("pdftoppm", {"-r", QString::number(scene.unitsPerInch), "-png", "-singlefile", QString::fromStdString(pdf),
                          QString::fromStdString(png)}))
        return {};
    image.load(QString::fromStdString(png + ".png"));
    return image;
}

// A word pdftotext finds, its box in points from the page's top left.
struct Word {
    std::string text;
    double xMin, yMin, xMax, yMax;
};

// Every word of the PDF's first page, as `pdftotext -bbox` gives them.
inline std::vector<Word> WordsOf(const std::string& pdf, const testsupport::TempFolder& folder)
{
    const std::string path = folder.file("words.pdf");
    WriteFile(path, pdf);
    const std::optional<QByteArray> html = Run("pdftotext", {"-bbox", QString::fromStdString(path), "-"});
    std::vector<Word> words;
    if (!html)
        return words;
    const QString text = QString::fromUtf8(*html);
    qsizetype at = 0;
    while ((at = text.indexOf(QLatin1String("<word "), at)) >= 0) {
        const qsizetype end = text.indexOf(QLatin1String("</word>"), at);
        const QString element = text.mid(at, end - at);
        const auto attribute = [&](const char* name) {
            const QString key = QLatin1String(name) + QLatin1String("=\"");
            const qsizetype from = element.indexOf(key) + key.size();
            return element.mid(from, element.indexOf('"', from) - from).toDouble();
        };
        QString word = element.mid(element.indexOf('>') + 1);
        word.replace(QLatin1String("&amp;"), QLatin1String("&"));
        word.replace(QLatin1String("&lt;"), QLatin1String("<"));
        word.replace(QLatin1String("&gt;"), QLatin1String(">"));
        word.replace(QLatin1String("&quot;"), QLatin1String("\""));
        words.push_back({word.toStdString(), attribute("xMin"), attribute("yMin"), attribute("xMax"), attribute("yMax")});
        at = end;
    }
    return words;
}

} // namespace doctest
