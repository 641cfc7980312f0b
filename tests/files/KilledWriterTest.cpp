// A writer killed (kill -9) at the worst moment on a volume without links: after it has taken the
// name with an empty file and before the complete file replaces it. The next run must find the
// name free again, and never take a user's own empty file for a leftover.
#include "FatVolume.h"
#include "TempFolder.h"
#include "files/ReplacementFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool killAtRename = false; // set in the writer's child only

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void KilledWhileTakingTheName(const std::string& folder, bool pretendNoLinks)
{
    const std::string target = folder + "/00001.png";
    std::ofstream(folder + "/empty.png"); // a user's own empty file
    const pid_t writer = ::fork();
    if (writer == 0) {
        if (pretendNoLinks)
            files::detail::PretendVolume({.noLinks = true});
        killAtRename = true;
        (void)files::ReplaceFileWith(target, "complete label", nullptr, files::Existing::Keep);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer got as far as the rename";
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0) << "the name was taken";
    EXPECT_EQ(st.st_size, 0);
    const std::optional<files::FileError> blocked =
        files::ReplaceFileWith(target, "next run", nullptr, files::Existing::Keep);
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->number, EEXIST) << "what the next run would meet without a clean-up";

    std::vector<std::string> removed = files::RemoveAbandonedFiles(folder);
    std::sort(removed.begin(), removed.end());
    ASSERT_EQ(removed.size(), 2u) << "the placeholder and the hidden file the label was written in";
    EXPECT_EQ(removed[0].substr(0, 2), ".~");
    EXPECT_EQ(removed[1], "00001.png");
    EXPECT_EQ(files::ReplaceFileWith(target, "next run", nullptr, files::Existing::Keep), std::nullopt);
    EXPECT_EQ(Read(target), "next run");
    EXPECT_EQ(::stat((folder + "/empty.png").c_str(), &st), 0) << "a user's empty file stays";
    EXPECT_TRUE(files::RemoveAbandonedFiles(folder).empty());
}

TEST(KilledWriter, AnEmptyFileTakingTheNameIsRemovedByTheNextRun)
{
    testsupport::TempFolder folder;
    KilledWhileTakingTheName(folder.path().string(), true);
}

TEST(KilledWriter, OnARealFatVolumeToo)
{
    testsupport::TempFolder folder;
    const testsupport::FatVolume volume(folder.path().string());
    if (!volume.mounted())
        GTEST_SKIP() << volume.why();
    KilledWhileTakingTheName(volume.path(), false);
}

} // namespace

// Stands in for the C library's rename in this test program: a writer told to dies at the rename
// that puts its complete file over the empty one that took the name, as kill -9 would end it.
extern "C" int rename(const char* from, const char* to)
{
    if (killAtRename)
        ::raise(SIGKILL);
    return int(::syscall(SYS_rename, from, to));
}
