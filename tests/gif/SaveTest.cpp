// The save as the window sees it: progress and its re-entry, the picture taken from a device
// context, and failures that leave the old file and nothing else behind.
#include "GifFiles.h"
#include "gif/GIF.h"
#include "surface/PictureSurface.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Filler that stands for a file saved earlier. The failure tests compare every byte of it
// afterwards, so a save that truncated or partly overwrote its target would show.
const Bytes kOldContent(3000, 0x5A);

// Events run inside the save, so a handler can call back into the same writer. The nested call
// must return false at once and must not disturb the save that is under way.
TEST(GifSave, ProgressEveryTenRowsAndBusyRefusesASecondSave)
{
    giftest::TempFolder folder;
    const surface::Image picture(7, 25, surface::kWhite);
    gif::GIF writer;
    std::vector<int> percents;
    std::vector<bool> nested;
    writer.Progress = [&](std::int16_t p) { percents.push_back(p); };
    writer.ProcessEvents = [&] {
        EXPECT_TRUE(writer.Busy());
        // The nested save names another file, so if it got as far as creating one, the folder
        // listing at the end would show second.gif.
        nested.push_back(writer.SaveGIF(picture, folder.file("second.gif"), nullptr, false, 0));
        // Being refused while busy is told by the return value alone; the error number stays 0.
        EXPECT_EQ(writer.lastError().number, 0);
    };
    ASSERT_TRUE(writer.SaveGIF(picture, folder.file("first.gif"), nullptr, false, 0));
    // Of 25 rows, reports come after row 10 (10 / 25 = 40) and row 20 (20 / 25 = 80). The last
    // five rows do not complete a ten, so no 100 follows.
    EXPECT_EQ(percents, (std::vector<int>{40, 80}));
    // One entry for each time events ran, which is as often as progress was reported.
    EXPECT_EQ(nested, (std::vector<bool>{false, false}));
    EXPECT_FALSE(writer.Busy());
    // Also shows that no working file is left beside the finished one.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"first.gif"});

    // Fewer than 10 rows report nothing; 30 rows round 33.3 and 66.7 to the nearest; 80 rows
    // meet halves, 12.5, 37.5, 62.5 and 87.5, which go to the even neighbour.
    struct Case {
        int rows;
        std::vector<int> percents;
    };
    for (const Case& c : {Case{9, {}}, Case{30, {33, 67, 100}}, Case{40, {25, 50, 75, 100}},
                          Case{80, {12, 25, 38, 50, 62, 75, 88, 100}}}) {
        SCOPED_TRACE(c.rows);
        gif::GIF again;
        // The vector is shared by all the cases and by the first writer above, so it must be
        // emptied before each save.
        percents.clear();
        again.Progress = [&](std::int16_t p) { percents.push_back(p); };
        ASSERT_TRUE(again.SaveGIF(surface::Image(3, c.rows, 0), folder.file("rows.gif"), nullptr,
                                  false, 0));
        EXPECT_EQ(percents, c.percents);
    }
}

// The sink the caller opened gets the file's bytes exactly, and nothing when the picture is
// refused or a save is running.
TEST(GifSave, SinkGetsTheFilesBytesAndNothingWhenRefused)
{
    giftest::TempFolder folder;
    const surface::Image picture = giftest::IndexedPicture(40, 30, giftest::RandomIndices(40 * 30, 5));
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        gif::GIF writer;
        surface::StringSink sink;
        ASSERT_TRUE(writer.SaveGIF(picture, sink, nullptr, transparent, 0));
        // The same writer saves twice in a row, so the second save also depends on the first
        // having cleared its busy state.
        ASSERT_TRUE(writer.SaveGIF(picture, folder.file("file.gif"), nullptr, transparent, 0));
        const Bytes file = giftest::ReadBytes(folder.file("file.gif"));
        EXPECT_EQ(Bytes(sink.bytes.begin(), sink.bytes.end()), file);
    }

    struct Case {
        const char* what;
        surface::Image picture;
        int number;
    };
    // 32768 is one more than a signed 16-bit number can hold. An image built without a size is
    // refused with a different error, EINVAL.
    for (const Case& c : {Case{"too wide", surface::Image(32768, 1, 0), EOVERFLOW},
                          Case{"empty", surface::Image(), EINVAL}}) {
        SCOPED_TRACE(c.what);
        gif::GIF writer;
        surface::StringSink sink;
        EXPECT_FALSE(writer.SaveGIF(c.picture, sink, nullptr, false, 0));
        EXPECT_EQ(writer.lastError().number, c.number);
        // An empty sink means the size was checked before the header went out; a sink, unlike a
        // file, cannot be put back once bytes have reached it.
        EXPECT_EQ(sink.bytes, "");
    }
    gif::GIF writer;
    surface::StringSink outer, inner;
    // The inner save has a sink of its own, so a single byte written by the refused call could not
    // hide among the bytes of the outer one.
    writer.ProcessEvents = [&] { EXPECT_FALSE(writer.SaveGIF(picture, inner, nullptr, false, 0)); };
    ASSERT_TRUE(writer.SaveGIF(picture, outer, nullptr, false, 0));
    EXPECT_EQ(inner.bytes, "");
}

