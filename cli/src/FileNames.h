#pragma once

#include "surface/Text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// "--name number": the line number zero-padded to at least five digits, then "." and the
// extension: line 7 gives "00007.png".
std::string NumberedName(int lineNumber, std::string_view extension);

// "--name text": a file name made from a well-formed UTF-8 text, then "." and the extension.
// Path separators and control characters become '_', as do dots that open the name (so it is
// never "." or "..", nor hidden), and the text is cut at a character boundary so that the whole
// name takes at most `maxNameBytes` bytes. The result is never empty and never leaves the folder
// it is created in.
std::string TextName(const surface::Text& text, std::string_view extension, std::size_t maxNameBytes = 255);
std::string TextName(std::string_view text, std::string_view extension, std::size_t maxNameBytes = 255);

} // namespace cli
