#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// Why a file could not be written: errno and its text.
struct FileError {
    int number = 0;
    std::string description;
};

// A new file written beside its target and renamed over it only on Commit, once every byte is
// written and on disk, so a failed save leaves the old file as it was and nothing else behind.
// The replaced file keeps its permission bits (and owner and group where the process may set
// them); a symbolic link stays a link and the file it points to is the one replaced.
// Writes are buffered; the first failure is kept and later writes are dropped.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile(); // an uncommitted file is removed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the temporary file in the folder of the file that will be replaced. Refuses a
    // folder and an existing file that may not be written.
    bool Open(const std::string& target, FileError& error);
    void Write(const void* data, std::size_t size);
    void Put(std::uint8_t byte)
    {
        if (buffer_.size() == kBufferSize) {
            Flush();
        }
        buffer_.push_back(byte);
    }
    bool Failed() const { return failure_ != 0; }
    // Flushes, syncs, closes and renames over the target, then syncs the folder; on failure the
    // temporary file is removed and the target is as it was.
    bool Commit(FileError& error);

private:
    static constexpr std::size_t kBufferSize = 1 << 16;

    void Flush();
    void Fail(int number);
    void Discard();

    std::string target_; // the file replaced: the end of any chain of links
    std::string temporary_;
    std::vector<std::uint8_t> buffer_;
    int fd_ = -1;
    int failure_ = 0; // errno of the first failure
};

// Whole-file form: replaces `target` with `bytes`; nothing on success.
std::optional<FileError> ReplaceFileWith(const std::string& target, std::string_view bytes);

} // namespace files
