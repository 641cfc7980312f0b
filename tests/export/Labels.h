#pragma once

#include "BarcodeReader.h"
#include "Previews.h"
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

} // namespace labeltest
