#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace surface {

// Where a writer puts a file's bytes. The caller opened it and, once the writer is done, commits
// it or drops it, so the writer knows nothing of files, names or syncing. The first failure is
// kept by the sink and the bytes after it are dropped; a long writer asks failed() to stop early.
class ByteSink {
public:
    virtual void write(const void* data, std::size_t size) = 0;
    virtual bool failed() const = 0;
    void put(std::uint8_t byte) { write(&byte, 1); }

protected:
    ByteSink() = default;
    ByteSink(const ByteSink&) = default;
    ByteSink& operator=(const ByteSink&) = default;
    ~ByteSink() = default;
};

// The bytes kept in memory.
class StringSink final : public ByteSink {
public:
    void write(const void* data, std::size_t size) override { bytes.append(static_cast<const char*>(data), size); }
    bool failed() const override { return false; }

    std::string bytes;
};

} // namespace surface
