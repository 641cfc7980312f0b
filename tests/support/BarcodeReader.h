#pragma once

#include "surface/Image.h"

#include <optional>
#include <string>

namespace testsupport {

enum class Symbology { Code128, Code39, DataMatrix };

// Reads the one symbol in `image` with ZXing-cpp, after surrounding the image with `margin`
// white pixels on every side (the quiet zone a label would give it). The decoded bytes, or
// nothing when the reader finds no symbol. `identifier`, when given, gets the symbology
// identifier the reader reports ("]C1" for a Code 128 with FNC1 in first position).
std::optional<std::string> ReadSymbol(const surface::Image& image, Symbology symbology, int margin,
                                      std::string* identifier = nullptr);

// What a reader finds in a symbol of any symbology: its text (UTF-8; the main symbol's digits,
// a space and an EAN/UPC add-on's), the symbology identifier ("]Q1", "]d2", "]E0"...) and
// ZXing's name of the symbology ("EAN-13", "QRCode"...).
struct Decoded {
    std::string text;
    std::string identifier;
    std::string format;
    std::string errorCorrection; // as the reader reports it: "H" for a QR Code's highest level
};
std::optional<Decoded> ReadAnySymbol(const surface::Image& image, int margin);

// The part of `image` inside [left, right) x [top, bottom), as a new image.
surface::Image Crop(const surface::Image& image, int left, int top, int right, int bottom);

} // namespace testsupport
