#include "Labels.h"

#include "export/Print.h"
#include "export/Scene.h"
#include "export/detail/PngRaster.h"

#include <QImage>

#include <cstring>
#include <thread>

#include <gtest/gtest.h>

namespace {

// One line of text in a face at a size in dots, placed as a document's text is: its advance and
// ascent measured.
label::Caption Line(const std::string& text, const char* face, int pixels, bool bold, bool italic,
                    surface::Color colour = surface::kBlack, int extra = 0)
{
    label::Caption c;
    c.text = text;
    c.font.lfHeight = -pixels;
    c.font.lfWeight = bold ? 700 : 400;
    c.font.lfItalic = italic ? 1 : 0;
    std::copy_n(face, std::strlen(face), c.font.lfFaceName.begin());
    c.characterExtra = extra;
    c.color = colour;
    const label::CaptionExtent e = label::Measure(c);
    c.width = e.advance + extra * int(text.size());
    c.ascent = e.above;
    return c;
}

label::Item TextAt(label::Place box, std::vector<label::Caption> lines, int rotation = 0)
{
    label::TextItem t;
    t.box = box;
    t.rotation = rotation;
    int y = 0;
    for (label::Caption& line : lines) {
        line.y = y;
        y += line.ascent + line.ascent / 3;
    }
    t.lines = std::move(lines);
    return {0, t};
}

label::Scene SceneOf(int dpi, int width, int height, surface::Color ground = surface::kWhite)
{
    label::Scene scene;
    scene.unitsPerInch = dpi;
    scene.width = width;
    scene.height = height;
    scene.background = ground;
    return scene;
}

std::vector<std::uint32_t> PixelsOf(const label::IndexedRows& picture)
{
    std::vector<std::uint32_t> out;
    for (const std::uint8_t* row : picture.rows)
        for (int x = 0; x < picture.width; ++x)
            out.push_back(picture.palette[row[x]]);
    return out;
}

std::vector<std::uint32_t> PixelsOf(const surface::Image& image)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.push_back(image.pixel(x, y));
    return out;
}

// The first pixel where the two differ, for the message.
std::string FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width)
{
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return "first at " + std::to_string(i % std::size_t(width)) + "," + std::to_string(i / std::size_t(width));
    return a.size() == b.size() ? "none" : "sizes differ";
}

// The quick raster is the painted scene pixel for pixel, and so is its PNG as Qt reads it back;
// `quick` says whether the scene is one the raster makes at all.
void ExpectPaintedPixels(const label::Scene& scene, bool quick)
{
    const std::vector<std::uint32_t> painted = PixelsOf(label::Pixels(scene));
    label::detail::SceneRaster raster;
    ASSERT_EQ(label::detail::PngSceneRaster(scene, raster), quick);
    if (quick) {
        const std::vector<std::uint32_t> rows = PixelsOf(raster.picture);
        EXPECT_TRUE(rows == painted) << "the quick raster differs, " << FirstDifference(rows, painted, scene.width);
    }
    QImage png;
    ASSERT_TRUE(png.loadFromData(QByteArray::fromStdString(label::FileBytes(scene, label::Format::Png)), "PNG"));
    png = png.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint32_t> read;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            read.push_back(surface::Rgb(std::uint8_t(qRed(png.pixel(x, y))), std::uint8_t(qGreen(png.pixel(x, y))),
                                        std::uint8_t(qBlue(png.pixel(x, y)))));
    EXPECT_TRUE(read == painted) << "the PNG differs, " << FirstDifference(read, painted, scene.width);
}

