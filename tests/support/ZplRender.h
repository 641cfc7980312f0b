#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>

#include "surface/Image.h"

#include <optional>
#include <string>
#include <vector>

// The ZPL stream drawn by an independent renderer (the npm package zpl-renderer-js under Node),
// a picture a format, at the printer's dots a millimetre. Needs BCG_NODE, BCG_NODE_MODULES and
// BCG_ZPL_RENDER defined by the test's CMake.
namespace zpltest {

inline bool RendererPresent()
{
    return !std::string(BCG_NODE).empty() && QFile::exists(QString(BCG_NODE_MODULES) + "/zpl-renderer-js/package.json");
}

// The formats of a stream whose labels are `width` x `height` dots (the renderer fits what it
// draws to the size it is given, so it is given exactly the dots at its own dots a millimetre).
// Nothing when the renderer fails (its message in `error`).
inline std::optional<std::vector<QImage>> Render(const std::string& zpl, int width, int height, int dpi,
                                                 const std::string& folder, std::string* error = nullptr)
{
    const QString input = QString::fromStdString(folder + "/render.zpl");
    QFile f(input);
    if (!f.open(QIODevice::WriteOnly))
        return std::nullopt;
    f.write(zpl.data(), qint64(zpl.size()));
    f.close();
    const int dotsPerMm = dpi == 203 ? 8 : dpi == 300 ? 12 : 24;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NODE_PATH", BCG_NODE_MODULES);
    p.setProcessEnvironment(env);
    const QString stem = QString::fromStdString(folder + "/rendered");
    // It makes a picture of the millimetres' dots rounded up: a quarter dot less gives the dots.
    p.start(BCG_NODE, {BCG_ZPL_RENDER, input, QString::number((width - 0.25) / dotsPerMm, 'g', 10),
                       QString::number((height - 0.25) / dotsPerMm, 'g', 10),
                       QString::number(dotsPerMm), stem});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    const int count = p.readAllStandardOutput().trimmed().toInt();
    std::vector<QImage> pages;
    for (int i = 0; i < count; ++i)
        pages.push_back(QImage(stem + "-" + QString::number(i) + ".png"));
    return pages;
}

// The picture pixel by pixel: Qt's own conversions of a picture this large share the work out
// over its pool of threads, which a program under ThreadSanitizer must not start for nothing.
inline surface::Image ImageOf(const QImage& picture)
{
    surface::Image out(picture.width(), picture.height(), surface::kWhite);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            out.setPixel(x, y, surface::Rgb(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))));
        }
    return out;
}

} // namespace zpltest
