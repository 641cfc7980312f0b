#include "export/Png.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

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

// Rows as the filtered scanlines IDAT carries, into `lines`: each packed to `bits` a pixel,
// leftmost pixel in the high bits. A row equal to the one above goes out with filter Up, which
// turns it into zeros; every other row with filter None, since a label's rows are runs of one
// index that prediction would not shorten.
void Scanlines(const IndexedPicture& picture, int bits, std::string& lines)
{
    const std::size_t width = std::size_t(picture.width);
    const std::size_t rowBytes = (width * std::size_t(bits) + 7) / 8;
    lines.clear();
    lines.reserve((rowBytes + 1) * std::size_t(picture.height));
    const std::uint8_t* above = nullptr;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.pixels.data() + std::size_t(y) * width;
        if (above && std::memcmp(row, above, width) == 0) {
            lines += char(2); // Up: every byte is its upper neighbour's, so zero
            lines.append(rowBytes, '\0');
            continue;
        }
        lines += char(0); // None
        if (bits == 8) {
            lines.append(reinterpret_cast<const char*>(row), width);
        } else {
            const std::size_t at = lines.size();
            lines.append(rowBytes, '\0');
            char* out = lines.data() + at;
            const int perByte = 8 / bits;
            for (std::size_t x = 0; x < width; ++x)
                out[x / std::size_t(perByte)] |= char(row[x] << (8 - bits * (1 + int(x % std::size_t(perByte)))));
        }
        above = row;
    }
}

// The zlib stream of IDAT. Run-length matching finds what a label holds (runs of one index and
// whole rows of zeros) at a fraction of the cost of a full search, for a file hardly larger;
// it looks back one byte only, so the smallest window and hash table do.
bool Deflated(const std::string& raw, std::string& out)
{
    z_stream z{};
    if (::deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 9, 1, Z_RLE) != Z_OK)
        return false;
    out.resize(::deflateBound(&z, uLong(raw.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = ::deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    ::deflateEnd(&z);
    return result == Z_STREAM_END;
}

} // namespace

std::string PngOf(const IndexedPicture& picture, std::uint32_t dotsPerMetre)
{
    const std::size_t colours = picture.palette.size();
    if (picture.width <= 0 || picture.height <= 0 || colours == 0 || colours > 256 ||
        picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height) ||
        std::any_of(picture.pixels.begin(), picture.pixels.end(), [&](std::uint8_t i) { return i >= colours; }))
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

    // Kept from label to label on each thread: a label's scanlines are a few hundred kilobytes.
    thread_local std::string lines;
    Scanlines(picture, bits, lines);
    std::string data;
    if (!Deflated(lines, data))
        return {};

    std::string file("\x89PNG\r\n\x1A\n", 8);
    PutChunk(file, "IHDR", header);
    PutChunk(file, "PLTE", palette);
    PutChunk(file, "pHYs", resolution);
    PutChunk(file, "IDAT", data);
    PutChunk(file, "IEND", {});
    return file;
}

} // namespace label
