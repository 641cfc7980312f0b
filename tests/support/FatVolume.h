#pragma once

#include <string>

namespace testsupport {

// A FAT volume of a few megabytes mounted in a folder of `under` for as long as the object lives:
// by the kernel where it has vfat, else through fusefat. Needs root and mkfs.vfat; `mounted()`
// says whether it could be had, `why()` why not.
class FatVolume {
public:
    explicit FatVolume(const std::string& under);
    ~FatVolume();
    FatVolume(const FatVolume&) = delete;
    FatVolume& operator=(const FatVolume&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::string& path() const { return mount_; }

private:
    std::string mount_;
    std::string why_;
    bool mounted_ = false;
    bool fuse_ = false;
};

} // namespace testsupport