// Texts in every face the setup installs, each style, from small print to sizes past the
// engine's glyph pictures (64 pixels), over a box and under a rule of other colours, at the
// resolutions of label printers: Latin-1 and beyond it, ligatures, kerning pairs, combining
// marks, letter spacing, a character no face has, a line running off the label.
TEST(PngScene, TextsAreSetGlyphByGlyphAsThePainterDrawsThem)
{
    const char* texts[] = {"Oat drink 1 l", "Crème fraîche 200 ml", "£3.45 €9,99 ¼½¾ ©®",
                           "Ærøskøbing ÆØÅ æøå ß ÿ", "Ωμέγα Ψ Съешь же ещё", "office fjord ﬁ ffl fi",
                           "AVA Tj LT Yo W.A.", "a\u0301e\u0300o\u0308 n\u0303", "iiii||||llll ....",
                           "Peanut butter \"crunchy\" 400 g", "\u4E2D\u6587 \u2603"};
    const char* faces[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans",
                           "DejaVu Serif", "DejaVu Sans Mono", "Arial", "No Such Face"};
    const int sizes[] = {9, 17, 29, 42, 64, 65, 83, 140};
    for (const int dpi : {203, 300, 600}) {
        for (const char* face : faces) {
            for (int style = 0; style < 4; ++style) {
                SCOPED_TRACE(testing::Message() << dpi << " dpi, " << face << ", style " << style);
                label::Scene scene = SceneOf(dpi, 900, 520, surface::Rgb(250, 250, 240));
                scene.items.push_back({0, label::ShapeItem{{40, 60, 400, 300}, false, 4, surface::kBlack,
                                                           surface::Rgb(200, 220, 255)}});
                std::vector<label::Caption> lines;
                for (std::size_t i = 0; i < std::size(sizes); ++i) {
                    const char* text = texts[(i + std::size_t(style) * 3) % std::size(texts)];
                    lines.push_back(Line(text, face, sizes[i], style & 1, style & 2,
                                         i % 3 == 1 ? surface::Rgb(200, 0, 0) : surface::kBlack, i == 2 ? 3 : 0));
                }
                scene.items.push_back(TextAt({12, -8, 700, 600}, lines));
                scene.items.push_back({0, label::LineItem{0, 200, 900, 200, 5, surface::Rgb(0, 128, 0)}});
                ExpectPaintedPixels(scene, true);
            }
        }
    }
}

// A label of boxes only, as a 2D symbol's modules are: a checkerboard of `n` by `n` modules of
// `module` units with a quiet zone of two.
label::Label Squares(int n, int module)
{
    label::Label l;
    l.width = l.height = (n + 4) * module;
    for (int r = 0; r < n; ++r)
        for (int c = r % 2; c < n; c += 2)
            l.boxes.push_back({(c + 2) * module, (r + 2) * module, module, module});
    return l;
}

// Symbols on a scene as documents place them: Code 128 and Code 39 labels with their captions,
// clear and on their own colour, a square symbol's modules, one label partly off the scene;
// boxes, outlines and rules between and over them.
TEST(PngScene, SymbolsBoxesAndRulesAreFilledAsThePainterFillsThem)
{
    for (const int dpi : {203, 300, 600}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        label::PrintOptions print;
        print.dpi = dpi;
        print.transparent = true;
        const label::Label clear = label::Printed(labeltest::Code128Label("Shelf 42-A", 2), print);
        print.transparent = false;
        print.foreground = surface::Rgb(0, 0, 128);
        print.background = surface::Rgb(255, 255, 200);
        const label::Label opaque = label::Printed(labeltest::Code39Label("AISLE 7", 2), print);
        print.xdimMm = 0.5;
        const label::Label squares = label::Printed(Squares(12, 2), print);

        label::Scene scene = SceneOf(dpi, std::max(clear.width, opaque.width) + squares.width + 60,
                                     clear.height + opaque.height + 40);
        scene.items.push_back({0, label::ShapeItem{{0, 0, scene.width, scene.height}, false, 6, surface::Rgb(90, 90, 90),
                                                   std::nullopt}});
        scene.items.push_back({1, label::ShapeItem{{10, 10, clear.width / 2, clear.height / 2}, false, 0,
                                                   surface::kBlack, surface::Rgb(255, 230, 200)}});
        scene.items.push_back({2, label::SymbolItem{clear, 10, 10, "code128", "Shelf 42-A"}});
        scene.items.push_back({3, label::SymbolItem{opaque, 20, clear.height + 20, "code39", "AISLE 7"}});
        scene.items.push_back({4, label::SymbolItem{squares, scene.width - squares.width / 2, 15, "datamatrix", "-"}});
        scene.items.push_back({5, label::LineItem{0, clear.height + 12, scene.width, clear.height + 12, 3, surface::Rgb(200, 0, 0)}});
        scene.items.push_back({6, label::LineItem{clear.width + 20, -5, clear.width + 20, scene.height + 5, 2, surface::kBlack}});
        ExpectPaintedPixels(scene, true);
    }
}

