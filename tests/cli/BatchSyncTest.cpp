// A batch's files are synced once, together, at the end: every file is still complete, and a
// sync that fails makes the batch fail.
#include "Batch.h"

#include "BarcodeReader.h"
#include "TempFolder.h"
#include "surface/QtBridge.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct {
    bool active = false;
    int calls = 0;
    int failWith = 0;
} fsWatch;

std::string Errors(std::FILE* f)
{
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;)
        text += char(c);
    return text;
}

TEST(BatchSync, EveryLabelIsWholeAfterOneSyncAndAFailedSyncFailsTheBatch)
{
    testsupport::TempFolder folder;
    cli::Settings settings;
    settings.directory = folder.file("out");
    settings.jobs = 4;
    const std::string input = "LBL-1\nLBL-22\nLBL-333\nLBL-4444\nLBL-55555\n";

    std::FILE* errors = std::tmpfile();
    fsWatch = {true, 0, 0};
    EXPECT_EQ(cli::RunBatch(settings, "in.txt", input, errors, false), 0);
    fsWatch.active = false;
    EXPECT_EQ(fsWatch.calls, 1);
    EXPECT_EQ(Errors(errors), "");
    std::fclose(errors);
    const char* texts[] = {"LBL-1", "LBL-22", "LBL-333", "LBL-4444", "LBL-55555"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(texts[i]);
        QImage png;
        ASSERT_TRUE(png.load(QString::fromStdString(settings.directory + "/0000" + std::to_string(i + 1) + ".png")));
        EXPECT_EQ(testsupport::ReadSymbol(surface::FromQImage(png), testsupport::Symbology::Code128, 0), texts[i]);
    }

    errors = std::tmpfile();
    settings.force = true;
    fsWatch = {true, 0, EIO};
    EXPECT_EQ(cli::RunBatch(settings, "in.txt", input, errors, false), 1);
    fsWatch.active = false;
    EXPECT_EQ(Errors(errors), "barcodegen: cannot sync " + settings.directory + ": " + std::strerror(EIO) + "\n");
    std::fclose(errors);
}

} // namespace

// Stands in for the C library's syncfs in this test program while the test above watches.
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
