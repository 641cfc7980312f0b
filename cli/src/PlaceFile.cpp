#include "PlaceFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

std::string HiddenNameBeside(const std::string& target)
{
    static std::atomic<unsigned> serial{0};
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    return folder + ".barcodegen-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp";
}

preview::SaveFailure ErrnoFailure(int number) { return {number, std::strerror(number)}; }

// Moves `from` to `to` unless `to` exists, atomically. File systems without the no-replace
// rename get a hard link, which fails on an existing name just the same.
std::optional<preview::SaveFailure> MoveIfAbsent(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return std::nullopt;
    if (errno != EINVAL && errno != ENOSYS)
        return ErrnoFailure(errno);
    if (::link(from.c_str(), to.c_str()) != 0)
        return ErrnoFailure(errno);
    ::unlink(from.c_str());
    return std::nullopt;
}

} // namespace

std::optional<preview::SaveFailure> PlaceFile(const std::string& target, bool replace, const FileMaker& make)
{
    if (replace)
        return make(target);

    // Cheap early answer for the common case; the move below is what guarantees it.
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0)
        return ErrnoFailure(EEXIST);

    const std::string hidden = HiddenNameBeside(target);
    if (std::optional<preview::SaveFailure> failure = make(hidden)) {
        ::unlink(hidden.c_str());
        return failure;
    }
    std::optional<preview::SaveFailure> failure = MoveIfAbsent(hidden, target);
    if (failure)
        ::unlink(hidden.c_str());
    return failure;
}

std::optional<preview::SaveFailure> SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return ErrnoFailure(errno);
    const int result = ::fsync(fd);
    const int number = errno;
    ::close(fd);
    if (result != 0)
        return ErrnoFailure(number);
    return std::nullopt;
}

} // namespace cli
