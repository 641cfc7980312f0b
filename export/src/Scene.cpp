#include "Painters.h"

#include "export/detail/PngRaster.h"
#include "surface/QtBridge.h"

#include <QGuiApplication>
#include <QImage>

namespace label {

Scene SceneOf(const Label& label, std::string symbology, std::string data)
{
    Scene scene;
    const auto [width, height] = TurnedSize(label);
    scene.width = width;
    scene.height = height;
    scene.unitsPerInch = label.unitsPerInch;
    scene.rasterScale = label.rasterScale;
    scene.background = label.background;
    scene.transparent = label.transparent;
    scene.items.push_back({0, SymbolItem{label, 0, 0, std::move(symbology), std::move(data)}});
    return scene;
}

long long PngPixels(const Scene& scene)
{
    return (long long)scene.width * scene.rasterScale * ((long long)scene.height * scene.rasterScale);
}

double WidthMm(const Scene& scene) { return scene.width * 25.4 / scene.unitsPerInch; }
double HeightMm(const Scene& scene) { return scene.height * 25.4 / scene.unitsPerInch; }

std::string FileBytes(const Scene& scene, Format format)
{
    if (const Label* label = OneLabel(scene))
        return FileBytes(*label, format);
    if (scene.width <= 0 || scene.height <= 0 || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    switch (format) {
    case Format::Png: return PngPixels(scene) > kMaxPngPixels ? std::string() : PngBytes(scene);
    case Format::Svg: return SvgBytes(scene);
    case Format::Pdf: return scene.transparent ? std::string() : PdfBytes(scene);
    }
    return {};
}

QImage ScenePicture(const Scene& scene)
{
    QImage image(scene.width * scene.rasterScale, scene.height * scene.rasterScale,
                 scene.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    SetRasterHints(painter);
    PaintScene(painter, scene, scene.rasterScale, true);
    return image;
}

surface::Image Pixels(const Scene& scene)
{
    if (scene.width <= 0 || scene.height <= 0 || PngPixels(scene) > kMaxPngPixels ||
        !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    if (const Label* label = OneLabel(scene))
        return detail::PaintedPngRaster(*label);
    Scene opaque = scene;
    opaque.transparent = false;
    return surface::FromQImage(ScenePicture(opaque));
}

} // namespace label