// What only the painter draws leaves the scene to it, and its PNG is the painted one still.
TEST(PngScene, CurvesTurnedItemsAndSmoothedTextAreThePaintersOwn)
{
    const label::Caption line = Line("Turned 90", "Liberation Sans", 40, false, false);
    struct Case {
        const char* name;
        int dpi;
        label::Item item;
    } cases[] = {
        {"an ellipse", 300, {0, label::ShapeItem{{20, 20, 200, 100}, true, 4, surface::kBlack, std::nullopt}}},
        {"an outline of half a dot", 300, {0, label::ShapeItem{{20, 20, 7, 100}, false, 4, surface::kBlack, std::nullopt}}},
        {"a slanted line", 300, {0, label::LineItem{10, 10, 200, 150, 3, surface::kBlack}}},
        {"turned text", 300, TextAt({20, 20, 200, 200}, {line}, 90)},
        {"smoothed text", 150, TextAt({20, 20, 200, 200}, {line})},
        {"underlined text", 300, [&] {
             label::Caption under = line;
             under.font.lfUnderline = 1;
             return TextAt({20, 20, 200, 200}, {under});
         }()},
        {"a tab", 300, TextAt({20, 20, 200, 200}, {Line("a\tb", "Liberation Sans", 40, false, false)})},
        {"a soft hyphen", 300, TextAt({20, 20, 200, 200}, {Line("Shelf\u00ADlabel", "Liberation Sans", 40, false, false)})},
        {"right to left", 300, TextAt({20, 20, 200, 200}, {Line("\u05E9\u05DC\u05D5\u05DD", "DejaVu Sans", 40, false, false)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label::Scene scene = SceneOf(c.dpi, 300, 240);
        scene.items.push_back({0, label::ShapeItem{{0, 0, 300, 30}, false, 0, surface::kBlack, surface::Rgb(255, 0, 0)}});
        scene.items.push_back(c.item);
        ExpectPaintedPixels(scene, false);
    }
}

// A large glyph's picture is kept a thread for the face, size and place it is drawn at, and for
// whether it is smoothed: a label's smoothed caption, drawn first, leaves a scene's two-tone text
// of the same face and size as it is when drawn alone.
TEST(PngScene, TwoToneTextIsTheSameAfterASmoothedCaptionOfItsSize)
{
    const label::Caption line = Line("Seq 8", "Liberation Sans", 90, true, false);
    label::Label smoothed;
    smoothed.unitsPerInch = 300;
    smoothed.rasterScale = 1;
    smoothed.width = 400;
    smoothed.height = 150;
    smoothed.caption = line;
    // An ellipse leaves the scene to the painter, whose text is then the engine's cached glyphs.
    label::Scene scene = SceneOf(300, 400, 150);
    scene.items.push_back({0, label::ShapeItem{{300, 100, 40, 40}, true, 0, surface::kBlack, surface::kBlack}});
    scene.items.push_back(TextAt({0, 0, 400, 150}, {line}));
    const auto inThread = [](auto work) {
        std::thread thread(work);
        thread.join();
    };
    std::vector<std::uint32_t> alone, after;
    inThread([&] { alone = PixelsOf(label::Pixels(scene)); });
    inThread([&] {
        ASSERT_FALSE(label::FileBytes(smoothed, label::Format::Png).empty());
        after = PixelsOf(label::Pixels(scene));
    });
    EXPECT_TRUE(alone == after) << FirstDifference(alone, after, scene.width);
}

} // namespace
