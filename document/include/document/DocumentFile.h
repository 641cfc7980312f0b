#pragma once

#include "document/Document.h"

#include <optional>
#include <string>
#include <string_view>

// A label document's file: JSON,
//   {"format": "barcode-label/1", "size": {"width": 50, "height": "1.5in", "radius": 2},
//    "objects": [{"type": "barcode", "x": 2, "y": 2, "width": 46, "height": 20, ...}, ...]}
// lengths as numbers of millimetres or strings with a unit (38.1mm, 3.81cm, 1.5in, 12pt, 13mil).
namespace document {

inline constexpr const char* kFormat = "barcode-label/1";
// A document is a few kilobytes; this keeps a wrong file (an image, a log) from being read whole.
inline constexpr std::size_t kMaxDocumentBytes = 16 * 1024 * 1024;

// The document in `json`; nothing when it is not a valid one, and `error` then says
// "FILE: path.to.field: what is wrong" (objects counted from 0), FILE being `fileName` as given.
// Every key must be known; nothing is taken silently for a default. `folder` is where the
// document's images are looked for.
std::optional<Document> ReadDocument(std::string_view json, const std::string& fileName, std::string& error,
                                     const std::string& folder = ".");

// The same from a file; the images are then looked for beside it.
std::optional<Document> LoadDocument(const std::string& path, std::string& error);

// The document as its file's text: what ReadDocument reads back as the same value. Lengths keep
// their units, and keys at their defaults are left out.
std::string WriteDocument(const Document& document);

// A length or colour in the file's form, and back: "38.1mm" or 38.1, "#1A2B3C" or a name.
std::optional<Length> ParseLength(std::string_view text);
std::string LengthText(const Length& length);
// A number as the file writes it: the shortest form that reads back as the same number.
std::string NumberText(double value);
std::optional<surface::Color> ParseColour(std::string_view text);
std::string ColourText(surface::Color colour);

} // namespace document
