#pragma once

#include "document/Scene.h"
#include "symbols/Symbologies.h"

#include <cmath>
#include <string>
#include <variant>

// The items of a scene, one kind of object each.
namespace document::detail {

constexpr double kMmPerInch = 25.4;

// Millimetres in a resolution's dots, and back.
inline int DotsOf(double mm, int dpi) { return int(std::lround(mm / kMmPerInch * dpi)); }
inline double MmOf(int dots, int dpi) { return dots * kMmPerInch / dpi; }
// "41.3 mm", as messages give lengths.
std::string MmText(double mm, int decimals = 1);

// Whether the symbology's data is GS1 element strings: (01)... with their check digits.
bool TakesElementStrings(const symbols::SymbologyName& symbology);

// A barcode object's symbol, `data` and `caption` its filled texts; its module and warnings go
// into `result`. With `ownHeight` a symbol without a bar height keeps its symbology's instead of
// filling the box.
std::variant<label::SymbolItem, Problem> SymbolItemOf(const Barcode& barcode, const label::Place& box, int rotate,
                                                     const std::string& data, const std::string* caption,
                                                     const RenderOptions& options, ObjectResult& result,
                                                     bool ownHeight = false);

// A text object's lines, `text` its filled text.
std::variant<label::TextItem, Problem> TextItemOf(const Text& object, const label::Place& box, int rotate,
                                                 const std::string& text, int dpi);

} // namespace document::detail
