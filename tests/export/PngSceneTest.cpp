#include "Labels.h"

#include "export/Print.h"
#include "export/Scene.h"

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
