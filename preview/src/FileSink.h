#pragma once

#include "files/ReplacementFile.h"
#include "surface/ByteSink.h"

namespace preview {

// An open replacement file as the sink a writer puts its bytes into; the file's owner commits it.
class FileSink final : public surface::ByteSink {
public:
    explicit FileSink(files::ReplacementFile& file) : file_(file) {}
    void Write(const void* data, std::size_t size) override { file_.Write(data, size); }
    bool Failed() const override { return file_.Failed(); }

private:
    files::ReplacementFile& file_;
};

} // namespace preview
