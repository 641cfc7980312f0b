#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace gif::detail {

namespace {

SaveError ErrnoError(int number)
{
    return {number, std::strerror(number)};
}

// Folder part of a path, with its trailing slash ("" for a bare name).
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

AtomicFile::~AtomicFile()
{
    Discard();
}

bool AtomicFile::Open(const std::string& target, SaveError& error)
{
    target_ = target;
    buffer_.reserve(kBufferSize);
    // A hidden name of our own in the same folder, so the rename stays on one file system.
    // O_EXCL keeps us from ever writing into a file that someone else made.
    static unsigned serial = 0;
    const std::string stem = FolderOf(target) + "." + NameOf(target) + ".tmp-" +
                             std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = stem + std::to_string(++serial);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error = ErrnoError(errno);
    temporary_.clear();
    return false;
}

void AtomicFile::Write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (buffer_.size() + size > kBufferSize) {
        Flush();
        if (size >= kBufferSize) {
            buffer_.assign(bytes, bytes + size);
            Flush();
            return;
        }
    }
    buffer_.insert(buffer_.end(), bytes, bytes + size);
}

void AtomicFile::Flush()
{
    const std::uint8_t* p = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0 && failure_ == 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno != EINTR) {
                Fail(errno);
            }
            continue;
        }
        if (n == 0) {
            Fail(EIO); // a regular file never accepts nothing; do not spin on it
            break;
        }
        p += n;
        left -= std::size_t(n);
    }
    buffer_.clear();
}

void AtomicFile::Fail(int number)
{
    if (failure_ == 0) {
        failure_ = number;
    }
}

bool AtomicFile::Commit(SaveError& error)
{
    Flush();
    // close() is where some file systems report a deferred write failure.
    if (::close(fd_) != 0 && failure_ == 0) {
        failure_ = errno;
    }
    fd_ = -1;
    if (failure_ == 0 && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        failure_ = errno;
    }
    if (failure_ != 0) {
        error = ErrnoError(failure_);
        Discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void AtomicFile::Discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

} // namespace gif::detail
