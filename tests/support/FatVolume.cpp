#include "FatVolume.h"

#include <cstdlib>

#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

FatVolume::FatVolume(const std::string& under) : mount_(under + "/fat")
{
    if (::geteuid() != 0) {
        why_ = "mounting a volume needs root";
        return;
    }
    const std::string image = under + "/fat.img";
    const std::string make = "truncate -s 8M '" + image + "' && mkfs.vfat '" + image + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
        why_ = "no mkfs.vfat";
        return;
    }
    const std::string folder = "mkdir -p '" + mount_ + "' && ";
    if (std::system((folder + "mount -o loop '" + image + "' '" + mount_ + "' 2>/dev/null").c_str()) == 0) {
        mounted_ = true;
    } else if (std::system((folder + "fusefat -o rw+ '" + image + "' '" + mount_ + "' >/dev/null 2>&1").c_str()) ==
               0) {
        mounted_ = fuse_ = true;
    } else {
        why_ = "cannot mount a FAT volume here (no vfat in the kernel, no fusefat)";
    }
}

FatVolume::~FatVolume()
{
    if (!mounted_)
        return;
    if (fuse_) {
        // A mount that will not go is left to the system: a destructor has no one to tell.
        [[maybe_unused]] const int status = std::system(("fusermount -u '" + mount_ + "' 2>/dev/null").c_str());
    } else {
        ::umount(mount_.c_str());
    }
}

} // namespace testsupport
