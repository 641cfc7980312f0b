#pragma once

#include <cstddef>
#include <string>

namespace document::detail {

// A whole file of at most `limit` bytes into `bytes`: 0, or why not as an errno (EISDIR for a
// folder, ENODEV for a device or socket, EFBIG for a file past the limit, read no further). A
// FIFO is read as its writer gives it, and as empty when it has none.
int ReadBytes(const std::string& path, std::size_t limit, std::string& bytes);

} // namespace document::detail