TEST(GifSave, PictureComesFromTheGivenContextWhichStaysAsItWas)
{
    giftest::TempFolder folder;
    // Sizes are given in twips, 15 to a pixel here, so this surface is 6 by 2 pixels.
    surface::PictureSurface surface("Picture2", 6 * 15, 2 * 15, surface::kWhite);
    // Scale mode 3 is pixels, so the box coordinates that follow are pixels and no longer twips.
    surface.SetScaleMode(3);
    surface.LineBox(1, 0, 3, 2, surface::kBlack);
    const surface::Image before = surface.image();
    // Counted before the save and compared after it, so that an object the save creates on the
    // context and fails to release is noticed.
    const int objects = surface.hDC().liveObjectCount();

    gif::GIF writer;
    // One black pixel, unlike the surface in size and colour: the decoded 6 by 2 picture can then
    // only have come from the context.
    const surface::Image ignored(1, 1, surface::kBlack);
    ASSERT_TRUE(writer.SaveGIF(ignored, folder.file("dc.gif"), &surface.hDC(), false, 0));
    const giftest::Decoded d = giftest::DecodeWithGiflib(folder.file("dc.gif"));
    EXPECT_EQ(d.width, 6);
    EXPECT_EQ(d.height, 2);
    // White decodes as index 124 and black as 0. The box from 1 to 3 covers columns 1 and 2 of
    // both rows, its right and bottom edges being exclusive.
    EXPECT_EQ(d.indices, (Bytes{124, 0, 0, 124, 124, 124, 124, 0, 0, 124, 124, 124}));
    EXPECT_TRUE(surface.image() == before);
    EXPECT_EQ(surface.hDC().liveObjectCount(), objects);
}

// The window may redraw the preview while the save lets events run; the file still holds the
// picture as it was when the save began, for a drawn surface and for a palette picture alike.
TEST(GifSave, RedrawDuringTheSaveDoesNotChangeTheFile)
{
    giftest::TempFolder folder;
    surface::PictureSurface surface("Picture1", 8 * 15, 40 * 15, surface::kWhite);
    surface.SetScaleMode(3);
    surface.LineBox(2, 0, 5, 40, surface::kBlack);
    gif::GIF writer;
    // Runs after every ten rows, when later rows are still to be coded. A save that read the
    // surface row by row would pick up red from row 10 on.
    writer.ProcessEvents = [&] {
        surface.Cls();
        surface.LineBox(0, 0, 8, 40, surface::Rgb(255, 0, 0));
    };
    // An empty image, refused with EINVAL when it is the source, is accepted here because the
    // context supplies the picture.
    ASSERT_TRUE(writer.SaveGIF(surface::Image(), folder.file("drawn.gif"), &surface.hDC(), false, 0));
    Bytes bars;
    // The box from 2 to 5 blackens columns 2, 3 and 4 in each of the 40 rows.
    for (int y = 0; y < 40; ++y)
        bars.insert(bars.end(), {124, 124, 0, 0, 0, 124, 124, 124});
    EXPECT_EQ(giftest::DecodeWithGiflib(folder.file("drawn.gif")).indices, bars);
    EXPECT_EQ(surface.image().pixel(0, 39), surface::Rgb(255, 0, 0)); // the redraws did land

    const Bytes indices = giftest::RandomIndices(8 * 40, 5);
    surface::Image palette = giftest::IndexedPicture(8, 40, indices);
    int redraws = 0;
    writer.ProcessEvents = [&] {
        ++redraws;
        // Changes one pixel in each row, along a diagonal that wraps at the width of 8, so every
        // row not yet coded differs from the original.
        for (int y = 0; y < 40; ++y)
            palette.setIndex(y % 8, y, std::uint8_t(redraws));
    };
    ASSERT_TRUE(writer.SaveGIF(palette, folder.file("palette.gif"), nullptr, false, 0));
    EXPECT_EQ(giftest::DecodeWithGiflib(folder.file("palette.gif")).indices, indices);
    // 40 rows make four tens, so events ran four times.
    EXPECT_EQ(redraws, 4);
    // Row 39 is changed in column 39 % 8 = 7, and the fourth redraw wrote the value 4 there. This
    // proves that the caller's picture really changed during the save.
    EXPECT_EQ(palette.index(7, 39), 4);
}

// Runs `save` as an unprivileged user when we are root, who may write anywhere.
gif::SaveError SaveUnprivileged(const std::function<gif::SaveError()>& save)
{
    // Permission bits already bind an ordinary user, so no child process is needed.
    if (::geteuid() != 0)
        return save();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {-1, "pipe"};
    // Privileges are dropped in a child because the test process needs its own back for the checks
    // and the tests that follow.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // Stays -1, which is no errno value, when the privileges cannot be dropped; the save is
        // then not run at all.
        int number = -1;
        // The group goes first: once the user id is no longer root, the process may not change its
        // group.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0)
            number = save().number;
        // Only the number crosses the pipe. The description stays in the child, so callers can
        // check nothing but the number.
        const ssize_t ignored = ::write(pipeFds[1], &number, sizeof number);
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int number = -1;
    // The parent has closed its own write end, so if the child dies without answering, this read
    // returns 0 instead of blocking, and the result is -1.
    const ssize_t got = ::read(pipeFds[0], &number, sizeof number);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {got == sizeof number ? number : -1, "from the unprivileged child"};
}

