#pragma once

#include "code128/Layout.h"
#include "code39/Layout.h"
#include "export/Label.h"

// Each symbology's layout as the neutral label the painters draw.
namespace symbols {

// The least quiet zone left and right of the bars, in modules.
inline constexpr int kQuietZoneModules = 10;

// The symbol and caption of a layout, moved onto a white label with at least
// kQuietZoneModules modules free left and right of the bars.
label::Label LabelOf(const code128::Layout& layout);
label::Label LabelOf(const code39::Layout& layout);

} // namespace symbols
