#include "export/Png.h"

#include "RunDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>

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

// Appends the raw deflate blocks of `size` bytes ending on a byte boundary and not final, so
// that streams made apart can be joined one after another.
bool DeflateApart(z_stream& z, const char* data, std::size_t size, std::string& out)
{
    if (::deflateReset(&z) != Z_OK)
        return false;
    const std::size_t at = out.size();
    out.resize(at + ::deflateBound(&z, uLong(size)) + 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = uInt(size);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + at);
    z.avail_out = uInt(out.size() - at);
    const int result = ::deflate(&z, Z_SYNC_FLUSH);
    out.resize(out.size() - z.avail_out);
    return result == Z_OK && z.avail_in == 0 && z.avail_out > 0;
}

// One deflate coder a thread, set up once: its tables are a few hundred kilobytes.
class Coder {
public:
    Coder() { ok_ = ::deflateInit2(&z_, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Coder() { ::deflateEnd(&z_); }
    Coder(const Coder&) = delete;
    Coder& operator=(const Coder&) = delete;
    z_stream* get() { return ok_ ? &z_ : nullptr; }

private:
    z_stream z_{};
    bool ok_ = false;
};

// A run of rows that repeat the row above is, after filter Up, the filter byte and zeros, row
// after row; most of a label is such runs, of a few lengths in a whole batch. Each is
// compressed once a thread and its blocks reused.
struct UpRun {
    std::string blocks;
    uLong adler = 0;
    std::size_t size = 0;
};
const UpRun* UpRunOf(z_stream& z, std::size_t stride, std::size_t rows)
{
    thread_local std::map<std::pair<std::size_t, std::size_t>, UpRun> runs;
    const std::pair key{stride, rows};
    if (const auto found = runs.find(key); found != runs.end())
        return &found->second;
    if (runs.size() >= 256)
        runs.clear();
    std::string lines(stride * rows, '\0');
    for (std::size_t r = 0; r < rows; ++r)
        lines[r * stride] = 2;
    UpRun run;
    if (!DeflateApart(z, lines.data(), lines.size(), run.blocks))
        return nullptr;
    run.adler = ::adler32(1, reinterpret_cast<const Bytef*>(lines.data()), uInt(lines.size()));
    run.size = lines.size();
    return &runs.emplace(key, std::move(run)).first->second;
}

// The zlib stream of IDAT; false when the picture has an index outside its palette. A row equal
// to the one above goes out with filter Up, which turns it into zeros; every other row with
// filter None, since a label's rows are runs of one index that prediction would not shorten.
// Stretches of None rows are coded a run at a time as they come, each run of Up rows comes from
// the cache, and the pieces are joined into one stream whose check value covers every byte.
bool Deflated(const IndexedRows& picture, int bits, std::string& out)
{
    thread_local Coder coder;
    z_stream* z = coder.get();
    if (!z)
        return false;
    const std::size_t width = std::size_t(picture.width);
    const std::size_t stride = (width * std::size_t(bits) + 7) / 8 + 1;
    const auto sameAsAbove = [&](int y) {
        if (y == 0)
            return false;
        const std::uint8_t* row = picture.rows[std::size_t(y)];
        const std::uint8_t* above = picture.rows[std::size_t(y) - 1];
        return row == above || std::memcmp(row, above, width) == 0;
    };
    thread_local std::string lines; // a stretch of None rows
    out.assign("\x78\x01", 2); // deflate with a 32 KiB window; header check bits
    uLong adler = ::adler32(0, nullptr, 0);
    for (int first = 0; first < picture.height;) {
        const bool up = sameAsAbove(first);
        int end = first + 1;
        while (end < picture.height && sameAsAbove(end) == up)
            ++end;
        if (up) {
            const UpRun* run = UpRunOf(*z, stride, std::size_t(end - first));
            if (!run)
                return false;
            out += run->blocks;
            adler = ::adler32_combine(adler, run->adler, z_off_t(run->size));
        } else {
            lines.clear();
            for (int y = first; y < end; ++y)
                if (!PutRow(picture, y, bits, lines))
                    return false;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(lines.data());
            adler = detail::AppendRunBlock(bytes, lines.size(), std::uint32_t(adler), out);
        }
        first = end;
    }
    out.append("\x03\x00", 2); // an empty final block of fixed codes ends the stream
    PutBig32(out, std::uint32_t(adler));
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