// Each case fails for a different reason, but all must leave the same state: an error with number
// and description, a writer that is not busy, and an unchanged folder.
TEST(GifSave, FailuresAreReportedAndLeaveTheOldFile)
{
    giftest::TempFolder folder;
    const surface::Image small(8, 8, surface::kWhite);

    struct Case {
        const char* name;
        surface::Image picture;
        std::string target;  // relative to the folder
        std::string oldFile; // written first, must survive ("" for none)
        int number;
    };
    std::filesystem::create_directory(folder.path() / "locked");
    // A folder that bears the name of a target, for the EISDIR case.
    std::filesystem::create_directory(folder.path() / "taken.gif");
    const std::vector<Case> cases = {
        {"too wide", surface::Image(32768, 1, 0), "wide.gif", "wide.gif", EOVERFLOW},
        {"too high", surface::Image(1, 32768, 0), "high.gif", "high.gif", EOVERFLOW},
        {"missing folder", small, "missing/out.gif", "", ENOENT},
        {"a folder by that name", small, "taken.gif", "", EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = folder.file(c.target);
        if (!c.oldFile.empty())
            giftest::WriteBytes(folder.file(c.oldFile), kOldContent);
        // Taken after the old file is written and anew for each case, since files of earlier cases
        // stay in the folder.
        const auto before = folder.entries();
        gif::GIF writer;
        EXPECT_FALSE(writer.SaveGIF(c.picture, target, nullptr, false, 0));
        EXPECT_EQ(writer.lastError().number, c.number);
        EXPECT_FALSE(writer.lastError().description.empty());
        EXPECT_FALSE(writer.Busy());
        if (!c.oldFile.empty()) {
            EXPECT_EQ(giftest::ReadBytes(folder.file(c.oldFile)), kOldContent);
        }
        EXPECT_EQ(folder.entries(), before);
    }

    SCOPED_TRACE("folder without write access");
    // The folder above may be entered by anyone, so only the locked folder itself refuses.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::others_read |
                                                    std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    const std::string locked = folder.file("locked/out.gif");
    // Written before the permissions are taken away, because afterwards an ordinary user could not
    // create it.
    giftest::WriteBytes(locked, kOldContent);
    // Replaces the permissions as a whole, so the owner loses write access too. That covers a run
    // as an ordinary user; the bits for others cover the child of a root run.
    std::filesystem::permissions(folder.path() / "locked", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_exec |
                                                               std::filesystem::perms::others_read |
                                                               std::filesystem::perms::others_exec);
    const gif::SaveError error = SaveUnprivileged([&] {
        gif::GIF writer;
        writer.SaveGIF(small, locked, nullptr, false, 0);
        return writer.lastError();
    });
    EXPECT_EQ(error.number, EACCES);
    EXPECT_EQ(giftest::ReadBytes(locked), kOldContent);
    // Looks inside the locked folder itself, where a leftover working file would lie beside
    // out.gif.
    EXPECT_EQ(std::vector<std::string>{"out.gif"},
              [&] {
                  std::vector<std::string> names;
                  for (const auto& e : std::filesystem::directory_iterator(folder.path() / "locked"))
                      names.push_back(e.path().filename().string());
                  return names;
              }());
}

// A device too small for the picture: the write fails part way through the image data.
TEST(GifSave, FullDeviceIsReportedAndLeavesTheOldFile)
{
    giftest::TempFolder folder;
    const std::string mountPoint = folder.file("tiny");
    std::filesystem::create_directory(mountPoint);
    // Mounting needs privileges many test runs lack, so the test is skipped there. The old file of
    // 3000 bytes fits into 64 kB, the new picture does not.
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    const std::string target = mountPoint + "/full.gif";

    const auto indices = giftest::RandomIndices(400 * 400, 11); // about 180 kB of image data
    // Coded on this thread, and by threads that must stop when the writing does.
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        // Written again for each thread count, so the second save also starts with an intact old
        // file.
        giftest::WriteBytes(target, kOldContent);
        gif::GIF writer;
        writer.CodingThreads = threads;
        const bool saved =
            writer.SaveGIF(giftest::IndexedPicture(400, 400, indices), target, nullptr, true, 0);
        const gif::SaveError error = writer.lastError();
        const Bytes after = giftest::ReadBytes(target);
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(mountPoint))
            names.push_back(e.path().filename().string());

        // These checks are EXPECTs, which do not leave the function: the umount after the loop is
        // reached even when one fails.
        EXPECT_FALSE(saved);
        EXPECT_EQ(error.number, ENOSPC);
        EXPECT_FALSE(error.description.empty());
        EXPECT_EQ(after, kOldContent);
        EXPECT_EQ(names, std::vector<std::string>{"full.gif"});
    }
    ::umount(mountPoint.c_str());
}

} // namespace
