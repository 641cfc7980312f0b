// The temporary name a replacement is written under is a file of our own: whatever another
// program puts at that name between our choosing it and creating it (a link to a file of theirs,
// a file) is never written through or into, and the save still succeeds under another name.
#include "TempFolder.h"
#include "files/ReplacementFile.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using testsupport::TempFolder;

// While set, runs once at the first creation of a hidden temporary name, with that name, before
// the file is created: the moment another program would get in.
std::function<void(const std::string& name)> plant;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TemporaryName, WhatIsPutAtTheChosenNameIsNeverWrittenThrough)
{
    struct Case {
        const char* what;
        std::function<void(const TempFolder&, const std::string& name)> put;
    };
    const Case cases[] = {
        {"a link to their file",
         [](const TempFolder& f, const std::string& name) {
             ASSERT_EQ(::symlink(f.file("theirs").c_str(), name.c_str()), 0);
         }},
        {"a link to where their file would be made",
         [](const TempFolder& f, const std::string& name) {
             ASSERT_EQ(::symlink(f.file("made-by-us").c_str(), name.c_str()), 0);
         }},
        {"a file of theirs", [](const TempFolder&, const std::string& name) { std::ofstream(name) << "theirs"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::ofstream(folder.file("theirs")) << "theirs";
        std::ofstream(folder.file("label.png")) << "old";
        std::string planted;
        plant = [&](const std::string& name) {
            planted = name;
            c.put(folder, name);
        };
        EXPECT_EQ(files::ReplaceFileWith(folder.file("label.png"), "new"), std::nullopt);
        plant = nullptr;
        ASSERT_FALSE(planted.empty()) << "a temporary name was made";
        EXPECT_EQ(Read(folder.file("label.png")), "new");
        EXPECT_EQ(Read(folder.file("theirs")), "theirs");
        EXPECT_FALSE(std::ifstream(folder.file("made-by-us"))) << "nothing made through their link";
        ::unlink(planted.c_str());
    }
}

} // namespace

// Stand in for the C library's open and openat in this test program: pass every call on, and let
// the test above get in first at a hidden name the replacement file creates (given the whole
// path, whatever folder descriptor the name is opened in).
// The mode an open that may create a file is given after its flags.
static mode_t ModeArgument(int flags, va_list args)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, unsigned)) : 0;
}

extern "C" int openat(int dir, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    std::string name(path);
    if (dir != AT_FDCWD && !name.starts_with('/')) {
        char folder[4096];
        const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(dir)).c_str(), folder, sizeof folder);
        name = std::string(folder, std::size_t(n > 0 ? n : 0)) + "/" + name;
    }
    if (plant && (flags & O_CREAT) != 0 && name.find("/.~") != std::string::npos) {
        const auto once = std::move(plant);
        plant = nullptr;
        once(name);
    }
    return int(::syscall(SYS_openat, dir, path, flags, mode));
}

extern "C" int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return openat(AT_FDCWD, path, flags, mode);
}
