// How a picture becomes palette indices and which entry becomes transparent, as a decoder sees
// them in the saved file.
#include "GifFiles.h"
#include "gif/GIF.h"

#include <gtest/gtest.h>

namespace {

giftest::Decoded SaveAndRead(const surface::Image& picture, surface::Color transColor)
{
    giftest::TempFolder folder;
    const std::string path = folder.file("capture.gif");
    gif::GIF writer;
    EXPECT_TRUE(writer.SaveGIF(picture, path, nullptr, true, transColor))
        << writer.lastError().description;
    return giftest::DecodeWithGiflib(path);
}

TEST(GifCapture, RgbPixelsTakeTheNearestCubeLevelPerChannel)
{
    struct Case {
        surface::Color color;
        int index;
    };
    const std::vector<Case> cases = {
        {surface::kBlack, 0},
        {surface::kWhite, 124},
        {0xE0E0E0, 124},                     // 224 is nearer 255 than 192
        {0xDFDFDF, 3 + 15 + 75},             // 223 is nearer 192
        {surface::Rgb(32, 32, 32), 0},       // halfway between 0 and 64: the darker level
        {surface::Rgb(33, 0, 0), 1},
        {surface::Rgb(0, 96, 0), 5},
        {surface::Rgb(0, 0, 97), 50},
        {surface::Rgb(255, 0, 0), 4},        // the caption's red
        {surface::Rgb(200, 100, 10), 3 + 10}, // 200 -> 192, 100 -> 128, 10 -> 0
    };
    surface::Image picture(int(cases.size()), 1, surface::kBlack);
    for (std::size_t i = 0; i < cases.size(); ++i)
        picture.setPixel(int(i), 0, cases[i].color);

    const giftest::Decoded d = SaveAndRead(picture, surface::kBlack);
    ASSERT_EQ(d.indices.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << std::hex << cases[i].color);
        EXPECT_EQ(int(d.indices[i]), cases[i].index);
    }
    // Entries past the cube are black.
    for (std::size_t i = 125; i < 256; ++i)
        EXPECT_EQ(d.palette[i], surface::kBlack) << i;
}

TEST(GifCapture, TransparentIndexOfAnRgbPicture)
{
    struct Case {
        surface::Color transColor;
        int index;
    };
    // Exact cube colours find their entry, black the first of all the black ones; the grey of
    // a cleared Code 128 preview is no cube colour and takes the entry its pixels became, so the
    // bars stay black.
    for (const Case c : {Case{surface::kWhite, 124}, Case{surface::kBlack, 0},
                         Case{0xE0E0E0, 124}, Case{surface::Rgb(60, 130, 250), 1 + 10 + 100}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.transColor);
        surface::Image picture(3, 1, 0xE0E0E0);
        picture.setPixel(1, 0, surface::kBlack);
        const giftest::Decoded d = SaveAndRead(picture, c.transColor);
        EXPECT_TRUE(d.transparent);
        EXPECT_EQ(d.transparentIndex, c.index);
        EXPECT_EQ(d.indices, (std::vector<std::uint8_t>{124, 0, 124}));
    }
}

TEST(GifCapture, PalettePictureKeepsItsPaletteAndIndices)
{
    std::array<surface::Color, 256> palette{};
    for (std::size_t i = 0; i < 256; ++i)
        palette[i] = surface::Rgb(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7));
    palette[200] = palette[10]; // a repeated colour: the first entry is the transparent one
    surface::Image picture = surface::Image::indexed(4, 2, palette);
    const std::vector<std::uint8_t> indices = {200, 10, 255, 0, 1, 2, 3, 128};
    for (int i = 0; i < 8; ++i)
        picture.setIndex(i % 4, i / 4, indices[std::size_t(i)]);

    struct Case {
        surface::Color transColor;
        int index;
    };
    // Off the palette, the nearest entry by squared RGB distance.
    const surface::Color nearFifty = palette[50] + 0x010101;
    for (const Case c : {Case{palette[10], 10}, Case{palette[255], 255}, Case{nearFifty, 50}}) {
        SCOPED_TRACE(c.index);
        const giftest::Decoded d = SaveAndRead(picture, c.transColor);
        EXPECT_EQ(d.indices, indices);
        EXPECT_EQ(d.palette, std::vector<surface::Color>(palette.begin(), palette.end()));
        EXPECT_EQ(d.transparentIndex, c.index);
    }
}

} // namespace
