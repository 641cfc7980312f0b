#pragma once

#include "code128/Special128.h"
#include "surface/Text.h"

namespace code128::detail {

// The first failing field check, in the order callers rely on, or 0. `text` is the request's
// Text, decoded once by the caller.
std::int32_t CheckFields128(const BarcodeRequest& request, const surface::Text& text);
std::int32_t CheckFields128(const BarcodeRequest& request);

// 0 when every character of the text has a Code 128 set B meaning here, else 54548.
std::int32_t CheckText128(const surface::Text& text);
std::int32_t CheckText128(std::string_view text);

// The largest face name the font description holds, without its terminating zero.
constexpr int kMaxFontNameLength = surface::DeviceContext::LF_FACESIZE - 1;

// Positions, sizes and the symbol's width stay within this many pixels, far beyond any picture,
// so no sum the measuring and drawing passes make can overflow 32 bits. Requests past it are
// refused with the error of the field that is too large.
constexpr std::int32_t kMaxExtent = 1 << 24;
// 21845-pixel characters; larger fonts are refused as fonts that cannot be created.
constexpr std::int32_t kMaxFontSize = 1 << 14;

} // namespace code128::detail
