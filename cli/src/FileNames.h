#pragma once

#include "surface/Text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// "--name number": the line number zero-padded to `width` digits (at least five, the width of
// the batch's last line number, so the names sort in line order), then "." and the extension:
// line 7 gives "00007.png".
std::string NumberedName(int lineNumber, std::string_view extension, int width = 5);

// The digits of the batch's last line number, at least five.
int NumberWidth(int lastLineNumber);

// "--name text": a file name made from a well-formed UTF-8 text, then "." and the extension.
// Path separators, control characters and the characters a Windows share or a FAT volume refuses
// (* ? < > | : " \) become '_', as do dots that open the name (so it is never "." or "..", nor
// hidden) and an opening '-' (never read as an option); a name Windows keeps for a device (CON,
// NUL, AUX, PRN, COM1, LPT1...) gets '_' for its first character. The text is cut at a character boundary so that the whole
// name takes at most `maxNameBytes` bytes. The result is never empty and never leaves the folder
// it is created in.
std::string TextName(const surface::Text& text, std::string_view extension, std::size_t maxNameBytes = 255);
std::string TextName(std::string_view text, std::string_view extension, std::size_t maxNameBytes = 255);

} // namespace cli
