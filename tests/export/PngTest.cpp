// The PNG writer and the label raster behind it: files read back by Qt and by Pillow pixel for
// pixel, the bits a pixel the palette calls for, the resolution, and the quick raster against
// the label painted whole.
#include "Labels.h"
#include "TempFolder.h"
#include "export/Png.h"
#include "export/Print.h"
#include "export/detail/PngRaster.h"

#include <QImage>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using label::IndexedPicture;
using label::detail::kPngScale;
using label::detail::PaintedPngRaster;
using label::detail::PngRaster;

constexpr std::uint32_t kDotsPerMetre = 15118; // 384 dpi

// A decoded picture: its size, resolution and one 0xRRGGBB a pixel, row by row.
struct Decoded {
    int width = 0;
    int height = 0;
    double dpiX = 0;
    double dpiY = 0;
    std::vector<std::uint32_t> pixels;
};

Decoded ByQt(const std::string& png)
{
    QImage image;
    if (!image.loadFromData(QByteArray::fromStdString(png), "PNG"))
        return {};
    Decoded d{image.width(), image.height(), image.dotsPerMeterX() * 0.0254, image.dotsPerMeterY() * 0.0254, {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            d.pixels.push_back(image.pixel(x, y) & 0xFFFFFF);
    return d;
}

// Pillow in a separate process, reading the file as any other program would.
Decoded ByPillow(const std::string& png)
{
    testsupport::TempFolder folder;
    const std::string path = folder.file("in.png");
    std::ofstream(path, std::ios::binary) << png;
    QProcess p;
    // Debian's python3, where python3-pil puts Pillow, ahead of any other on the path.
    const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    p.start(python, {"-c", "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\nim.load()\n"
                           "dpi = im.info.get('dpi', (0, 0))\nrgb = im.convert('RGB')\n"
                           "print(rgb.width, rgb.height, dpi[0], dpi[1])\nprint(rgb.tobytes().hex())",
                     QString::fromStdString(path)});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "Pillow: " << p.readAllStandardError().toStdString();
        return {};
    }
    const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    const QList<QByteArray> head = lines.value(0).split(' ');
    Decoded d{head.value(0).toInt(), head.value(1).toInt(), head.value(2).toDouble(), head.value(3).toDouble(), {}};
    const QByteArray rgb = QByteArray::fromHex(lines.value(1));
    for (qsizetype i = 0; i + 2 < rgb.size(); i += 3)
        d.pixels.push_back(std::uint32_t(std::uint8_t(rgb[i])) << 16 | std::uint32_t(std::uint8_t(rgb[i + 1])) << 8 |
                           std::uint8_t(rgb[i + 2]));
    return d;
}

std::uint32_t AsRrggbb(surface::Color c)
{
    return std::uint32_t(surface::RedOf(c)) << 16 | std::uint32_t(surface::GreenOf(c)) << 8 | surface::BlueOf(c);
}

std::vector<std::uint32_t> PixelsOf(const IndexedPicture& picture)
{
    std::vector<std::uint32_t> out;
    for (const std::uint8_t i : picture.pixels)
        out.push_back(AsRrggbb(picture.palette[i]));
    return out;
}

std::vector<std::uint32_t> PixelsOf(const label::IndexedRows& picture)
{
    std::vector<std::uint32_t> out;
    for (const std::uint8_t* row : picture.rows)
        for (int x = 0; x < picture.width; ++x)
            out.push_back(AsRrggbb(picture.palette[row[x]]));
    return out;
}

std::vector<std::uint32_t> PixelsOf(const surface::Image& image)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.push_back(AsRrggbb(image.pixel(x, y)));
    return out;
}

// Both readers see the picture's size, the resolution and exactly these pixels.
void ExpectReadsBack(const std::string& png, int width, int height, const std::vector<std::uint32_t>& pixels)
{
    ASSERT_FALSE(png.empty());
    for (const auto& [reader, decoded] : {std::pair{"Qt", ByQt(png)}, std::pair{"Pillow", ByPillow(png)}}) {
        SCOPED_TRACE(reader);
        EXPECT_EQ(decoded.width, width);
        EXPECT_EQ(decoded.height, height);
        EXPECT_NEAR(decoded.dpiX, 384, 0.1);
        EXPECT_NEAR(decoded.dpiY, 384, 0.1);
        EXPECT_TRUE(decoded.pixels == pixels) << "the pixels differ";
    }
}

