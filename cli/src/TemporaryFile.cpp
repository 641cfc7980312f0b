#include "TemporaryFile.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace cli {

int UnnamedTemporaryFile()
{
    const char* folder = std::getenv("TMPDIR");
    int fd = ::open(folder && *folder ? folder : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A file system without unnamed files: the C library's, removed as soon as it is made.
        std::FILE* f = std::tmpfile();
        fd = f ? ::fcntl(::fileno(f), F_DUPFD_CLOEXEC, 0) : -1;
        if (f)
            std::fclose(f);
    }
    return fd;
}

} // namespace cli
