#pragma once

#include "export/Label.h"
#include "export/Png.h"
#include "export/Scene.h"
#include "surface/Image.h"

#include <cstdint>
#include <vector>

namespace label::detail {

// Four pixels for each 1/96-inch window pixel: 384 dpi, a symbol label's rasterScale.
inline constexpr int kPngScale = 4;

// A label's pixels as palette indices: every bar row is one shared row, every white row
// another, rows the same boxes cross share one, and only the rows the caption crosses have their own.
struct LabelRaster {
    IndexedRows picture; // its rows point into the storage below
    std::vector<std::uint8_t> white;
    std::vector<std::uint8_t> bars;
    std::vector<std::uint8_t> caption; // the caption's rows, one after another
    std::vector<std::uint8_t> boxes;   // one row for each band of rows the same boxes cross
};

// The PNG label's pixels as palette indices, made the quick way: bar rows share one row made
// from the bars, the painter used only on the box the caption may reach. False when they need
// more colours than a palette holds. `raster`'s storage is reused.
bool PngRaster(const Label& label, LabelRaster& raster);

// The same pixels with every one painted through the painter and turned by the label's
// rotation, on the background colour even where the label is clear: what PngRaster's colours
// must equal, once turned.
surface::Image PaintedPngRaster(const Label& label);

// The picture turned clockwise by `rotation` (0, 90, 180 or 270): each pixel moved, none made anew.
IndexedPicture Turned(const IndexedRows& picture, int rotation);

// The PNG's resolution: rasterScale pixels a unit of 1/unitsPerInch inch.
std::uint32_t DotsPerMetre(const Label& label);

// A scene's pixels as palette indices, rows alike sharing their storage as a label's do; the
// storage is reused from scene to scene.
struct SceneRaster {
    IndexedRows picture; // its rows point into `storage`
    std::vector<std::uint8_t> storage;
    std::vector<std::size_t> rowAt;   // each row's place in `storage`
    std::vector<std::uint8_t> ownRow; // whether no other row shares it
};

// The scene's PNG pixels made without painting the picture, exactly as ScenePicture paints them:
// bars, boxes, rules and rectangles filled as indices on whole pixels, text set glyph by glyph as
// the painter sets it (TextInk). False when the scene has what only the painter draws (a clear
// background, a turned item, a curve, a slanted line, a picture, smoothed text or text TextInk
// cannot tell) or more colours than a palette holds.
bool PngSceneRaster(const Scene& scene, SceneRaster& raster);

} // namespace label::detail
