// A real FAT volume, where one can be mounted (root, dosfstools, a kernel with vfat): no hard
// links, no unnamed files, names compared without case.
#include "FatVolume.h"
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

class FatVolume : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!volume.mounted())
            GTEST_SKIP() << volume.why();
        mount = volume.path();
    }

    testsupport::TempFolder folder;
    testsupport::FatVolume volume{folder.path().string()};
    std::string mount;
};

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(FatVolume, NewFilesAreMadeAndNamesDifferingInCaseAreOne)
{
    EXPECT_TRUE(files::NamesIgnoreCase(mount));
    // Below folders whose own names have letters of either case.
    ASSERT_EQ(std::system(("mkdir -p '" + mount + "/Labels/stick'").c_str()), 0);
    EXPECT_TRUE(files::NamesIgnoreCase(mount + "/Labels/stick"));
    EXPECT_TRUE(files::NamesIgnoreCase(mount + "/Labels/stick/"));
    EXPECT_EQ(files::ReplaceFileWith(mount + "/Abc.png", "first", nullptr, files::Existing::Keep), std::nullopt);
    const auto second = files::ReplaceFileWith(mount + "/abc.png", "second", nullptr, files::Existing::Keep);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->number, EEXIST);
    EXPECT_EQ(Read(mount + "/Abc.png"), "first");
    EXPECT_TRUE(files::RemoveAbandonedFiles(mount).empty()) << "nothing hidden left";
}

// Such a volume keeps no permission bits, and may refuse to be asked for them: a replacement
// takes the volume's, as the old file had them.
TEST_F(FatVolume, AFileIsReplacedThoughTheVolumeKeepsNoModes)
{
    ASSERT_EQ(files::ReplaceFileWith(mount + "/label.png", "old"), std::nullopt);
    EXPECT_EQ(files::ReplaceFileWith(mount + "/label.png", "new"), std::nullopt);
    EXPECT_EQ(Read(mount + "/label.png"), "new");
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
