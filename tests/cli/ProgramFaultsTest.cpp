// barcodegen's batch under what used to end it without a word: a closed standard error, a
// file-size limit, Ctrl-C and SIGTERM, a folder that refuses files, links planted in the folder,
// and the leftovers of a run that was killed.
#include "Program.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Passing it to execve gives the child the test's
// own environment, DISPLAY included, unlike RunProgram.
extern char** environ;

namespace {

using programtest::Decode;
using testsupport::Symbology;

// barcodegen started by hand, for what QProcess cannot arrange: a standard error whose reader
// is gone, a file-size limit, a signal while it waits for input.
class Child {
public:
    struct Options {
        bool closedErrors = false; // standard error is a pipe no one reads any more
        // In bytes, set as both the soft and the hard limit, so the program cannot raise it again
        // without privilege.
        rlim_t fileSizeLimit = RLIM_INFINITY;
    };

    // Starts the program with its standard input and standard error on pipes; standard output
    // stays the test's own. Afterwards the parent holds just the end it writes input to and,
    // unless errors are closed, the end it reads them from.
    Child(const std::vector<std::string>& arguments, const std::string& folder, Options options)
    {
        int in[2], err[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(err), 0);
        std::vector<std::string> all{BARCODEGEN_PATH};
        all.insert(all.end(), arguments.begin(), arguments.end());
        // These pointers lead into the strings of `all`, which must be complete by now and stay
        // unchanged until execve: a string added later could move them.
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Closed before the fork, so that neither process has a read end. Whatever the program
        // then writes to standard error meets a broken pipe.
        if (options.closedErrors)
            ::close(err[0]);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            // The copies made by dup2 are enough. If the child kept in[1], it would itself hold
            // its input open and never see the end of it.
            for (int fd : {in[0], in[1], err[1]})
                ::close(fd);
            if (!options.closedErrors)
                ::close(err[0]);
            // 120 and 121 mark a failed chdir or execve, so that a child that never became
            // barcodegen is not taken for one that failed with 1. _exit leaves out the exit
            // handlers and buffered output inherited from the test.
            if (::chdir(folder.c_str()) != 0)
                ::_exit(120);
            // Set after the fork, so it binds only the child, and it stays in force across execve.
            const struct rlimit limit {options.fileSizeLimit, options.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::execve(argv[0], argv.data(), environ);
            ::_exit(121);
        }
        ::close(in[0]);
        ::close(err[1]);
        // The parent has just closed its copy of err[1]. While that was open, the read loop in
        // wait could never reach the end.
        input_ = in[1];
        // With closedErrors err[0] is already closed, and -1 tells wait that there is nothing to
        // read.
        errors_ = options.closedErrors ? -1 : err[0];
    }

