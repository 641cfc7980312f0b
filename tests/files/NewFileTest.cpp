// New files that never replace anything, through the replacement unit's no-replace commit.
// Whatever already has the name, a file or a link, is left as it was, and nothing is left behind
// on any failure.
#include "TempFolder.h"
#include "files/ReplacementFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::TempFolder;

// A missing file gives a text of its own, so it can be told from an empty one. A dangling link
// reads as missing too.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Writes `bytes` at the target without replacing anything; `meanwhile` runs after the file is
// opened and before it is committed, as another program would.
using NewFileMaker = std::function<std::optional<files::FileError>(const std::string& target, const std::string& bytes,
                                                                   const std::function<void()>& meanwhile)>;

std::optional<files::FileError> ByCommit(const std::string& target, const std::string& bytes,
                                         const std::function<void()>& meanwhile)
{
    // With Keep, a name that is already taken makes the save fail instead of being replaced.
    files::ReplacementFile file(nullptr, files::Existing::Keep);
    files::FileError error;
    // When opening fails, `meanwhile` is not run.
    if (!file.open(target, error))
        return error;
    file.write(bytes.data(), bytes.size());
    // The new contents are written but do not have the target's name yet, so what happens here
    // competes with the commit for that name.
    meanwhile();
    if (!file.commit(error))
        return error;
    return std::nullopt;
}

// The same maker on a volume without hard links or unnamed files (FAT), where the name is taken
// by an exclusive create before the complete file replaces that claim.
NewFileMaker WithoutLinks(NewFileMaker make)
{
    // The returned function holds its own copy of `make`, since the parameter is gone by the time
    // it is called. The pretence is switched on only around that call and reset afterwards, so
    // later tests see the real volume.
    return [make](const std::string& target, const std::string& bytes, const std::function<void()>& meanwhile) {
        files::detail::PretendVolume({.noLinks = true});
        auto failure = make(target, bytes, meanwhile);
        files::detail::PretendVolume({});
        return failure;
    };
}

const std::vector<std::pair<const char*, NewFileMaker>> kMakers = {
    {"no-replace commit", ByCommit},
    {"no-replace commit without links", WithoutLinks(ByCommit)},
};

TEST(NewFile, AppearsWholeWithTheModeOfANewFileAndNothingElse)
{
    for (const auto& [name, make] : kMakers) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const std::string target = folder.file("label.png");
        std::vector<std::string> during;
        // The listing is taken between open and commit, so it shows what another program could see
        // before the file is complete.
        EXPECT_EQ(make(target, "new", [&] { during = folder.entries(); }), std::nullopt);
        EXPECT_EQ(Read(target), "new");
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"label.png"});
        EXPECT_EQ(std::count(during.begin(), during.end(), "label.png"), 0) << "no name before the file is whole";
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        // The umask can be read only by setting it, so it is set to 0 for a moment and put back by
        // the next line. With a mask of 022 the expected mode is 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
    }
}

TEST(NewFile, WhateverHasTheNameIsKept)
{
    for (const auto& [name, make] : kMakers) {
        SCOPED_TRACE(name);
        struct Case {
            const char* what;
            std::function<void(const TempFolder&)> before; // puts something at label.png
            bool meanwhile;                               // after the new file is opened
        };
        const auto file = [](const TempFolder& f) { Write(f.file("label.png"), "theirs"); };
        // The link's target is never created, so writing through the link would make a new file
        // elsewhere.
        const auto dangling = [](const TempFolder& f) {
            ASSERT_EQ(::symlink(f.file("elsewhere.png").c_str(), f.file("label.png").c_str()), 0);
        };
        const auto link = [](const TempFolder& f) {
            Write(f.file("elsewhere.png"), "theirs");
            ASSERT_EQ(::symlink("elsewhere.png", f.file("label.png").c_str()), 0);
        };
        for (const Case& c : {Case{"a file", file, false}, Case{"a dangling link", dangling, false},
                              Case{"a link to a file", link, false}, Case{"a file made meanwhile", file, true}}) {
            SCOPED_TRACE(c.what);
            TempFolder folder;
            if (!c.meanwhile)
                c.before(folder);
            // This is what the folder must hold afterwards: what it held before, or only the other
            // program's file when that one arrives during the save.
            const std::vector<std::string> entries = c.meanwhile ? std::vector<std::string>{"label.png"} : folder.entries();
            // In the cases without such a file this is "<missing>", so the comparison below also
            // proves that none was created through the dangling link.
            const std::string elsewhere = Read(folder.file("elsewhere.png"));
            const auto failure = make(folder.file("label.png"), "ours", [&] {
                if (c.meanwhile)
                    c.before(folder);
            });
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->number, EEXIST);
            EXPECT_EQ(folder.entries(), entries) << "nothing left under another name";
            EXPECT_EQ(Read(folder.file("elsewhere.png")), elsewhere) << "nothing written through a link";
            // The dangling link has no contents to compare; the listing already shows that its
            // name is still there.
            if (std::string(c.what) != "a dangling link") {
                EXPECT_EQ(Read(folder.file("label.png")), "theirs");
            }
        }
    }
}

TEST(NewFile, FailuresLeaveNothingBehind)
{
    TempFolder folder;
    {
        // The block ends without a commit, so the destructor has to discard the half-written file.
        files::ReplacementFile abandoned(nullptr, files::Existing::Keep);
        files::FileError error;
        ASSERT_TRUE(abandoned.open(folder.file("label.png"), error));
        abandoned.write("half", 4);
    }
    // The parent folder does not exist, and the save must report that without creating it.
    const auto missing = files::ReplaceFileWith(folder.file("none/label.png"), "x", nullptr, files::Existing::Keep);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->number, ENOENT);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{});
}

} // namespace
