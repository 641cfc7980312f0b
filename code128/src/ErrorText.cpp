/*
 * Turns a barcode error code into its fixed English message through a single switch, with no state
 * kept between calls.
 */
#include "code128/Special128.h"

namespace code128 {

std::string BarcodeErrorText(std::int32_t code)
{
    switch (code) {
    // The number in brackets is part of the literal, not formatted from `code`, so changing a
    // constant's value would leave the text unchanged.
    case kErrInvalidDeviceContext: return "Error(54540):Invalid Device Context specified.";
    case kErrInvalidWidth: return "Error(54541):Invalid Width specified.";
    case kErrInvalidHeight: return "Error(54542):Invalid Height specified.";
    case kErrUnknownSymbology: return "Error(54543):Unknown Symbology encountered.";
    case kErrFont: return "Error(54544):An Error occured while creating Font.";
    case kErrOutOfMemory: return "Error(54545):Out Of Memory.";
    case kErrCaptionAlignment: return "Error(54546):Invalid Caption alignment specified";
    case kErrCaptionPosition: return "Error(54547):Invalid Caption display position specified.";
    case kErrIllegalCharacter: return "Error(54548):Illegal character for this symbology specified.";
    // Zero and unlisted codes alike give an empty string.
    default: return {};
    }
}

} // namespace code128
