#pragma once

#include "surface/DeviceContext.h"
#include "surface/Text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace code128 {

// One Code 128 drawing request. Field order is fixed; texts are UTF-8, sizes in device pixels,
// colours 0x00BBGGRR.
struct BarcodeRequest {
    std::string Text;
    std::string Spare1;
    std::string Spare2;
    std::string Caption;
    std::string FontName;
    std::int32_t Symbology = 0;
    std::int32_t CaptionAlignment = 0; // 1 LEFT, 2 CENTER, 3 RIGHT, 4 JUSTIFY
    std::int32_t CaptionPosition = 0;  // 1 BOTTOM, 2 TOP
    std::int32_t FontSize = 0;
    std::int32_t FontStyle = 0;        // bits: 1 bold, 2 italic, 4 underline, 8 strike-out
    std::int32_t BarHeight = 0;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t ModuleWidth = 0;
    std::int32_t CaptionGap = 0;
    std::int32_t Spare3 = 0;
    std::int32_t Spare4 = 0;
    std::int32_t RenderedWidth = 0;
    std::int32_t RenderedHeight = 0;
    std::int32_t Orientation = 0;
    std::int32_t BarColor = 0;
    std::int32_t BackColor = 0;
    std::int32_t CaptionColor = 0;
    std::int32_t AddChecksum = 0;

    bool operator==(const BarcodeRequest&) const = default;
};

constexpr std::int32_t kSymbologyCode128 = 16;

// Error numbers returned by DrawBarcode128.
enum BarcodeError : std::int32_t {
    kErrInvalidDeviceContext = 54540,
    kErrInvalidWidth = 54541,
    kErrInvalidHeight = 54542,
    kErrUnknownSymbology = 54543,
    kErrFont = 54544,
    kErrOutOfMemory = 54545,
    kErrCaptionAlignment = 54546,
    kErrCaptionPosition = 54547,
    kErrIllegalCharacter = 54548,
};

// Checks the request, then draws it into the device context; 0 or an error number. A rejected
// request draws nothing and leaves `request` as it was; a drawn one comes back with
// RenderedWidth and RenderedHeight set.
std::int32_t DrawBarcode128(BarcodeRequest& request, surface::DeviceContext& hDc);
// The same with the request's Text as the value it was decoded into where it entered.
std::int32_t DrawBarcode128(BarcodeRequest& request, const surface::Text& text, surface::DeviceContext& hDc);

// The message for an error number, or the empty string.
std::string BarcodeErrorText(std::int32_t code);

// Where the character check stops: the index of the text's first character that has no
// Code 128 set B meaning here (the one a 54548 is about), or nothing.
std::optional<std::size_t> FirstIllegalCharacter(const surface::Text& text);

} // namespace code128
