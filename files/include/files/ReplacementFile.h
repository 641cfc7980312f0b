#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// What a device, pipe or socket where a file should go is refused with (under EINVAL): replacing
// it would put a file in its place.
inline constexpr const char* kNotARegularFile = "not a regular file (a device, pipe or socket is never replaced)";

// Why a file could not be written: errno and its text.
struct FileError {
    int number = 0;
    std::string description;
    // The folder refused a new file (no permission, read-only, full): every file there fails alike.
    bool folderRefused = false;
};

// Durability for a batch of files: each file written for it skips its own syncs, and one sync()
// at the end puts all of them on disk at once, a sync of each file system they were written to
// and of each of their folders, where syncing every file would wait for the disk once a file.
// Until sync() succeeds the files may be lost or empty after a power cut. Safe to share between
// threads.
class DeferredSync {
public:
    DeferredSync() = default;
    ~DeferredSync();
    DeferredSync(const DeferredSync&) = delete;
    DeferredSync& operator=(const DeferredSync&) = delete;

    // Takes in a folder files will be written to. It is held open from now on, so that a failure
    // to write back anything in it from here on is reported by sync(), even if it happens before.
    bool add(const std::string& folder, FileError& error);
    // Syncs the file system of every folder taken in, then every folder; the first failure.
    std::optional<FileError> sync();

    // Whether each file starts on its way to the disk as it is committed, so that sync() has less
    // left to wait for. It costs the committing thread the start of the write-back: worth it
    // when other threads go on working meanwhile. Off unless set.
    void setEarlyWriteBack(bool early) { earlyWriteBack_ = early; }
    bool earlyWriteBack() const { return earlyWriteBack_; }

private:
    std::mutex mutex_;
    std::map<std::string, int> folders_; // name without a trailing slash -> open descriptor
    std::optional<FileError> failure_;   // of an add(), reported again by sync()
    bool earlyWriteBack_ = false;
};

// What a file does about one already at its name.
enum class Existing {
    // Replaces it, keeping its mode. Alone, a link stays a link and the file it points to is
    // replaced (the user picked that name). A batch's file replaces the name in its folder and
    // never what a link there points to: whoever may write into the folder cannot aim the batch
    // at a file elsewhere.
    Replace,
    Keep, // never touches it, nor a link there: the file is not made and the error is EEXIST
};

// A new file written beside its target and renamed over it only on commit(), once every byte is
// written and on disk, so a failed save leaves the old file as it was and nothing else behind.
// The replaced file keeps its permission bits (and owner and group where the process may set
// them); without a batch, a symbolic link stays a link and the file it points to is the one
// replaced, while a batch's file replaces the link itself.
// With Existing::Keep the file is written without a name where the file system allows it and
// gets the target's name in one step on commit(), only if nothing has that name by then.
// Writes are buffered; the first failure is kept and later writes are dropped.
class ReplacementFile {
public:
    ReplacementFile() = default;
    // A file of a batch: commit() leaves syncing it and its folder to `batch`.
    explicit ReplacementFile(DeferredSync& batch) : batch_(&batch) {}
    // A file of `batch` when there is one, meeting an existing name as `existing` says.
    ReplacementFile(DeferredSync* batch, Existing existing) : batch_(batch), existing_(existing) {}
    ~ReplacementFile(); // an uncommitted file is removed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the temporary file in the folder of the file that will be replaced. Refuses a
    // folder and an existing file that may not be written (with Existing::Keep, any existing
    // name).
    bool open(const std::string& target, FileError& error);
    void write(const void* data, std::size_t size);
    void put(std::uint8_t byte)
    {
        if (buffer_.size() == kBufferSize) {
            flush();
        }
        buffer_.push_back(byte);
    }
    bool failed() const { return failure_ != 0; }
    // Flushes, syncs, closes and renames over the target, then syncs the folder (for a batch's
    // file, only flushes, closes and renames); on failure the temporary file is removed and the
    // target is as it was.
    bool commit(FileError& error);

private:
    static constexpr std::size_t kBufferSize = 1 << 16;

    void flush();
    void fail(int number);
    void discard();
    bool openNew(FileError& error);
    bool openTemporary(const std::string& folder, unsigned mode, FileError& error);
    void commitUnnamed();
    void closeFolder();

    std::string target_; // the file replaced: the end of any chain of links
    std::string temporary_;
    std::vector<std::uint8_t> buffer_;
    int fd_ = -1;
    int folderFd_ = -1; // the target's folder, for a file that is not a batch's
    int failure_ = 0;   // errno of the first failure
    DeferredSync* batch_ = nullptr;
    Existing existing_ = Existing::Replace;
    bool unnamed_ = false; // written without a name, to be linked at the target
};

// Whole-file form: replaces `target` with `bytes`; nothing on success. With `batch`, the file is
// one of its files and is synced by the batch's sync().
std::optional<FileError> ReplaceFileWith(const std::string& target, std::string_view bytes,
                                         DeferredSync* batch = nullptr, Existing existing = Existing::Replace);

// The files that writers killed before they could remove them (kill -9, a power cut) left in
// `folder`: the hidden names this unit writes under, and the empty files that take a name on a
// volume without links (dated 1 January 1980, as no file of a user's is), held by no live writer.
// Removes them and returns their names.
std::vector<std::string> RemoveAbandonedFiles(const std::string& folder);

// Whether the file system of `folder` takes names that differ only in case for one name (FAT,
// exFAT, most SMB shares), found by asking it about a hidden file of our own.
bool NamesIgnoreCase(const std::string& folder);

namespace detail {

// Volume traits the code works around, so tests can choose them on any file system: no hard
// links and no unnamed files (FAT), and names compared without case.
struct VolumeTraits {
    bool noLinks = false;
    bool namesIgnoreCase = false;
};
void PretendVolume(const VolumeTraits& traits);

} // namespace detail

} // namespace files
