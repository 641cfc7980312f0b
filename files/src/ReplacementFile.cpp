#include "files/ReplacementFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <dirent.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

std::atomic<bool> pretendNoLinks{false};
std::atomic<bool> pretendNamesIgnoreCase{false};

// A full or read-only volume refuses every file of the folder alike, wherever it is met.
FileError ErrnoError(int number)
{
    return {number, std::strerror(number), number == ENOSPC || number == EDQUOT || number == EROFS};
}

// A file the folder would not let us create: so would every other, unless we only ran out of
// descriptors or memory.
FileError CreationError(int number)
{
    FileError error = ErrnoError(number);
    error.folderRefused = number != EMFILE && number != ENFILE && number != ENOMEM;
    return error;
}

// Why an existing file may not be replaced, or 0: a file no one may write is read-only whoever
// runs the program, root included; otherwise the system says (EROFS on a read-only volume).
int WriteRefusal(const std::string& path, const struct stat& st, int flags)
{
    if ((st.st_mode & 0222) == 0) {
        return EACCES;
    }
    // A file of our own with its owner's write bit is one we may write: the system's answer would
    // be the same (a read-only volume refuses the new file and the rename just as well).
    static const uid_t us = ::geteuid();
    if (st.st_uid == us && (st.st_mode & S_IWUSR) != 0) {
        return 0;
    }
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS | flags) == 0 ? 0 : errno;
}

// Folder part of a path, with its trailing slash ("" for a bare name).
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a save to `path` rewrites: the end of its chain of symbolic links, so the links stay
// links, and its lstat in `st` (`exists` false when nothing is there: a link to nothing yet names
// the file to create). On failure, errno is set.
std::optional<std::string> FinalTarget(std::string path, struct stat& st, bool& exists)
{
    constexpr int kMaxLinks = 40; // the kernel's own limit on a chain
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        st = {};
        exists = ::lstat(path.c_str(), &st) == 0;
        if (!exists) {
            if (errno == ENOENT) {
                return path;
            }
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) {
            return path;
        }
        std::string link(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) {
            return std::nullopt;
        }
        if (std::size_t(n) == link.size()) {
            errno = ENAMETOOLONG; // the link grew while we read it
            return std::nullopt;
        }
        link.resize(std::size_t(n));
        path = link.front() == '/' ? link : FolderOf(path) + link;
    }
    errno = ELOOP;
    return std::nullopt;
}

constexpr std::string_view kTemporaryPrefix = ".~";
constexpr std::size_t kTemporaryLetters = 8;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

bool IsTemporaryName(std::string_view name)
{
    return name.size() == kTemporaryPrefix.size() + kTemporaryLetters && name.starts_with(kTemporaryPrefix) &&
           name.find_first_not_of(kLetters, kTemporaryPrefix.size()) == std::string_view::npos;
}

// A short hidden name of fixed length, so any name the target may have leaves room for it.
std::string TemporaryName()
{
    thread_local std::minstd_rand random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string name(kTemporaryPrefix);
    for (std::size_t i = 0; i < kTemporaryLetters; ++i) {
        name += kLetters[pick(random)];
    }
    return name;
}

// Gives the new file the old one's owner, group and permission bits. Only an owner the process
// may set is kept; the permissions always are, so a replaced file is never more open than before.
// `sameOwner`: the new file was made with the old one's owner and group already.
bool TakeOwnerAndMode(int fd, const struct stat& old, bool sameOwner)
{
    // Failing that, the group alone: a group we belong to, at least.
    if (!sameOwner && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither could be given: the new file keeps our owner and group, which is no failure.
    }
    // Set-user and set-group bits are not carried over onto contents their owner never vetted.
    if (::fchmod(fd, old.st_mode & 0777) == 0) {
        return true;
    }
    // A volume that keeps no permission bits (FAT, some FUSE file systems) refuses to set them on
    // a file we have just made and own: every file there has the volume's, the old one too.
    return errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP || errno == ENOTSUP;
}

