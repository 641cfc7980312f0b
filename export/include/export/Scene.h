#pragma once

#include "export/Label.h"
#include "surface/Color.h"
#include "surface/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A label as the painters draw it: its size and shape and its items placed in printer dots (a
// symbol's bars and modules, lines of text in a font at a size, boxes, ellipses, lines, pictures).
// A document filled for one row becomes a scene; so does a one-symbol label. Every painter of a
// scene draws the same dots: a PNG, an SVG, a PDF, a page of a sheet, a printed page.
namespace label {

// Every place and size in dots of 1/unitsPerInch inch, from the label's top left corner.
struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Place&) const = default;
};

// A symbol: its label printed in the scene's dots (export/Print.h), its rotation the label's own,
// its turned top left corner at (x, y). A clear label background (`transparent`) shows the scene.
struct SymbolItem {
    Label label;
    int x = 0;
    int y = 0;
    std::string symbology; // the -s name
    std::string data;      // as encoded: check digits added, GS1 element strings bracketed
    bool operator==(const SymbolItem&) const = default;
};

// Lines of text in their box: each line placed in the box's own frame before its rotation (its
// top left corner at 0, 0; width and height swapped for 90 and 270), the box turned clockwise.
struct TextItem {
    Place box;
    int rotation = 0;
    std::vector<Caption> lines;
    std::string text; // the whole text as filled, lines joined by '\n'
    bool operator==(const TextItem&) const = default;
};

// A rectangle or an ellipse filling its box, its outline `line` dots wide inside the box.
struct ShapeItem {
    Place box;
    bool ellipse = false;
    int line = 0;
    surface::Color lineColour = surface::kBlack;
    std::optional<surface::Color> fill;
    bool operator==(const ShapeItem&) const = default;
};

// A line `width` dots wide from (x1, y1) to (x2, y2), its ends square and cut where it ends.
struct LineItem {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 1;
    surface::Color colour = surface::kBlack;
    bool operator==(const LineItem&) const = default;
};

// A PNG or SVG picture drawn into `box` (already its aspect, centred where the object put it),
// turned clockwise by `rotation` inside it. The bytes are shared between the scenes of a run.
struct ImageItem {
    Place box;
    int rotation = 0;
    std::shared_ptr<const std::string> bytes;
    bool svg = false;
    bool operator==(const ImageItem& o) const
    {
        return box == o.box && rotation == o.rotation && svg == o.svg &&
               (bytes == o.bytes || (bytes && o.bytes && *bytes == *o.bytes));
    }
};

struct Item {
    int object = -1; // the document's object it comes from (0 first); -1 for none
    std::variant<SymbolItem, TextItem, ShapeItem, LineItem, ImageItem> content;
    bool operator==(const Item&) const = default;
};

struct Scene {
    int width = 0;  // dots
    int height = 0;
    int radius = 0; // the label's corners, dots
    int unitsPerInch = 300;
    int rasterScale = 1; // PNG pixels a dot
    surface::Color background = surface::kWhite;
    bool transparent = false; // the background left clear where the format can (PNG, SVG)
    std::vector<Item> items;  // painted in order, the later over the earlier
    bool operator==(const Scene&) const = default;
};

// The scene of one printed label: its one symbol filling it, in its units, colours and rotation.
Scene SceneOf(const Label& label, std::string symbology = {}, std::string data = {});

// The scene's PNG pixels, after rotation as before.
long long PngPixels(const Scene& scene);

// The file's bytes, as FileBytes of a label makes them (Label.h): a scene of one symbol gives
// exactly the bytes of its label. Empty when the file cannot be made.
std::string FileBytes(const Scene& scene, Format format);

// The scene's pixels as its PNG has them: rasterScale pixels a dot, every bar and rule on whole
// pixels, text smoothed. What a ZPL graphic field or a zoomed canvas shows dot by dot.
surface::Image Pixels(const Scene& scene);

// A picture's own size (pixels of a PNG, the view box of an SVG) and which of the two it is;
// nothing for bytes that are neither, or a picture the reader cannot open.
struct PictureSize {
    double width = 0;
    double height = 0;
    bool svg = false;
};
std::optional<PictureSize> PictureSizeOf(const std::string& bytes);

// A label's size, in millimetres.
double WidthMm(const Scene& scene);
double HeightMm(const Scene& scene);

} // namespace label