// A picture of `colours` colours whose rows repeat in pairs and whose indices cross every byte
// boundary of the packed rows.
IndexedPicture Picture(int width, int height, int colours)
{
    IndexedPicture p{width, height, {}, {}};
    for (int c = 0; c < colours; ++c)
        p.palette.push_back(surface::Rgb(std::uint8_t(c * 37), std::uint8_t(255 - c), std::uint8_t(c * 11)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels.push_back(std::uint8_t((x * 7 + y / 2 * 3) % colours));
    return p;
}

TEST(Png, PalettePicturesReadBackWithTheFewestBitsAPixel)
{
    struct Case {
        int colours;
        int bits; // IHDR's bit depth
    };
    for (const Case c : {Case{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}, {17, 8}, {256, 8}})
        for (const int width : {1, 7, 9, 17, 64}) {
            SCOPED_TRACE(testing::Message() << c.colours << " colours, " << width << " wide");
            const IndexedPicture picture = Picture(width, 5, c.colours);
            const std::string png = label::PngOf(picture, kDotsPerMetre);
            ASSERT_GT(png.size(), 33u);
            // Signature, then IHDR: width, height, depth, colour type 3, no interlace.
            EXPECT_EQ(png.substr(0, 16), std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16));
            EXPECT_EQ(png.substr(16, 13), std::string("\0\0\0", 3) + char(width) + std::string("\0\0\0\x05", 4) +
                                              char(c.bits) + std::string("\x03\0\0\0", 4));
            ExpectReadsBack(png, width, 5, PixelsOf(picture));
        }
}

// Rows are coded a run of one index at a time, as the index and copies of at most 258 bytes:
// runs on each side of those lengths, runs that continue from one row into the next, and rows
// that repeat the row above between them must all read back.
TEST(Png, RunsOfEveryLengthAroundTheLongestCopyReadBack)
{
    for (const int colours : {2, 17}) {
        SCOPED_TRACE(testing::Message() << colours << " colours");
        const int width = 2700;
        IndexedPicture p{width, 0, {}, {}};
        for (int c = 0; c < colours; ++c)
            p.palette.push_back(surface::Rgb(std::uint8_t(c * 15), std::uint8_t(c * 3), std::uint8_t(255 - c)));
        const auto addRow = [&](std::initializer_list<int> runs) {
            std::uint8_t index = 0;
            std::size_t filled = 0;
            for (const int run : runs) {
                p.pixels.insert(p.pixels.end(), std::size_t(run), index);
                filled += std::size_t(run);
                index = std::uint8_t((index + 1) % colours);
            }
            p.pixels.insert(p.pixels.end(), std::size_t(width) - filled, index);
            ++p.height;
        };
        addRow({1, 2, 3, 4, 257, 258, 259, 260, 261, 262, 516, 517});
        addRow({1, 2, 3, 4, 257, 258, 259, 260, 261, 262, 516, 517}); // the same: filter Up
        addRow({2700});
        addRow({5, 1, 1, 1, 1, 3, 1033, 1055});
        addRow({2700});
        const std::string png = label::PngOf(p, kDotsPerMetre);
        ExpectReadsBack(png, width, p.height, PixelsOf(p));
    }
}

TEST(Png, RefusesWhatAPalettePngCannotHold)
{
    IndexedPicture tooMany = Picture(300, 1, 256);
    tooMany.palette.push_back(surface::kWhite);
    IndexedPicture outside = Picture(4, 2, 3);
    outside.pixels[5] = 3;
    IndexedPicture shortPixels = Picture(4, 2, 3);
    shortPixels.pixels.pop_back();
    for (const IndexedPicture& p : {IndexedPicture{}, tooMany, outside, shortPixels, IndexedPicture{2, 2, {}, {0, 0, 0, 0}}})
        EXPECT_EQ(label::PngOf(p, kDotsPerMetre), "");
}

// Labels with and without a caption, in each style, colour and place the window offers.
std::vector<std::pair<std::string, label::Label>> Labels()
{
    std::vector<std::pair<std::string, label::Label>> labels = {
        {"39 small", labeltest::Code39Label("CODE 39", 1)},
        {"39 large", labeltest::Code39Label("A$B-7", 3)},
    };
    struct Look {
        const char* name;
        int style;
        int position;
        std::int32_t colour;
        const char* caption;
    };
    for (const Look& look : {Look{"plain", 0, 1, 0, "LBL-100037"}, {"bold italic", 3, 1, 0x0000FF, "Hello 128"},
                             {"underline on top", 4, 2, 0x00AA00, "gjpqy ÄÉ"}, {"strike-out", 8, 1, 0, "x"},
                             {"no caption", 0, 1, 0, ""}}) {
        code128::BarcodeRequest r = fixtures::WindowRequest("LBL-100037", 2);
        r.FontStyle = look.style;
        r.CaptionPosition = look.position;
        r.CaptionColor = look.colour;
        r.Caption = look.caption;
        labels.emplace_back(look.name, symbols::LabelOf(code128::LayoutBarcode128(r)));
    }
    return labels;
}

TEST(PngLabel, QuickRasterIsThePaintedLabelAndReadsBackAs384Dpi)
{
    for (const auto& [name, l] : Labels()) {
        SCOPED_TRACE(name);
        label::detail::LabelRaster quick;
        ASSERT_TRUE(PngRaster(l, quick));
        const surface::Image painted = PaintedPngRaster(l);
        ASSERT_EQ(quick.picture.width, painted.width());
        ASSERT_EQ(quick.picture.height, painted.height());
        ASSERT_EQ(quick.picture.rows.size(), std::size_t(painted.height()));
        EXPECT_EQ(painted.width(), kPngScale * l.width);
        const std::vector<std::uint32_t> pixels = PixelsOf(painted);
        EXPECT_TRUE(PixelsOf(quick.picture) == pixels) << "the quick raster differs from the painted one";
        ExpectReadsBack(label::FileBytes(l, label::Format::Png), painted.width(), painted.height(), pixels);
    }
}

// A black-on-white label stays two colours, one bit a pixel, wherever a printer prints it:
// the caption's edges are put to black or white. Under 200 dpi, where a smoothed edge shows,
// they keep their shades. Either way the file reads back as the label painted.
TEST(PngLabel, TwoColourLabelsStayOneBitAtPrintResolutions)
{
    const label::Label source = labeltest::Code128Label("Hello 128", 2);
    for (const int dpi : {150, 203, 300, 384, 600}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        label::PrintOptions options;
        options.dpi = dpi;
        const label::Label l = label::Printed(source, options);
        const std::string png = label::FileBytes(l, label::Format::Png);
        ASSERT_GT(png.size(), 33u);
        const int depth = png[24];
        const std::size_t colours = (std::size_t(std::uint8_t(png[35])) << 8 | std::uint8_t(png[36])) / 3; // PLTE's length
        EXPECT_EQ(png.substr(37, 4), "PLTE");
        if (dpi < 200) {
            EXPECT_GT(colours, 2u);
        } else {
            EXPECT_EQ(depth, 1);
            EXPECT_EQ(colours, 2u);
        }
        const surface::Image painted = PaintedPngRaster(l);
        const std::vector<std::uint32_t> pixels = PixelsOf(painted);
        EXPECT_TRUE(ByQt(png).pixels == pixels);
    }
}

// Every kind of label PNG, as other programs read it: pngcheck finds every chunk and the image
// data sound, and Pillow and librsvg (the PNG drawn into an SVG at its own size) see exactly the
// label's pixels. One bit a pixel (black on white at 203, 300 and 384 dpi, turned), two (the
// window's red caption), and eight (the shades of a 150-dpi caption, a clear background).
TEST(PngLabel, EveryKindOfLabelPassesPngcheckAndReadsInPillowAndRsvg)
{
    const label::Label window = labeltest::Code128Label("LBL-100037", 2);
    struct Case {
        const char* name;
        label::Label label;
    };
    std::vector<Case> cases = {{"window, 384 dpi", window}, {"39", labeltest::Code39Label("CODE 39", 3)}};
    const auto printed = [&](const char* name, int dpi, int rotation, bool clear) {
        label::PrintOptions options;
        options.dpi = dpi;
        options.rotation = rotation;
        options.transparent = clear;
        cases.push_back({name, label::Printed(window, options)});
    };
    printed("203 dpi", 203, 0, false);
    printed("300 dpi turned", 300, 90, false);
    printed("384 dpi", 384, 0, false);
    printed("150 dpi", 150, 0, false);
    printed("150 dpi clear", 150, 0, true);
    testsupport::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string png = label::FileBytes(c.label, label::Format::Png);
        ASSERT_FALSE(png.empty());
        const std::string path = folder.file("label.png");
        labeltest::WriteFile(path, png);
        QByteArray said;
        EXPECT_EQ(labeltest::RunProgram("pngcheck", {"-q", QString::fromStdString(path)}, &said), 0) << said.toStdString();
        const surface::Image painted = PaintedPngRaster(c.label);
        const std::vector<std::uint32_t> pixels = PixelsOf(painted);
        const Decoded pillow = ByPillow(png);
        EXPECT_EQ(pillow.width, painted.width());
        // A clear label's colours are its opacities' business (ColoursAndTransparencyAsAsked).
        if (c.label.transparent)
            continue;
        EXPECT_TRUE(pillow.pixels == pixels) << "Pillow's pixels differ";
        const std::string svg = folder.file("png.svg");
        labeltest::WriteFile(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(painted.width()) +
                                      "' height='" + std::to_string(painted.height()) + "'><image href='label.png' width='" +
                                      std::to_string(painted.width()) + "' height='" + std::to_string(painted.height()) +
                                      "'/></svg>");
        const std::string out = folder.file("rsvg.png");
        ASSERT_EQ(labeltest::RunProgram("rsvg-convert", {"-o", QString::fromStdString(out), QString::fromStdString(svg)}), 0);
        const QImage drawn = labeltest::Loaded(out).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.width(), painted.width());
        ASSERT_EQ(drawn.height(), painted.height());
        std::vector<std::uint32_t> rsvg;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                rsvg.push_back(drawn.pixel(x, y) & 0xFFFFFF);
        EXPECT_TRUE(rsvg == pixels) << "rsvg's pixels differ";
    }
}

} // namespace
