// Replacing a file: what the replaced file keeps (permissions, owner, links), what may not be
// replaced, names near the length limit, and the order in which data and name reach the disk.
#include "TempFolder.h"
#include "files/ReplacementFile.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::TempFolder;

// Every fsync this program makes passes here while a test watches, so a test can see what was
// synced and what the target held at that moment; `failWith` makes the next file sync fail.
struct SyncWatch {
    struct Event {
        bool folder;
        std::string targetHeld;
    };
    bool active = false;
    std::string target;
    std::vector<Event> events;
    int failWith = 0;
    int syncfsCalls = 0;
    int syncfsFailWith = 0; // makes every file system sync fail
};
SyncWatch watch;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

bool IsLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string LinkText(const std::string& path)
{
    char text[4096];
    const ssize_t n = ::readlink(path.c_str(), text, sizeof text);
    return n < 0 ? std::string() : std::string(text, std::size_t(n));
}

TEST(ReplacementFile, KeepsThePermissionBitsOfTheReplacedFile)
{
    TempFolder folder;
    for (const mode_t mode : {0600, 0640, 0604, 0755, 0620}) {
        SCOPED_TRACE(mode);
        const std::string path = folder.file("picture");
        Write(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        EXPECT_EQ(files::ReplaceFileWith(path, "new contents"), std::nullopt);
        EXPECT_EQ(Read(path), "new contents");
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"picture"});
    }

    SCOPED_TRACE("a new file follows the umask, as any new file does");
    const mode_t previous = ::umask(027);
    const auto error = files::ReplaceFileWith(folder.file("fresh"), "x");
    ::umask(previous);
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(ModeOf(folder.file("fresh")), 0640u);
}

