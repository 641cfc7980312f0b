#pragma once

#include "code128/Special128.h"

namespace code128::detail {

// The caption font of `request`: size from the device's pixels per inch on the axis the
// orientation puts it on (the same on both), style bits, escapement and face name.
surface::DeviceContext::LogFont CaptionFont(const BarcodeRequest& request);

// The character extra that spreads a text of `characters` characters over `boxWidth` pixels:
// the box width per character less the font's average width, worked in 16 bits.
int JustifiedExtra(int boxWidth, int characters, int aveCharWidth);

} // namespace code128::detail