    // A write after the program ended fails (EPIPE) instead of ending the test.
    void write(const std::string& bytes)
    {
        std::signal(SIGPIPE, SIG_IGN);
        (void)!::write(input_, bytes.data(), bytes.size());
    }
    void closeInput()
    {
        ::close(input_);
        input_ = -1;
    }
    void signal(int signal) { ::kill(pid_, signal); }
    // Whether the program ends by itself within `time`, its input still open.
    bool endsWithin(std::chrono::milliseconds time)
    {
        for (const auto deadline = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < deadline;) {
            if (::waitpid(pid_, &status_, WNOHANG) == pid_)
                return reaped_ = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The exit status (128 + the signal when one ended it) and all it said on standard error.
    int wait(std::string& errors)
    {
        if (input_ >= 0)
            closeInput();
        char buffer[4096];
        for (ssize_t n; errors_ >= 0 && (n = ::read(errors_, buffer, sizeof buffer)) > 0;)
            errors.append(buffer, std::size_t(n));
        if (errors_ >= 0)
            ::close(errors_);
        if (!reaped_)
            ::waitpid(pid_, &status_, 0);
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
    }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool reaped_ = false;
    int input_ = -1, errors_ = -1;
};

// The stream is a temporary, so the file is flushed and closed by the end of the statement and a
// program started next sees all of it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool Exists(const std::string& path)
{
    struct stat st {};
    // lstat looks at the name itself, so a dangling link counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

// The names in `sub` that begin with a dot, sorted because a directory gives them in no set order,
// each followed by a space. An empty string means nothing was left behind.
std::string HiddenFiles(const testsupport::TempFolder& folder, const std::string& sub)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.file(sub)))
        if (e.path().filename().string().starts_with("."))
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string hidden;
    for (const std::string& name : names)
        hidden += name + " ";
    return hidden;
}

// Every tenth line bad, so there are messages all along.
std::string Lines(int count)
{
    std::string text;
    // Lines(200) has 20 bad lines and 180 good ones, the last of them bad; Lines(30) has 3 and 27.
    for (int i = 1; i <= count; ++i)
        text += i % 10 == 0 ? "BAD\xE2\x82\xAC\n" : "L-" + std::to_string(i) + "\n";
    return text;
}

TEST(BatchFaults, AClosedStandardErrorOrAFileSizeLimitFailsOnlyWhatItTouches)
{
    const struct {
        const char* what;
        Child::Options options;
        std::vector<std::string> extra; // arguments
        int written;                    // of the 200 lines, 20 of them bad
        // A null message leaves the text of the errors unchecked, as it must be when standard
        // error has no reader.
        const char* message;            // in each failed big file's report
    } rows[] = {
        {"closed standard error", {true, RLIM_INFINITY}, {}, 180, nullptr},
        // Large window pictures pass 8 KiB, labels stay under it.
        {"file-size limit", {false, 8192}, {"--layout", "window", "-f", "bmp", "--size", "large"}, 0, "File too large"},
        {"file-size limit, labels", {false, 8192}, {}, 180, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        testsupport::TempFolder folder;
        WriteText(folder.file("in.txt"), Lines(200));
        std::vector<std::string> arguments{"--batch", "in.txt", "-d", "out", "-j", "4"};
        arguments.insert(arguments.end(), r.extra.begin(), r.extra.end());
        Child child(arguments, folder.path().string(), r.options);
        std::string errors;
        // The status is 1 in all rows, since the 20 bad lines fail even where nothing else does.
        EXPECT_EQ(child.wait(errors), 1) << errors;
        int written = 0;
        // Hidden names are not counted as labels; the check after the next one makes sure there
        // are none.
        for (const auto& e : std::filesystem::directory_iterator(folder.file("out")))
            written += e.path().filename().string().starts_with(".") ? 0 : 1;
        EXPECT_EQ(written, r.written);
        EXPECT_EQ(HiddenFiles(folder, "out"), "");
        if (r.message) {
            EXPECT_NE(errors.find("in.txt:1: cannot write out/00001.bmp: File too large\n"), std::string::npos)
                << errors;
            EXPECT_NE(errors.find("in.txt:200: "), std::string::npos) << "every line tried";
        }
    }
    testsupport::TempFolder folder;
    WriteText(folder.file("in.txt"), Lines(30));
    Child child({"--batch", "in.txt", "-d", "out", "-q"}, folder.path().string(), {});
    std::string errors;
    EXPECT_EQ(child.wait(errors), 1);
    EXPECT_TRUE(errors.ends_with("27 written, 3 failed\n")) << "said even with -q when lines failed: " << errors;
}

// A producer that is slow to send its lines: labels come as lines do, and Ctrl-C or SIGTERM
// ends the batch with what was written synced and said.
TEST(BatchFaults, AnInterruptedBatchFinishesItsFilesAndSaysHowManyWereWritten)
{
    // Each signal is paired with a different layout and format, so both ways of making a file are
    // interrupted once.
    for (const auto& [signal, layout] : {std::pair{SIGINT, "label"}, std::pair{SIGTERM, "window"}}) {
        SCOPED_TRACE(layout);
        testsupport::TempFolder folder;
        const std::string format = std::string(layout) == "window" ? "gif" : "png";
        Child child({"--batch", "-", "-d", "out", "--name", "text", "--layout", layout, "-f", format},
                    folder.path().string(), {});
        // The input stays open after these two lines, so the program is waiting for more when the
        // signal comes.
        child.write("FIRST\nSECOND\n");
        // The time limit turns a batch that holds its labels back until the input ends into a
        // failed check instead of an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Workers run side by side, so the second line's file may come first.
        while (!(Exists(folder.file("out/FIRST." + format)) && Exists(folder.file("out/SECOND." + format))) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(Exists(folder.file("out/FIRST." + format))) << "labels come before the input ends";
        child.signal(signal);
        // Gives the program time to act on the signal before another line arrives; sent at once,
        // AFTER might be read first. The program may also have ended by then, which Child::write
        // allows for.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        child.write("AFTER\n");
        std::string errors;
        // 130 for SIGINT and 143 for SIGTERM.
        EXPECT_EQ(child.wait(errors), 128 + signal);
        EXPECT_EQ(errors, "interrupted: 2 of 2 labels written\n");
        EXPECT_FALSE(Exists(folder.file("out/AFTER." + format))) << "no line taken after the signal";
        EXPECT_EQ(HiddenFiles(folder, "out"), "");
        // Decoding the picture shows that the file is whole, not merely that its name exists.
        EXPECT_EQ(Decode(QString::fromStdString(folder.file("out/SECOND." + format)), Symbology::Code128), "SECOND");
    }
}

// Ctrl-C is heard while a slow producer sends nothing, for a document's rows as for lines.
TEST(BatchFaults, CtrlCEndsABatchWaitingForItsNextLine)
{
    const QString shelf = QStringLiteral(BCG_EXAMPLES_DIR "/shelf.bclabel");
    const struct {
        std::vector<std::string> arguments;
        const char* first; // what is sent before the wait
        const char* made;
    } runs[] = {
        {{"--batch", "-", "-d", "out", "--name", "text"}, "FIRST\n", "out/FIRST.png"},
        {{"--template", shelf.toStdString(), "--batch", "-", "-d", "out"},
         "name,price,ean,unit\nOats,1.00,4006381333931,per kg\n", "out/00002.png"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.arguments.front());
        testsupport::TempFolder folder;
        Child child(r.arguments, folder.path().string(), {});
        child.write(r.first);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!Exists(folder.file(r.made)) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(Exists(folder.file(r.made)));
        child.signal(SIGINT);
        EXPECT_TRUE(child.endsWithin(std::chrono::seconds(5))) << "still waiting for input after Ctrl-C";
        std::string errors;
        EXPECT_EQ(child.wait(errors), 130);
        EXPECT_EQ(errors, "interrupted: 1 of 1 labels written\n");
    }
}

TEST(BatchFaults, WhatAKilledWriterLeftIsRemovedByTheNextBatchAndALiveOnesIsNot)
{
    testsupport::TempFolder folder;
    ASSERT_EQ(::mkdir(folder.file("out").c_str(), 0777), 0);
    // The first two names have the same form, eight characters after ".~", so only the lock taken
    // below tells them apart. The third is shorter and must be left alone.
    WriteText(folder.file("out/.~abandon1"), "half a file");
    WriteText(folder.file("out/.~inuse234"), "being written");
    WriteText(folder.file("out/.~Other"), "not ours");
    // The lock lasts as long as this descriptor is open, so it is closed only after the program
    // has run. It stands for a writer that is still at work.
    const int live = ::open(folder.file("out/.~inuse234").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    WriteText(folder.file("in.txt"), "A\n");
    const auto r = programtest::RunProgram({"--batch", "in.txt", "-d", "out"}, QString::fromStdString(folder.path()));
    ::close(live);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.toStdString(), "barcodegen: removed out/.~abandon1, left by an interrupted run\n");
    // Byte order puts the capital O before the small i.
    EXPECT_EQ(HiddenFiles(folder, "out"), ".~Other .~inuse234 ");
}

// Makes a folder refuse new files even to root: immutable where the file system has the flag,
// else without write permission.
bool Refusing(const std::string& folder, bool refuse)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    bool done = false;
    // Root passes over permission bits, so chmod would not stop it; the immutable flag does. The
    // flags are read first so that the folder's others are kept when this one is set or cleared.
    if (fd >= 0 && ::geteuid() == 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags = refuse ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    // Without root the permission bits are enough: 0555 lets the folder be listed but nothing be
    // created in it.
    if (!done && ::geteuid() != 0)
        done = ::chmod(folder.c_str(), refuse ? 0555 : 0755) == 0;
    // False when neither way worked, for instance as root on a file system without the flag. The
    // caller then skips its test.
    return done;
}

TEST(BatchFaults, AFolderThatRefusesFilesIsSaidOnceAndStopsTheBatch)
{
    testsupport::TempFolder folder;
    ASSERT_EQ(::mkdir(folder.file("out").c_str(), 0777), 0);
    if (!Refusing(folder.file("out"), true))
        GTEST_SKIP() << "cannot make a folder refuse files here";
    WriteText(folder.file("in.txt"), Lines(500));
    for (const char* layout : {"label", "window"}) {
        SCOPED_TRACE(layout);
        const auto r = programtest::RunProgram({"--batch", "in.txt", "-d", "out", "--layout", layout, "-f",
                                                std::string(layout) == "label" ? "png" : "gif"},
                                               QString::fromStdString(folder.path()));
        EXPECT_EQ(r.status, 1);
        const std::string err = r.err.toStdString();
        EXPECT_TRUE(err.starts_with("barcodegen: cannot write into out: ")) << err;
        // One line break for 500 input lines: the refusal is reported for the folder, not once for
        // each label.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // The folder could not be deleted while it refuses changes. The checks in the loop do not
    // return early, so this line is reached even when they fail.
    Refusing(folder.file("out"), false);
}

// A read-only volume says so, where it used to be taken for a permission refused.
TEST(BatchFaults, AReadOnlyVolumeIsNamed)
{
    testsupport::TempFolder folder;
    ASSERT_EQ(::mkdir(folder.file("src").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(folder.file("ro").c_str(), 0777), 0);
    // Both runs below aim at this name, so --force has an existing file to replace.
    WriteText(folder.file("src/00001.png"), "old");
    const std::string ro = folder.file("ro");
    // Mounting needs privileges that a test run often lacks.
    if (::mount(folder.file("src").c_str(), ro.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot mount a read-only folder here";
    // Linux ignores the read-only flag when a bind mount is first made, so a second call has to
    // remount it. The outcome is kept and looked at only after the umount, so that no early return
    // leaves the mount behind.
    const bool readOnly = ::mount(nullptr, ro.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    WriteText(folder.file("in.txt"), "A\nB\n");
    const QString at = QString::fromStdString(folder.path());
    const auto one = programtest::RunProgram({"--force", "A", "-o", "ro/00001.png"}, at);
    const auto batch = programtest::RunProgram({"--force", "--batch", "in.txt", "-d", "ro"}, at);
    ::umount(ro.c_str());
    if (!readOnly)
        GTEST_SKIP() << "cannot make a mount read-only here";
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.err.toStdString(), "barcodegen: cannot write ro/00001.png: Read-only file system\n");
    EXPECT_EQ(batch.status, 1);
    // The batch gives up at the first refusal, so none of its two labels counts as written.
    EXPECT_EQ(batch.err.toStdString(),
              "barcodegen: cannot write into ro: Read-only file system; stopped after 0 of 2 labels\n");
}

// Anyone who may write into the folder can plant links there; a batch's --force replaces the
// link, never the file it points to, whether that file exists or not.
TEST(BatchFaults, ForceInABatchReplacesALinkNeverItsFile)
{
    for (const char* layout : {"label", "window"}) {
        SCOPED_TRACE(layout);
        const std::string extension = std::string(layout) == "label" ? "png" : "gif";
        testsupport::TempFolder folder;
        ASSERT_EQ(::mkdir(folder.file("out").c_str(), 0777), 0);
        ASSERT_EQ(::mkdir(folder.file("outside").c_str(), 0777), 0);
        WriteText(folder.file("outside/kept"), "precious");
        // 00002 points to a file that does not exist and 00003 to one that does. The paths are
        // relative to the folder the links are in, hence the "..".
        ASSERT_EQ(::symlink("../outside/created", folder.file("out/00002." + extension).c_str()), 0);
        ASSERT_EQ(::symlink("../outside/kept", folder.file("out/00003." + extension).c_str()), 0);
        WriteText(folder.file("in.txt"), "ONE\nTWO\nTHREE\n");
        const auto r = programtest::RunProgram({"--force", "--batch", "in.txt", "-d", "out", "--layout", layout, "-f",
                                                QString::fromStdString(extension)},
                                               QString::fromStdString(folder.path()));
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // Writing through the dangling link would have created this file.
        EXPECT_FALSE(Exists(folder.file("outside/created")));
        std::ifstream kept(folder.file("outside/kept"));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "precious");
        for (const auto& [name, text] : {std::pair{"00002", "TWO"}, std::pair{"00003", "THREE"}}) {
            struct stat st {};
            // lstat does not follow links, so a regular file here means that the link itself was
            // replaced.
            ASSERT_EQ(::lstat(folder.file("out/" + std::string(name) + "." + extension).c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
            EXPECT_EQ(Decode(QString::fromStdString(folder.file("out/" + std::string(name) + "." + extension)),
                             Symbology::Code128),
                      text);
        }
    }
    // One label goes where the name the user gave leads, as the window's Save As does.
    testsupport::TempFolder folder;
    ASSERT_EQ(::symlink("target.png", folder.file("link.png").c_str()), 0);
    WriteText(folder.file("target.png"), "old");
    const auto r = programtest::RunProgram({"--force", "ONE", "-o", "link.png"}, QString::fromStdString(folder.path()));
    EXPECT_EQ(r.status, 0);
    // The label is in the file behind the link, the opposite of what the batch does with the same
    // option.
    EXPECT_EQ(Decode(QString::fromStdString(folder.file("target.png")), Symbology::Code128), "ONE");
}

TEST(BatchFaults, InputsAndFoldersThatCannotServeAreSaidAndExitOne)
{
    testsupport::TempFolder folder;
    ASSERT_EQ(::mkdir(folder.file("d").c_str(), 0777), 0);
    // Nothing named "gone" is ever made, so the link exists but leads nowhere.
    ASSERT_EQ(::symlink("gone", folder.file("dangling").c_str()), 0);
    WriteText(folder.file("in.txt"), "A\n");
    const struct {
        QStringList arguments;
        const char* message;
    } rows[] = {
        {{"--batch", "d", "-d", "out"}, "barcodegen: cannot read d: Is a directory\n"},
        {{"--batch", "in.txt", "-d", "dangling"},
         "barcodegen: dangling is a symbolic link to a folder that does not exist\n"},
        {{"--batch", "in.txt", "-d", "in.txt"}, "barcodegen: in.txt is not a folder\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arguments.join(' ').toStdString());
        const auto result = programtest::RunProgram(r.arguments, QString::fromStdString(folder.path()));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.toStdString(), r.message);
    }
}

// Numbers take the width of the last line number, so a listing sorts in line order; blank lines
// count, and cost nothing to make.
TEST(BatchFaults, NumbersPastFiveDigitsAllTakeTheLastOnesWidth)
{
    testsupport::TempFolder folder;
    for (const char* source : {"file", "standard input"}) {
        SCOPED_TRACE(source);
        const std::string input = "FIRST\n" + std::string(99998, '\n') + "LAST\n";
        WriteText(folder.file("in.txt"), input);
        // The first letter gives "out-f" and "out-s", so the second run does not meet the files of
        // the first.
        const QString out = QString("out-") + source[0];
        // On standard input the number of lines is not known until it ends, yet the first label
        // must get the same six digits as when a file is read.
        const auto r = std::string(source) == "file"
                           ? programtest::RunProgram({"--batch", "in.txt", "-d", out},
                                                     QString::fromStdString(folder.path()))
                           : programtest::RunProgram({"--batch", "-", "-d", out}, QString::fromStdString(folder.path()),
                                                     QByteArray::fromStdString(input));
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        const std::string base = folder.file(out.toStdString());
        EXPECT_EQ(Decode(QString::fromStdString(base + "/000001.png"), Symbology::Code128), "FIRST");
        EXPECT_EQ(Decode(QString::fromStdString(base + "/100000.png"), Symbology::Code128), "LAST");
    }
}

} // namespace

namespace {

// A sheet whose file can no longer grow (a full disk, a file-size limit) stops drawing at once:
// the labels after the failure could go nowhere, and the run says why and leaves no file.
TEST(BatchFaults, ASheetWhoseFileCannotGrowStopsDrawing)
{
    testsupport::TempFolder folder;
    std::string lines;
    for (int i = 1; i <= 3000; ++i)
        lines += "L-" + std::to_string(i) + "\n";
    WriteText(folder.file("in.txt"), lines + "BAD\xE2\x82\xAC\n");
    Child child({"--sheet", "a4-5x13-38.1x21.2", "--batch", "in.txt", "-o", "s.pdf"}, folder.path().string(),
                {false, 64 * 1024});
    std::string errors;
    EXPECT_EQ(child.wait(errors), 1);
    EXPECT_NE(errors.find("barcodegen: cannot write s.pdf: File too large\n"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("in.txt:3001:"), std::string::npos) << "the last line was still drawn: " << errors;
    EXPECT_FALSE(Exists(folder.file("s.pdf")));
    EXPECT_EQ(HiddenFiles(folder, "."), "");
}

} // namespace
