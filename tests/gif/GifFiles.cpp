/*
 * Reads GIF files back through two decoders, and builds the palette, packed codes and pictures
 * that saved files are compared with. A decoder that cannot read a file records a non-fatal test
 * failure and returns a result whose sizes are still zero, so callers check the sizes before
 * walking the pixels. CubeColors is the one source of the cube palette: CubeTableBytes serialises
 * it and IndexedPicture draws with it, which keeps expected bytes and pictures in step.
 */
#include "GifFiles.h"

#include <QImage>
#include <QImageReader>
#include <QString>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace giftest {

Decoded DecodeWithGiflib(const std::string& path)
{
    Decoded d;
    int error = 0;
    GifFileType* file = DGifOpenFileName(path.c_str(), &error);
    if (file == nullptr) {
        ADD_FAILURE() << "giflib cannot open " << path << ": " << GifErrorString(error);
        return d;
    }
    if (DGifSlurp(file) != GIF_OK || file->ImageCount != 1 || file->SColorMap == nullptr) {
        // The error code is read before the close, which frees the file structure.
        ADD_FAILURE() << "giflib cannot read " << path << ": " << GifErrorString(file->Error);
        DGifCloseFile(file, &error);
        return d;
    }
    d.width = file->SWidth;
    d.height = file->SHeight;
    for (int i = 0; i < file->SColorMap->ColorCount; ++i) {
        const GifColorType c = file->SColorMap->Colors[i];
        d.palette.push_back(surface::Rgb(c.Red, c.Green, c.Blue));
    }
    GraphicsControlBlock gcb{};
    // Without a graphics control block this call fails, and the defaults of false and -1 stand for
    // a file with no transparency.
    if (DGifSavedExtensionToGCB(file, 0, &gcb) == GIF_OK) {
        d.transparent = gcb.TransparentColor != NO_TRANSPARENT_COLOR;
        d.transparentIndex = gcb.TransparentColor;
    }
    const SavedImage& image = file->SavedImages[0];
    EXPECT_EQ(image.ImageDesc.Width, d.width);
    EXPECT_EQ(image.ImageDesc.Height, d.height);
    EXPECT_FALSE(image.ImageDesc.Interlace);
    // Copied before the close below, which frees the raster.
    d.indices.assign(image.RasterBits,
                     image.RasterBits + std::size_t(d.width) * std::size_t(d.height));
    DGifCloseFile(file, &error);
    return d;
}

DecodedColors DecodeWithQt(const std::string& path)
{
    DecodedColors d;
    QImageReader reader(QString::fromStdString(path), "gif");
    const QImage read = reader.read();
    if (read.isNull()) {
        ADD_FAILURE() << "Qt cannot read " << path << ": " << reader.errorString().toStdString();
        return d;
    }
    // The cast of each scan line to QRgb needs 32-bit pixels, whatever format the reader chose.
    const QImage image = read.convertToFormat(QImage::Format_ARGB32);
    d.width = image.width();
    d.height = image.height();
    for (int y = 0; y < d.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        d.pixels.insert(d.pixels.end(), row, row + d.width);
    }
    return d;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators keep whitespace bytes; a file that cannot be opened gives an empty
    // vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::array<surface::Color, 256> CubeColors()
{
    const std::uint8_t levels[5] = {0, 64, 128, 192, 255};
    // Zero-filled, so entries 125 to 255 stay black once the loops have set the cube.
    std::array<surface::Color, 256> colors{};
    std::size_t k = 0;
    // Red varies fastest, so an entry is r + 5g + 25b: white is 4 + 20 + 100 = 124.
    for (int b = 0; b < 5; ++b)
        for (int g = 0; g < 5; ++g)
            for (int r = 0; r < 5; ++r)
                colors[k++] = surface::Rgb(levels[r], levels[g], levels[b]);
    return colors;
}

std::vector<std::uint8_t> CubeTableBytes()
{
    std::vector<std::uint8_t> bytes;
    for (const surface::Color c : CubeColors()) {
        bytes.push_back(surface::RedOf(c));
        bytes.push_back(surface::GreenOf(c));
        bytes.push_back(surface::BlueOf(c));
    }
    return bytes;
}

std::vector<std::uint8_t> PackCodes(const std::vector<int>& codes)
{
    std::vector<std::uint8_t> bytes;
    int bit = 0;
    for (const int code : codes) {
        // The bit position runs on across codes. For 256, 124, 257 the 27 bits give 00 F9 04 04:
        // the top bit of 256 lands in bit 0 of the second byte, 124 fills that byte's bits 3 to 7,
        // and the unused high bits of the last byte stay zero.
        for (int b = 0; b < 9; ++b, ++bit) {
            if (bit % 8 == 0)
                bytes.push_back(0);
            if ((code >> b) & 1)
                bytes.back() = std::uint8_t(bytes.back() | (1 << (bit % 8)));
        }
    }
    return bytes;
}

// The indices must hold at least width * height entries.
surface::Image IndexedPicture(int width, int height, const std::vector<std::uint8_t>& indices)
{
    surface::Image image = surface::Image::indexed(width, height, CubeColors());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setIndex(x, y, indices[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
    return image;
}

std::vector<std::uint8_t> RandomIndices(std::size_t count, unsigned seed)
{
    // The standard fixes this generator's sequence, and masking its output avoids library-specific
    // distributions, so a seed gives the same picture everywhere.
    std::mt19937 random(seed);
    std::vector<std::uint8_t> v(count);
    for (auto& i : v)
        i = std::uint8_t(random() & 0xFF);
    return v;
}

} // namespace giftest
