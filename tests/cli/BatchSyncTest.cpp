// A batch's files are synced once, together, at the end, labels and the window's pictures alike,
// new or replacing: every file is still complete, and a sync that fails makes the batch fail.
#include "Batch.h"

#include "BarcodeReader.h"
#include "TempFolder.h"
#include "files/ReplacementFile.h"
#include "surface/QtBridge.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct {
    bool active = false;
    int calls = 0;     // of syncfs
    int fileSyncs = 0; // of fsync
    int failWith = 0;  // by syncfs
} fsWatch;

std::string Errors(std::FILE* f)
{
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;)
        text += char(c);
    return text;
}

TEST(BatchSync, EveryFileIsWholeAfterOneSyncAndAFailedSyncFailsTheBatch)
{
    struct Case {
        const char* what;
        cli::Layout layout;
        cli::Format format;
        const char* extension;
        bool force;
    };
    for (const Case& c : {Case{"labels", cli::Layout::Label, cli::Format::Png, "png", false},
                          Case{"labels replacing", cli::Layout::Label, cli::Format::Png, "png", true},
                          Case{"window pictures", cli::Layout::Window, cli::Format::Gif, "gif", false},
                          Case{"window pictures replacing", cli::Layout::Window, cli::Format::Bmp, "bmp", true}}) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder folder;
        cli::Settings settings;
        settings.directory = folder.file("out");
        // Made beforehand, so the only folder synced is the batch's own.
        std::filesystem::create_directory(settings.directory);
        settings.jobs = 4;
        settings.layout = c.layout;
        settings.format = c.format;
        settings.force = c.force;
        const std::string input = "LBL-1\nLBL-22\nLBL-333\nLBL-4444\nLBL-55555\n";

        std::FILE* errors = std::tmpfile();
        fsWatch = {true, 0, 0, 0};
        EXPECT_EQ(cli::RunBatch(settings, "in.txt", input, errors, false), 0);
        fsWatch.active = false;
        EXPECT_EQ(fsWatch.calls, 1);
        EXPECT_EQ(fsWatch.fileSyncs, 1) << "the folder's, once, and no file's of its own";
        EXPECT_EQ(Errors(errors), "");
        std::fclose(errors);
        const char* texts[] = {"LBL-1", "LBL-22", "LBL-333", "LBL-4444", "LBL-55555"};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(texts[i]);
            QImage picture;
            ASSERT_TRUE(picture.load(QString::fromStdString(settings.directory + "/0000" + std::to_string(i + 1) +
                                                             "." + c.extension)));
            EXPECT_EQ(testsupport::ReadSymbol(surface::FromQImage(picture), testsupport::Symbology::Code128, 0),
                      texts[i]);
        }

        errors = std::tmpfile();
        settings.force = true;
        fsWatch = {true, 0, 0, EIO};
        EXPECT_EQ(cli::RunBatch(settings, "in.txt", input, errors, false), 1);
        fsWatch.active = false;
        EXPECT_EQ(Errors(errors), "barcodegen: cannot sync " + settings.directory + ": " + std::strerror(EIO) + "\n");
        std::fclose(errors);
    }
}

std::optional<std::string> Read(const std::string& path)
{
    QImage png;
    if (!png.load(QString::fromStdString(path)))
        return std::nullopt;
    return testsupport::ReadSymbol(surface::FromQImage(png), testsupport::Symbology::Code128, 0);
}

// FAT and exFAT sticks and SMB shares take "Abc" and "abc" for one name: the second line would
// replace the first line's file, or be refused as existing.
TEST(BatchSync, NamesAVolumeTakesForOneAreReportedNotLost)
{
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force);
        testsupport::TempFolder folder;
        cli::Settings settings;
        settings.directory = folder.file("out");
        settings.naming = cli::Naming::Text;
        settings.force = force;
        std::FILE* errors = std::tmpfile();
        files::detail::PretendVolume({.namesIgnoreCase = true});
        const int status = cli::RunBatch(settings, "in.txt", "Abc\nabc\nXY-z\nxy-Z\n", errors, false);
        files::detail::PretendVolume({});
        EXPECT_EQ(status, 1);
        EXPECT_EQ(Errors(errors),
                  "in.txt:2: 'abc.png' is the same name as 'Abc.png', the file of line 1, on this volume, which ignores "
                  "case; not written\n"
                  "in.txt:4: 'xy-Z.png' is the same name as 'XY-z.png', the file of line 3, on this volume, which "
                  "ignores case; not written\n"
                  "2 written, 2 failed\n");
        std::fclose(errors);
        EXPECT_EQ(Read(folder.file("out/Abc.png")), "Abc");
        EXPECT_EQ(Read(folder.file("out/XY-z.png")), "XY-z");
    }
}

} // namespace

// Stand in for the C library's syncfs and fsync in this test program while the test above watches.
extern "C" int syncfs(int fd)
{
    if (fsWatch.active) {
        ++fsWatch.calls;
        if (fsWatch.failWith != 0) {
            errno = fsWatch.failWith;
            return -1;
        }
    }
    return int(::syscall(SYS_syncfs, fd));
}

extern "C" int fsync(int fd)
{
    if (fsWatch.active)
        ++fsWatch.fileSyncs;
    return int(::syscall(SYS_fsync, fd));
}