TEST(ReplacementFile, KeepsOwnerAndGroupWhereThatIsAllowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    TempFolder folder;
    const std::string path = folder.file("theirs.gif");
    Write(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(files::ReplaceFileWith(path, "new"), std::nullopt);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Read(path), "new");

    SCOPED_TRACE("a file of ours in a folder that gives new files its own group keeps ours");
    const std::string shared = folder.file("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0775), 0);
    ASSERT_EQ(::chown(shared.c_str(), ::geteuid(), 65534), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
    const std::string ours = shared + "/ours.png";
    Write(ours, "old");
    ASSERT_EQ(::chown(ours.c_str(), ::geteuid(), ::getegid()), 0);
    EXPECT_EQ(files::ReplaceFileWith(ours, "new"), std::nullopt);
    ASSERT_EQ(::stat(ours.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, ::getegid());
    EXPECT_EQ(Read(ours), "new");
}

TEST(ReplacementFile, WritesThroughLinksWhichStayLinks)
{
    TempFolder folder;
    ASSERT_EQ(::mkdir(folder.file("data").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.file("links").c_str(), 0700), 0);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // link path -> its text, in order made
        std::string saveTo;
        std::string file; // the one rewritten
        bool fileExists;
    };
    const std::string absolute = folder.file("data/absolute.gif");
    const std::vector<Case> cases = {
        {"absolute", {{"links/a.gif", absolute}}, "links/a.gif", "data/absolute.gif", true},
        {"relative, from another folder", {{"links/r.gif", "../data/relative.gif"}}, "links/r.gif",
         "data/relative.gif", true},
        {"a chain of two", {{"links/second.gif", "../data/chained.gif"}, {"first.gif", "links/second.gif"}},
         "first.gif", "data/chained.gif", true},
        {"to no file yet", {{"links/new.gif", "../data/new.gif"}}, "links/new.gif", "data/new.gif", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.file(c.file);
        if (c.fileExists) {
            Write(file, "old");
            ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        }
        for (const auto& [link, text] : c.links)
            ASSERT_EQ(::symlink(text.c_str(), folder.file(link).c_str()), 0);

        EXPECT_EQ(files::ReplaceFileWith(folder.file(c.saveTo), "new"), std::nullopt);
        EXPECT_EQ(Read(file), "new");
        for (const auto& [link, text] : c.links) {
            EXPECT_TRUE(IsLink(folder.file(link))) << link;
            EXPECT_EQ(LinkText(folder.file(link)), text);
        }
        if (c.fileExists) {
            EXPECT_EQ(ModeOf(file), 0600u);
        }
    }
    std::vector<std::string> data;
    for (const auto& e : std::filesystem::directory_iterator(folder.path() / "data"))
        data.push_back(e.path().filename().string());
    std::sort(data.begin(), data.end());
    EXPECT_EQ(data, (std::vector<std::string>{"absolute.gif", "chained.gif", "new.gif", "relative.gif"}))
        << "nothing left beside the files";
}

// Whoever may write into a batch's folder can plant links there: a batch's file replaces the
// name itself, and an ordinary file there keeps its mode.
TEST(ReplacementFile, ABatchsFileReplacesTheNameNeverWhatALinkThereLeadsTo)
{
    using Replace = std::function<std::optional<files::FileError>(files::DeferredSync&, const std::string&)>;
    const std::vector<std::pair<const char*, Replace>> replacers = {
        {"replacement file",
         [](files::DeferredSync& batch, const std::string& target) {
             return files::ReplaceFileWith(target, "new", &batch, files::Existing::Replace);
         }},
    };
    for (const auto& [how, replace] : replacers) {
        SCOPED_TRACE(how);
        TempFolder folder;
        ASSERT_EQ(::mkdir(folder.file("out").c_str(), 0777), 0);
        Write(folder.file("precious"), "theirs");
        ASSERT_EQ(::symlink("../precious", folder.file("out/linked.png").c_str()), 0);
        ASSERT_EQ(::symlink("../created", folder.file("out/dangling.png").c_str()), 0);
        Write(folder.file("out/plain.png"), "old");
        ASSERT_EQ(::chmod(folder.file("out/plain.png").c_str(), 0640), 0);
        files::DeferredSync batch;
        for (const char* name : {"linked.png", "dangling.png", "plain.png"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(replace(batch, folder.file(std::string("out/") + name)), std::nullopt);
            EXPECT_FALSE(IsLink(folder.file(std::string("out/") + name)));
            EXPECT_EQ(Read(folder.file(std::string("out/") + name)), "new");
        }
        EXPECT_EQ(batch.sync(), std::nullopt);
        EXPECT_EQ(Read(folder.file("precious")), "theirs");
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"out", "precious"})) << "nothing made where links led";
        EXPECT_EQ(ModeOf(folder.file("out/plain.png")), 0640u);
    }
}

TEST(ReplacementFile, NamesUpToTheLimitSaveWithAShortFixedTemporaryName)
{
    TempFolder folder;
    for (const std::size_t length : {250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string path = folder.file(std::string(length - 4, 'n') + ".gif");
        for (const char* contents : {"first", "second"}) { // created, then replaced
            files::ReplacementFile file;
            files::FileError error;
            ASSERT_TRUE(file.open(path, error)) << error.description;
            const std::vector<std::string> during = folder.entries();
            file.write(contents, std::strlen(contents));
            ASSERT_TRUE(file.commit(error)) << error.description;
            EXPECT_EQ(Read(path), contents);
            // The one entry that is not the target is the temporary file: hidden and short.
            std::vector<std::string> temporary;
            for (const std::string& name : during)
                if (name.size() != length)
                    temporary.push_back(name);
            ASSERT_EQ(temporary.size(), 1u);
            EXPECT_EQ(temporary[0].front(), '.');
            EXPECT_EQ(temporary[0].size(), 10u);
        }
        EXPECT_EQ(folder.entries().size(), 1u);
        std::filesystem::remove(path);
    }
}

TEST(ReplacementFile, RefusesWhatMayNotBeReplacedAndLeavesItAlone)
{
    TempFolder folder;
    ASSERT_EQ(::mkdir(folder.file("a folder").c_str(), 0700), 0);
    Write(folder.file("read-only"), "old");
    ASSERT_EQ(::chmod(folder.file("read-only").c_str(), 0444), 0);
    ASSERT_EQ(::symlink("loop2", folder.file("loop1").c_str()), 0);
    ASSERT_EQ(::symlink("loop1", folder.file("loop2").c_str()), 0);
    struct Case {
        const char* target;
        int number;
    };
    // No write bit for anyone: read-only for this program, root included.
    for (const Case& c : {Case{"read-only", EACCES}, Case{"a folder", EISDIR}, Case{"missing/x.gif", ENOENT},
                          Case{"loop1", ELOOP}}) {
        SCOPED_TRACE(c.target);
        const auto before = folder.entries();
        const std::optional<files::FileError> error = files::ReplaceFileWith(folder.file(c.target), "new");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number, c.number);
        EXPECT_EQ(error->description, std::strerror(c.number));
        EXPECT_EQ(folder.entries(), before);
    }
    EXPECT_EQ(Read(folder.file("read-only")), "old");
    EXPECT_EQ(ModeOf(folder.file("read-only")), 0444u);

    // Renaming over a device or a pipe would put a file in its place: /dev/null as a picture.
    ASSERT_EQ(::mkfifo(folder.file("a pipe").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("a pipe", folder.file("to the pipe").c_str()), 0);
    for (const char* target : {"a pipe", "to the pipe"}) {
        SCOPED_TRACE(target);
        const std::optional<files::FileError> error = files::ReplaceFileWith(folder.file(target), "new");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->description, files::kNotARegularFile);
        struct stat st {};
        ASSERT_EQ(::lstat(folder.file("a pipe").c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left a pipe";
    }
}

TEST(ReplacementFile, StreamsLargeWritesAndLeavesNothingWhenNotCommitted)
{
    TempFolder folder;
    const std::string path = folder.file("big");
    std::string expected;
    {
        files::ReplacementFile file;
        files::FileError error;
        ASSERT_TRUE(file.open(path, error));
        for (int i = 0; i < 70000; ++i) { // past the buffer byte by byte
            file.put(std::uint8_t(i));
            expected += char(std::uint8_t(i));
        }
        const std::string block(200000, 'b'); // and larger than it at once
        file.write(block.data(), block.size());
        expected += block;
        EXPECT_FALSE(file.failed());
        ASSERT_TRUE(file.commit(error));
    }
    EXPECT_EQ(Read(path), expected);

    {
        files::ReplacementFile abandoned;
        files::FileError error;
        ASSERT_TRUE(abandoned.open(path, error));
        abandoned.write("half", 4);
    }
    EXPECT_EQ(Read(path), expected);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"big"});
}

TEST(ReplacementFile, DataReachesTheDiskBeforeTheNameAndTheNameBeforeSuccess)
{
    TempFolder folder;
    watch = {};
    watch.target = folder.file("synced.gif");
    Write(watch.target, "old");
    watch.active = true;
    const auto saved = files::ReplaceFileWith(watch.target, "new");
    watch.active = false;
    EXPECT_EQ(saved, std::nullopt);
    ASSERT_EQ(watch.events.size(), 2u);
    EXPECT_FALSE(watch.events[0].folder);
    EXPECT_EQ(watch.events[0].targetHeld, "old") << "the file is synced before the rename";
    EXPECT_TRUE(watch.events[1].folder);
    EXPECT_EQ(watch.events[1].targetHeld, "new") << "the folder is synced after it";

    {
        SCOPED_TRACE("a new file that replaces nothing: synced before it has its name");
        watch = {};
        watch.target = folder.file("fresh.png");
        watch.active = true;
        const auto made = files::ReplaceFileWith(watch.target, "new", nullptr, files::Existing::Keep);
        watch.active = false;
        EXPECT_EQ(made, std::nullopt);
        ASSERT_EQ(watch.events.size(), 2u);
        EXPECT_FALSE(watch.events[0].folder);
        EXPECT_EQ(watch.events[0].targetHeld, "");
        EXPECT_TRUE(watch.events[1].folder);
        EXPECT_EQ(watch.events[1].targetHeld, "new");
        std::filesystem::remove(watch.target);
    }

    SCOPED_TRACE("a failed sync is a failed save");
    watch = {};
    watch.target = folder.file("synced.gif");
    watch.failWith = EIO;
    watch.active = true;
    const auto failed = files::ReplaceFileWith(watch.target, "newer");
    watch.active = false;
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->number, EIO);
    EXPECT_EQ(Read(folder.file("synced.gif")), "new");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"synced.gif"});
}