// Whether this process's open files have names under /proc, through which a file made without
// a name gets one.
bool CanLinkUnnamed()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// An empty file that stands for a name being taken (see MoveIfAbsent) is dated at the first day
// FAT can hold, 1 January 1980: a file a killed writer left so is known for ours by that date, its
// emptiness and the lock no one holds, where a user's empty file is not. Any time of the first
// two days serves, whatever time zone a FAT volume's times are read in.
constexpr std::time_t kClaimDate = 315532800; // 1980-01-01 00:00:00 UTC
constexpr std::time_t kClaimDateEnd = kClaimDate + 2 * 86400;

bool IsAbandonedClaim(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_size == 0 && st.st_mtime >= kClaimDate - 86400 && st.st_mtime < kClaimDateEnd;
}

// Moves `from` to `to` unless `to` exists; 0 or the errno. In one step where the file system
// has the no-replace rename, else through a hard link, which fails on an existing name just the
// same. Without either (FAT), the name is taken first by an exclusive create of an empty file,
// which the complete file then replaces: the name never shows a half-written file.
int MoveIfAbsent(const std::string& from, const std::string& to)
{
    const bool links = !pretendNoLinks;
    if (links && ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (links && errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    if (links && ::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (links && errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
        return errno;
    }
    const int claim = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (claim < 0) {
        return errno;
    }
    // Held and dated as ours while it stands, so that a run killed before the rename leaves an
    // empty file the next run knows to remove.
    (void)::flock(claim, LOCK_EX | LOCK_NB);
    const struct timespec dated[2] = {{kClaimDate, 0}, {kClaimDate, 0}};
    (void)::futimens(claim, dated);
    const int number = std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    if (number != 0) {
        ::unlink(to.c_str()); // our empty claim
    }
    ::close(claim);
    return number;
}

// The last part of a path: a file's name in its folder.
const char* NameIn(const std::string& path)
{
    const auto slash = path.rfind('/');
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

// A descriptor of `folder` (empty: the working folder) to look names up and sync in, or -1.
int OpenFolder(const std::string& folder)
{
    return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Renames `from` to `to`, both in the folder `dir` by their names where it is open, else by
// their paths: 0, or the errno.
int RenameIn(int dir, const std::string& from, const std::string& to)
{
    const int renamed = dir >= 0 ? ::renameat(dir, NameIn(from), dir, NameIn(to)) : std::rename(from.c_str(), to.c_str());
    return renamed != 0 ? errno : 0;
}

// Puts the folder's entries on disk. One whose file system has nothing to sync says EINVAL.
std::optional<FileError> SyncFolder(int dir)
{
    if (::fsync(dir) != 0 && errno != EINVAL) {
        return ErrnoError(errno);
    }
    return std::nullopt;
}

// The same by its path. A folder we may not open for reading cannot be synced.
std::optional<FileError> SyncFolder(const std::string& folder)
{
    const int dir = OpenFolder(folder);
    if (dir < 0) {
        return std::nullopt;
    }
    std::optional<FileError> failure = SyncFolder(dir);
    ::close(dir);
    return failure;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Creates a file of our own under a fresh temporary name in `folder` (given with its slash, or
// empty; `dir` its descriptor or -1): O_EXCL keeps us from ever writing into a file that someone
// else made, or through a link someone put at the name. The descriptor, with `name` the file's
// path; or -1, errno set, `name` empty.
int CreateTemporary(int dir, const std::string& folder, unsigned mode, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string leaf = TemporaryName();
        name = folder + leaf;
        const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
        const int fd = dir >= 0 ? ::openat(dir, leaf.c_str(), flags, mode) : ::open(name.c_str(), flags, mode);
        if (fd >= 0) {
            // Held while the file is ours: a later run tells an abandoned file by the lock
            // no one holds any more.
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    name.clear();
    return -1;
}

// Opens the folder of `target` and looks the name up in it, `st` its lstat: the folder's
// descriptor, or -1 where the name is a link to follow, or cannot be looked up there ("name/",
// "." and "..", a folder we may not read), which the walk by path then does.
int OpenFolderAndLookUp(const std::string& target, struct stat& st, bool& exists)
{
    const char* name = NameIn(target);
    if (*name == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        return -1;
    }
    const std::string folder = FolderOf(target);
    const int dir = OpenFolder(folder);
    if (dir < 0) {
        return -1;
    }
    st = {};
    exists = ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
    if ((!exists && errno != ENOENT) || (exists && S_ISLNK(st.st_mode))) {
        ::close(dir);
        exists = false;
        return -1;
    }
    return dir;
}

} // namespace

DeferredSync::~DeferredSync()
{
    for (const auto& [name, fd] : folders_) {
        ::close(fd);
    }
}

bool DeferredSync::add(const std::string& given, FileError& error)
{
    // "out" and "out/" are one folder, synced once.
    std::string folder = given.empty() ? std::string(".") : given;
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    std::lock_guard lock(mutex_);
    if (folders_.contains(folder)) {
        return true;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoError(errno);
        if (!failure_) {
            failure_ = error;
        }
        return false;
    }
    folders_.emplace(folder, fd);
    return true;
}

std::optional<FileError> DeferredSync::sync()
{
    std::lock_guard lock(mutex_);
    if (failure_) {
        return failure_;
    }
    // syncfs reports a write-back failure of the file system since the descriptor was opened,
    // which is why the folders are held open from before their files were written.
    std::vector<dev_t> synced;
    for (const auto& [name, fd] : folders_) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            return ErrnoError(errno);
        }
        if (std::find(synced.begin(), synced.end(), st.st_dev) != synced.end()) {
            continue;
        }
        if (::syncfs(fd) != 0) {
            return ErrnoError(errno);
        }
        synced.push_back(st.st_dev);
    }
    // The folders' entries are on disk with their file systems already; a folder of its own
    // still says so on a file system that syncs less than it is asked to. One whose file system
    // has nothing to sync says EINVAL.
    for (const auto& [name, fd] : folders_) {
        if (::fsync(fd) != 0 && errno != EINVAL) {
            return ErrnoError(errno);
        }
    }
    return std::nullopt;
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

bool ReplacementFile::open(const std::string& target, FileError& error)
{
    discard();
    failure_ = 0;
    unnamed_ = false;
    if (existing_ == Existing::Keep) {
        target_ = target;
        return openNew(error);
    }
    // Alone, the name the user picked is followed to its file (whose lstat the walk made); a
    // batch's names are the folder's.
    struct stat old {};
    bool exists = false;
    if (batch_) {
        target_ = target;
        exists = ::lstat(target_.c_str(), &old) == 0;
    } else if ((folderFd_ = OpenFolderAndLookUp(target, old, exists)) >= 0) {
        target_ = target;
    } else if (const std::optional<std::string> resolved = FinalTarget(target, old, exists)) {
        target_ = *resolved;
    } else {
        error = ErrnoError(errno);
        return false;
    }
    if (exists && S_ISLNK(old.st_mode)) {
        exists = false; // a batch's link is replaced as a name: nothing of its file is kept
    }
    if (exists && S_ISDIR(old.st_mode)) {
        error = ErrnoError(EISDIR);
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        error = {EINVAL, kNotARegularFile, false};
        return false;
    }
    if (const int refusal = exists ? WriteRefusal(target_, old, AT_SYMLINK_NOFOLLOW) : 0) {
        error = ErrnoError(refusal);
        return false;
    }

    const std::string folder = FolderOf(target_);
    if (batch_ && !batch_->add(folder, error)) {
        return false;
    }
    // Alone, the file is made, renamed and synced through one descriptor of its folder: its path
    // is looked up once, and the folder synced is the one renamed in, whatever becomes of the
    // path meanwhile. A folder we may not read is used by its path.
    struct stat dir {};
    if (!batch_) {
        if (folderFd_ < 0) {
            folderFd_ = OpenFolder(folder);
        }
        if (folderFd_ >= 0 && ::fstat(folderFd_, &dir) != 0) {
            dir.st_gid = static_cast<gid_t>(-1);
        }
    }
    // A file we make has our owner, and our group where the folder's is ours too (a folder that
    // gives its files its own group gives ours): then an old file of ours and our group needs no
    // new owner.
    static const uid_t us = ::geteuid();
    static const gid_t ourGroup = ::getegid();
    const bool sameOwner =
        folderFd_ >= 0 && old.st_uid == us && old.st_gid == ourGroup && dir.st_gid == ourGroup;
    // Over an old file it starts private and takes the old mode before any byte is written.
    if (!openTemporary(folder, exists ? 0600 : 0666, error)) {
        return false;
    }
    if (exists && !TakeOwnerAndMode(fd_, old, sameOwner)) {
        error = ErrnoError(errno);
        discard();
        return false;
    }
    return true;
}

bool ReplacementFile::openNew(FileError& error)
{
    // The early answer for the common case; the commit is what guarantees it.
    if (Exists(target_)) {
        error = ErrnoError(EEXIST);
        return false;
    }
    const std::string folder = FolderOf(target_);
    if (batch_ && !batch_->add(folder, error)) {
        return false;
    }
    // A file with no name cannot be seen half-written, and naming it is one change to the
    // folder, where a temporary name costs a creation and a rename.
    if (CanLinkUnnamed() && !pretendNoLinks) {
        fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            unnamed_ = true;
            buffer_.reserve(kBufferSize);
            return true;
        }
        // Other file systems and older kernels say one of these.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error = CreationError(errno);
            return false;
        }
    }
    return openTemporary(folder, 0666, error);
}

bool ReplacementFile::openTemporary(const std::string& folder, unsigned mode, FileError& error)
{
    buffer_.reserve(kBufferSize);
    // Beside the target, so the rename stays on one file system.
    fd_ = CreateTemporary(folderFd_, folder, mode, temporary_);
    if (fd_ < 0) {
        error = CreationError(errno);
        return false;
    }
    return true;
}

void ReplacementFile::write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (buffer_.size() + size > kBufferSize) {
        flush();
        if (size >= kBufferSize) {
            buffer_.assign(bytes, bytes + size);
            flush();
            return;
        }
    }
    buffer_.insert(buffer_.end(), bytes, bytes + size);
}

void ReplacementFile::flush()
{
    const std::uint8_t* p = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0 && failure_ == 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno != EINTR) {
                fail(errno);
            }
            continue;
        }
        if (n == 0) {
            fail(EIO); // a regular file never accepts nothing; do not spin on it
            break;
        }
        p += n;
        left -= std::size_t(n);
    }
    buffer_.clear();
}

