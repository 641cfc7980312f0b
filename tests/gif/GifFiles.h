#pragma once

#include "TempFolder.h"
#include "surface/Image.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace giftest {

// What a decoder makes of a one-image GIF file with a global colour table.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<surface::Color> palette; // 0x00BBGGRR
    bool transparent = false;
    int transparentIndex = -1;
    std::vector<std::uint8_t> indices; // top row first
};

// giflib's DGifSlurp.
Decoded DecodeWithGiflib(const std::string& path);
// Qt's GIF reader gives colours, not indices: 0xAARRGGBB per pixel, top row first, alpha 0 where
// the pixel is transparent.
struct DecodedColors {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
DecodedColors DecodeWithQt(const std::string& path);

std::vector<std::uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The 125-colour cube followed by black, as 768 bytes of red, green, blue.
std::vector<std::uint8_t> CubeTableBytes();
std::array<surface::Color, 256> CubeColors();

// 9-bit codes packed least significant bit first.
std::vector<std::uint8_t> PackCodes(const std::vector<int>& codes);

// A palette picture of the given indices (row by row) and the cube palette.
surface::Image IndexedPicture(int width, int height, const std::vector<std::uint8_t>& indices);
std::vector<std::uint8_t> RandomIndices(std::size_t count, unsigned seed);

using testsupport::TempFolder;

// Coding threads a save is tried with: alone, and bands met by two, three and more threads
// than there are bands.
constexpr std::array<int, 4> kThreadCounts = {1, 2, 3, 7};

} // namespace giftest