TEST(DeferredSync, BatchFilesAreCompleteWithoutASyncEachAndOneSyncCoversThem)
{
    TempFolder folder;
    files::DeferredSync batch;
    watch = {};
    watch.target = folder.file("0.png");
    watch.active = true;
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) {
        expected.push_back(std::string(std::size_t(1000 + 7919 * i), char('a' + i)));
        const files::Existing existing = i % 2 == 0 ? files::Existing::Replace : files::Existing::Keep;
        ASSERT_EQ(files::ReplaceFileWith(folder.file(std::to_string(i) + ".png"), expected.back(), &batch, existing),
                  std::nullopt);
    }
    EXPECT_TRUE(watch.events.empty()) << "no file or folder is synced while the batch is written";
    EXPECT_EQ(watch.syncfsCalls, 0);
    EXPECT_EQ(batch.sync(), std::nullopt);
    watch.active = false;
    EXPECT_EQ(watch.syncfsCalls, 1) << "one file system, synced once";
    ASSERT_FALSE(watch.events.empty());
    EXPECT_TRUE(std::all_of(watch.events.begin(), watch.events.end(), [](const auto& e) { return e.folder; }));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Read(folder.file(std::to_string(i) + ".png")), expected[std::size_t(i)]) << i;
    EXPECT_EQ(folder.entries().size(), 20u) << "no temporary file is left";

    SCOPED_TRACE("a single save still syncs its file and folder itself");
    watch = {};
    watch.target = folder.file("single");
    watch.active = true;
    EXPECT_EQ(files::ReplaceFileWith(watch.target, "one"), std::nullopt);
    watch.active = false;
    EXPECT_EQ(watch.events.size(), 2u);
    EXPECT_EQ(watch.syncfsCalls, 0);
}

