#include "FileLayout.h"

#include <array>

namespace gif::detail {

namespace {

void PutWord(surface::ByteSink& out, std::uint16_t v)
{
    out.put(std::uint8_t(v & 0xFF));
    out.put(std::uint8_t(v >> 8));
}

} // namespace

void WriteHeader(const FileHeader& header, const std::array<surface::Color, 256>& palette, surface::ByteSink& out)
{
    out.write(header.transparent ? "GIF89a" : "GIF87a", 6);

    // Logical screen: global colour table present, 8 bits of colour resolution, not sorted,
    // 2^(7+1) entries; background index 0, no aspect ratio.
    PutWord(out, header.width);
    PutWord(out, header.height);
    out.put(0xF7);
    out.put(0x00);
    out.put(0x00);

    std::array<std::uint8_t, 768> table{};
    for (std::size_t i = 0; i < 256; ++i) {
        table[3 * i] = surface::RedOf(palette[i]);
        table[3 * i + 1] = surface::GreenOf(palette[i]);
        table[3 * i + 2] = surface::BlueOf(palette[i]);
    }
    out.write(table.data(), table.size());

    if (header.transparent) {
        // 0x21 opens an extension, 0xF9 marks graphic control: 4 bytes of flags (disposal 2,
        // restore to background; transparent colour present), no delay, the transparent index,
        // then the block terminator.
        const std::array<std::uint8_t, 8> control = {
            0x21, 0xF9, 0x04, 0x09, 0x00, 0x00, header.transparentIndex, 0x00};
        out.write(control.data(), control.size());
    }

    // Image at 0, 0 covering the screen; no local colour table, not interlaced.
    out.put(0x2C);
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, header.width);
    PutWord(out, header.height);
    out.put(0x07);
    out.put(8); // LZW minimum code size: 8-bit pixels, so the codes start at 9 bits
}

void WriteTrailer(surface::ByteSink& out)
{
    out.put(0x00); // end of the image data
    out.put(0x3B);
}

} // namespace gif::detail
