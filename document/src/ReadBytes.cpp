#include "ReadBytes.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace document::detail {

int ReadBytes(const std::string& path, std::size_t limit, std::string& bytes)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return EISDIR;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return errno != 0 ? errno : EIO;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, std::size_t(in.gcount()));
        if (bytes.size() > limit)
            return EFBIG;
    }
    if (in.bad())
        return errno != 0 ? errno : EIO;
    return 0;
}

} // namespace document::detail
