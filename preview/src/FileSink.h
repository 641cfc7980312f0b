#pragma once

#include "files/ReplacementFile.h"
#include "surface/ByteSink.h"

namespace preview {

// An open replacement file as the sink a writer puts its bytes into; the file's owner commits it.
class FileSink final : public surface::ByteSink {
public:
    explicit FileSink(files::ReplacementFile& file) : file_(file) {}
    void write(const void* data, std::size_t size) override { file_.write(data, size); }
    bool failed() const override { return file_.failed(); }

private:
    files::ReplacementFile& file_;
};

} // namespace preview
