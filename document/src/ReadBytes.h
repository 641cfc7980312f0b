#pragma once

#include <cstddef>
#include <string>

namespace document::detail {

// A whole file of at most `limit` bytes into `bytes`: 0, or why not as an errno (EISDIR for a
// folder, EFBIG for a file past the limit, read no further).
int ReadBytes(const std::string& path, std::size_t limit, std::string& bytes);

} // namespace document::detail
