#pragma once

#include "code128/Special128.h"

namespace code128::detail {

// The first failing field check, in the order callers rely on, or 0.
std::int32_t CheckFields128(const BarcodeRequest& request);

// 0 when every character of the text has a Code 128 set B meaning here, else 54548.
std::int32_t CheckText128(std::string_view text);

// The largest face name the font description holds, without its terminating zero.
constexpr int kMaxFontNameLength = surface::DeviceContext::LF_FACESIZE - 1;

} // namespace code128::detail
