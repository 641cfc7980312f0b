#pragma once

#include "BarcodeReader.h"
#include "Previews.h"
#include "TempFolder.h"
#include "export/Label.h"
#include "symbols/LabelOf.h"
#include "surface/Image.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <fstream>
#include <string>

namespace labeltest {

// The labels of the window's two previews for `text` at bar size `size` (1, 2, 3).
inline label::Label Code128Label(const std::string& text, int size)
{
    return symbols::LabelOf(code128::LayoutBarcode128(fixtures::WindowRequest(text, size)));
}

inline label::Label Code39Label(const std::string& text, int size)
{
    static constexpr int kHeights[] = {56, 96, 120};
    static constexpr double kPoints[] = {8, 10, 14};
    const auto pic = fixtures::Picture2(kHeights[size - 1], kPoints[size - 1]);
    return symbols::LabelOf(code39::LayoutBarcode39(text, pic->ScaleHeight(), pic->Font()));
}

// The picture with a black band as wide as itself on either side, touching its edges: the
// reader finds the symbol only through the quiet zones inside the picture.
inline surface::Image BetweenBlackBands(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    surface::Image out(3 * rgb.width(), rgb.height(), surface::kBlack);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            out.setPixel(rgb.width() + x, y, surface::Rgb(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)),
                                                          std::uint8_t(qBlue(p))));
        }
    return out;
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs a program and returns its exit status (-1 when it does not start).
inline int RunProgram(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitCode();
}

inline QImage Loaded(const std::string& path)
{
    QImage image;
    image.load(QString::fromStdString(path));
    return image;
}

// The label's file in `format` as a second program draws it: Qt's PNG reader, rsvg-convert at
// `svgZoom` times the SVG's size, pdftoppm at `pdfDpi`. A null picture when the program fails.
inline QImage Rendered(const label::Label& label, label::Format format, const testsupport::TempFolder& folder,
                       int svgZoom, int pdfDpi)
{
    const std::string bytes = label::FileBytes(label, format);
    if (format == label::Format::Png) {
        QImage image;
        image.loadFromData(QByteArray::fromStdString(bytes), "PNG");
        return image;
    }
    const bool svg = format == label::Format::Svg;
    const std::string path = folder.file(svg ? "label.svg" : "label.pdf");
    WriteFile(path, bytes);
    const std::string png = folder.file("rendered");
    const int status =
        svg ? RunProgram("rsvg-convert", {"-z", QString::number(svgZoom), "-o", QString::fromStdString(png + ".png"),
                                          QString::fromStdString(path)})
            : RunProgram("pdftoppm", {"-r", QString::number(pdfDpi), "-png", "-singlefile",
                                      QString::fromStdString(path), QString::fromStdString(png)});
    return status == 0 ? Loaded(png + ".png") : QImage();
}

} // namespace labeltest