void ReplacementFile::fail(int number)
{
    if (failure_ == 0) {
        failure_ = number;
    }
}

bool ReplacementFile::commit(FileError& error)
{
    if (fd_ < 0) {
        error = ErrnoError(failure_ != 0 ? failure_ : EBADF);
        return false;
    }
    // Named now: once the file has its name, running out of memory could only report a failure
    // that did not happen.
    const std::string folder = batch_ ? std::string() : FolderOf(target_);
    flush();
    // The contents reach the disk before the name points at them (for a batch's file, with
    // the batch's sync, before it reports success).
    if (failure_ == 0 && !batch_ && ::fsync(fd_) != 0) {
        fail(errno);
    }
    // A batch's file may start on its way to the disk now, while the batch goes on, so that its
    // one sync at the end has less to wait for. Only a hint: the sync is what makes it durable.
    if (failure_ == 0 && batch_ && batch_->earlyWriteBack()) {
        (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    if (unnamed_) {
        commitUnnamed();
    } else {
        // close() is where some file systems report a deferred write failure.
        if (::close(fd_) != 0) {
            fail(errno);
        }
        fd_ = -1;
        if (failure_ == 0) {
            const int number = existing_ == Existing::Keep ? MoveIfAbsent(temporary_, target_)
                                                            : RenameIn(folderFd_, temporary_, target_);
            if (number != 0) {
                fail(number);
            }
        }
    }
    if (failure_ != 0) {
        error = ErrnoError(failure_);
        discard();
        return false;
    }
    temporary_.clear();
    if (batch_) {
        return true;
    }
    // And the new name reaches the disk before the save reports success.
    std::optional<FileError> failure = folderFd_ >= 0 ? SyncFolder(folderFd_) : SyncFolder(folder);
    closeFolder();
    if (failure) {
        error = *failure;
        return false;
    }
    return true;
}

void ReplacementFile::closeFolder()
{
    if (folderFd_ >= 0) {
        ::close(folderFd_);
        folderFd_ = -1;
    }
}

void ReplacementFile::commitUnnamed()
{
    // The file is named through its descriptor, so it stays open until then; linking fails
    // on any name already there.
    bool linked = false;
    if (failure_ == 0) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            linked = true;
        } else {
            fail(errno);
        }
    }
    if (::close(fd_) != 0) {
        fail(errno);
        if (linked) {
            ::unlink(target_.c_str()); // ours, made just now: a name for a file that may be bad
        }
    }
    fd_ = -1;
}

void ReplacementFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        if (folderFd_ >= 0) {
            ::unlinkat(folderFd_, NameIn(temporary_), 0);
        } else {
            ::unlink(temporary_.c_str());
        }
        temporary_.clear();
    }
    closeFolder();
}

std::optional<FileError> ReplaceFileWith(const std::string& target, std::string_view bytes, DeferredSync* batch,
                                         Existing existing)
{
    ReplacementFile file(batch, existing);
    FileError error;
    if (!file.open(target, error)) {
        return error;
    }
    file.write(bytes.data(), bytes.size());
    if (!file.commit(error)) {
        return error;
    }
    return std::nullopt;
}

std::vector<std::string> RemoveAbandonedFiles(const std::string& folder)
{
    std::vector<std::string> removed;
    const int dir = OpenFolder(folder);
    if (dir < 0) {
        return removed;
    }
    DIR* entries = ::fdopendir(dir);
    if (!entries) {
        ::close(dir);
        return removed;
    }
    while (const dirent* e = ::readdir(entries)) {
        struct stat named {};
        const bool claim = !IsTemporaryName(e->d_name) && (e->d_type == DT_REG || e->d_type == DT_UNKNOWN) &&
                           ::fstatat(dir, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && IsAbandonedClaim(named);
        if (!IsTemporaryName(e->d_name) && !claim) {
            continue;
        }
        // A live writer holds its file's lock; a file no one holds was left by one that died.
        const int fd = ::openat(dir, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            (!claim || (::fstat(fd, &st) == 0 && IsAbandonedClaim(st))) && ::unlinkat(dir, e->d_name, 0) == 0) {
            removed.emplace_back(e->d_name);
        }
        ::close(fd);
    }
    ::closedir(entries);
    return removed;
}

bool NamesIgnoreCase(const std::string& folder)
{
    if (pretendNamesIgnoreCase) {
        return true;
    }
    const std::string path = folder.empty() || folder.ends_with('/') ? folder : folder + "/";
    std::string probe;
    const int fd = CreateTemporary(-1, path, 0600, probe);
    if (fd < 0) {
        return false;
    }
    // Only the probe's own name changes case: the folders above it are named as they are.
    std::string other = probe;
    for (std::size_t i = path.size(); i < other.size(); ++i) {
        other[i] = other[i] >= 'a' && other[i] <= 'z' ? char(other[i] - 'a' + 'A') : other[i];
    }
    // Eight letters and digits: at least one letter to change, all but certainly.
    const bool same = other != probe && Exists(other);
    ::close(fd);
    ::unlink(probe.c_str());
    return same;
}

namespace detail {

void PretendVolume(const VolumeTraits& traits)
{
    pretendNoLinks = traits.noLinks;
    pretendNamesIgnoreCase = traits.namesIgnoreCase;
}

} // namespace detail

} // namespace files
