#pragma once

#include "Capture.h"
#include "surface/ByteSink.h"

#include <array>
#include <cstdint>
#include <functional>

namespace gif::detail {

// What goes before the image data of the file.
struct FileHeader {
    bool transparent = false; // GIF89a with a graphic control extension, else GIF87a
    std::uint8_t transparentIndex = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};

// Header, logical screen descriptor, the 256-entry global colour table, the graphic control
// extension when transparent, the image descriptor and the LZW minimum code size.
void WriteHeader(const FileHeader& header, const std::array<surface::Color, 256>& palette, surface::ByteSink& out);

// Block terminator and trailer.
void WriteTrailer(surface::ByteSink& out);

} // namespace gif::detail
