#pragma once

#include <string>
#include <string_view>

namespace cli {

// A message as it may reach a terminal: the texts, cells and names it quotes came from input and
// may hold anything, so control characters (C0, DEL, C1), the marks that turn text around (bidi
// embeddings, overrides and isolates) and bytes that are not UTF-8 are spelt as escapes (\x1B,
// \u202E) and a NUL never cuts it short. Everything else, Unicode included, stays as it is.
std::string Printable(std::string_view message);

} // namespace cli
