// A real FAT volume, where one can be mounted (root, dosfstools, a kernel with vfat): no hard
// links, no unnamed files, names compared without case.
#include "TempFolder.h"
#include "files/ReplacementFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// SetUp makes an image file, formats it and mounts it through a loop device. A skip there keeps
// the test body from running but not TearDown, which is why `mounted` records whether there is
// anything to unmount.
class FatVolume : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a volume needs root";
        const std::string image = folder.file("fat.img");
        // The commands are joined by &&, so a failure of either one gives a nonzero result and a
        // skip.
        const std::string make = "truncate -s 8M '" + image + "' && mkfs.vfat '" + image + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0)
            GTEST_SKIP() << "no mkfs.vfat";
        mount = folder.file("mnt");
        const std::string attach = "mkdir -p '" + mount + "' && mount -o loop '" + image + "' '" + mount + "' 2>/dev/null";
        if (std::system(attach.c_str()) != 0)
            GTEST_SKIP() << "cannot mount a FAT volume here";
        mounted = true;
    }
    void TearDown() override
    {
        // This runs before the fixture's members are destroyed, so the volume is detached before
        // its folder is cleaned up.
        if (mounted)
            ::umount(mount.c_str());
    }

    testsupport::TempFolder folder;
    std::string mount;
    bool mounted = false;
};

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(FatVolume, NewFilesAreMadeAndNamesDifferingInCaseAreOne)
{
    EXPECT_TRUE(files::NamesIgnoreCase(mount));
    EXPECT_EQ(files::ReplaceFileWith(mount + "/Abc.png", "first", nullptr, files::Existing::Keep), std::nullopt);
    const auto second = files::ReplaceFileWith(mount + "/abc.png", "second", nullptr, files::Existing::Keep);
    ASSERT_TRUE(second);
    // The second name differs only in case, so on this volume it is already taken and Keep has to
    // refuse it.
    EXPECT_EQ(second->number, EEXIST);
    EXPECT_EQ(Read(mount + "/Abc.png"), "first");
    EXPECT_TRUE(files::RemoveAbandonedFiles(mount).empty()) << "nothing hidden left";
}

TEST(CaseOfNames, ALinuxFolderTellsCaseApart)
{
    testsupport::TempFolder folder;
    EXPECT_FALSE(files::NamesIgnoreCase(folder.path().string()));
    // Finding out how the folder treats case must not leave a file in it.
    EXPECT_TRUE(folder.entries().empty()) << "the probe is gone";
}

} // namespace
