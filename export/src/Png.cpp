#include "export/Png.h"

#include "Deflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace label {

namespace {

void PutBig32(std::string& out, std::uint32_t v)
{
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

// A chunk: length, type, data, then the CRC of type and data.
void PutChunk(std::string& out, const char (&type)[5], const std::string& data)
{
    PutBig32(out, std::uint32_t(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    const auto* crcd = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    PutBig32(out, std::uint32_t(::crc32(::crc32(0, nullptr, 0), crcd, uInt(out.size() - typeAt))));
}

int BitsFor(std::size_t colours)
{
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// Appends row `y` as IDAT's filtered scanline with filter None: the filter byte, then the
// indices packed to `bits` a pixel, leftmost pixel in the high bits. False when an index is
// outside the palette.
bool PutRow(const IndexedRows& picture, int y, int bits, std::string& lines)
{
    const std::size_t width = std::size_t(picture.width);
    const std::uint8_t* row = picture.rows[std::size_t(y)];
    const auto inPalette = [&] {
        std::uint8_t highest = 0;
        for (std::size_t x = 0; x < width; ++x)
            highest = std::max(highest, row[x]);
        return highest < picture.palette.size();
    };
    lines += char(0);
    if (bits == 8) {
        lines.append(reinterpret_cast<const char*>(row), width);
        return inPalette();
    }
    const std::size_t at = lines.size();
    lines.append((width * std::size_t(bits) + 7) / 8, '\0');
    char* out = lines.data() + at;
    // A byte at a time, its pixels shifted in from the left: a division per pixel cost more than
    // the rest of a 2D label's file.
    // Every index ORed together is at least the highest: below the palette's size, all are.
    const int perByte = 8 / bits;
    unsigned all = 0;
    std::size_t x = 0, byte = 0;
    if (bits == 1) {
        // Eight pixels of 0 or 1 at once: the multiply gathers byte i's low bit into bit 7 - i of
        // the top byte. Any other value shows in the OR and fails the check below.
        std::uint64_t wide = 0;
        for (; x + 8 <= width; x += 8, ++byte) {
            std::uint64_t eight;
            std::memcpy(&eight, row + x, 8);
            wide |= eight;
            out[byte] = char((eight * 0x8040201008040201ull) >> 56);
        }
        wide |= wide >> 32;
        wide |= wide >> 16;
        wide |= wide >> 8;
        all = unsigned(wide & 0xFF);
    }
    for (; x < width; ++byte) {
        unsigned packed = 0;
        int n = 0;
        for (; n < perByte && x < width; ++n, ++x) {
            packed = packed << bits | row[x];
            all |= row[x];
        }
        out[byte] = char(packed << (bits * (perByte - n)));
    }
    return all < picture.palette.size() || inPalette();
}

// The zlib stream of IDAT; false when the picture has an index outside its palette. Every row
// goes out with filter None: a label's rows are runs of few values that prediction would not
// shorten, and a row like the one above costs a copy from it. A row like the one above is packed
// once, for both.
bool Deflated(const IndexedRows& picture, int bits, std::string& out)
{
    const std::size_t width = std::size_t(picture.width);
    const std::size_t stride = (width * std::size_t(bits) + 7) / 8 + 1;
    thread_local std::string packed; // the rows unlike the row above, one after another
    thread_local std::vector<std::size_t> offsets;
    thread_local std::vector<const std::uint8_t*> rows;
    packed.clear();
    offsets.clear();
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.rows[std::size_t(y)];
        if (y > 0) {
            const std::uint8_t* above = picture.rows[std::size_t(y) - 1];
            if (row == above || std::memcmp(row, above, width) == 0) {
                offsets.push_back(offsets.back());
                continue;
            }
        }
        offsets.push_back(packed.size());
        if (!PutRow(picture, y, bits, packed))
            return false;
    }
    rows.clear();
    for (const std::size_t at : offsets)
        rows.push_back(reinterpret_cast<const std::uint8_t*>(packed.data()) + at);
    out.clear();
    detail::AppendZlibStream(rows, stride, out);
    return true;
}

} // namespace

std::string PngOf(const IndexedPicture& picture, std::uint32_t dotsPerMetre)
{
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
        return {};
    IndexedRows rows{picture.width, picture.height, picture.palette, {}, picture.alpha};
    for (int y = 0; y < picture.height; ++y)
        rows.rows.push_back(picture.pixels.data() + std::size_t(y) * std::size_t(picture.width));
    return PngOf(rows, dotsPerMetre);
}

std::string PngOf(const IndexedRows& picture, std::uint32_t dotsPerMetre)
{
    const std::size_t colours = picture.palette.size();
    // Indices outside the palette are caught as the rows are packed.
    if (picture.width <= 0 || picture.height <= 0 || colours == 0 || colours > 256 ||
        picture.rows.size() != std::size_t(picture.height) ||
        std::find(picture.rows.begin(), picture.rows.end(), nullptr) != picture.rows.end())
        return {};
    const int bits = BitsFor(colours);

    std::string header;
    PutBig32(header, std::uint32_t(picture.width));
    PutBig32(header, std::uint32_t(picture.height));
    header += char(bits);
    header += char(3); // colour type 3: palette indices
    header.append(3, '\0'); // deflate, the standard filters, no interlace

    std::string palette;
    for (const surface::Color c : picture.palette) {
        palette += char(surface::RedOf(c));
        palette += char(surface::GreenOf(c));
        palette += char(surface::BlueOf(c));
    }

    std::string resolution;
    PutBig32(resolution, dotsPerMetre);
    PutBig32(resolution, dotsPerMetre);
    resolution += char(1); // the unit is the metre

    thread_local std::string data; // its room is kept from picture to picture
    if (!Deflated(picture, bits, data))
        return {};

    std::string file("\x89PNG\r\n\x1A\n", 8);
    file.reserve(data.size() + palette.size() + 128);
    PutChunk(file, "IHDR", header);
    PutChunk(file, "PLTE", palette);
    // tRNS: an opacity for each palette entry up to the last one not opaque.
    std::string alpha(picture.alpha.begin(), picture.alpha.begin() + std::ptrdiff_t(std::min(picture.alpha.size(), colours)));
    while (!alpha.empty() && std::uint8_t(alpha.back()) == 0xFF)
        alpha.pop_back();
    if (!alpha.empty())
        PutChunk(file, "tRNS", alpha);
    PutChunk(file, "pHYs", resolution);
    PutChunk(file, "IDAT", data);
    PutChunk(file, "IEND", {});
    return file;
}

} // namespace label
