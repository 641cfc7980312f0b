#pragma once

#include "gif/GIF.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gif::detail {

// A new file written beside its target and renamed over it only when every byte is written and
// the file is closed, so a failed save leaves the old file as it was and nothing else behind.
// Writes are buffered; the first failure is kept and later writes are dropped.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile(); // an uncommitted file is removed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file in the target's folder.
    bool Open(const std::string& target, SaveError& error);
    void Write(const void* data, std::size_t size);
    void Put(std::uint8_t byte)
    {
        if (buffer_.size() == kBufferSize) {
            Flush();
        }
        buffer_.push_back(byte);
    }
    bool Failed() const { return failure_ != 0; }
    // Flushes, closes and renames over the target; on failure the temporary file is removed.
    bool Commit(SaveError& error);

private:
    static constexpr std::size_t kBufferSize = 1 << 16;

    void Flush();
    void Fail(int number);
    void Discard();

    std::string target_;
    std::string temporary_;
    std::vector<std::uint8_t> buffer_;
    int fd_ = -1;
    int failure_ = 0; // errno of the first failed write
};

} // namespace gif::detail