TEST(DeferredSync, ReportsAFailedSyncAndAFolderItCannotOpen)
{
    TempFolder folder;
    {
        files::DeferredSync batch;
        ASSERT_EQ(files::ReplaceFileWith(folder.file("a"), "a", &batch), std::nullopt);
        watch = {};
        watch.syncfsFailWith = EIO;
        watch.active = true;
        const auto failed = batch.sync();
        watch.active = false;
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->number, EIO);
    }
    {
        files::DeferredSync batch;
        const auto missing = files::ReplaceFileWith(folder.file("none/b"), "b", &batch);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->number, ENOENT);
        files::FileError error;
        EXPECT_FALSE(batch.add(folder.file("none"), error));
        EXPECT_EQ(error.number, ENOENT);
        const auto failed = batch.sync();
        ASSERT_TRUE(failed) << "a folder that could not be taken in is a failed batch";
        EXPECT_EQ(failed->number, ENOENT);
    }
}

} // namespace

// Stands in for the C library's syncfs, as fsync below.
extern "C" int syncfs(int fd)
{
    if (watch.active) {
        ++watch.syncfsCalls;
        if (watch.syncfsFailWith != 0) {
            errno = watch.syncfsFailWith;
            return -1;
        }
    }
    return int(::syscall(SYS_syncfs, fd));
}

// Stands in for the C library's fsync in this test program (the library is linked in statically),
// so the test above can watch every sync; it syncs for real unless told to fail.
extern "C" int fsync(int fd)
{
    if (watch.active) {
        struct stat st {};
        ::fstat(fd, &st);
        const bool folder = S_ISDIR(st.st_mode);
        watch.events.push_back({folder, Read(watch.target)});
        if (!folder && watch.failWith != 0) {
            errno = watch.failWith;
            return -1;
        }
    }
    return int(::syscall(SYS_fsync, fd));
}
