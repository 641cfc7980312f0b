#pragma once

#include "Settings.h"

#include <string>
#include <variant>

namespace cli {

// Why a text gives no label: the engine's message.
struct LabelError {
    std::string message;
};

// The bytes of the print-ready label file (png, svg or pdf) for a text that has passed the
// symbology's character check. Safe to call from several threads at once.
std::variant<std::string, LabelError> MakeLabelFile(const Settings& settings, const std::string& text);

} // namespace cli
