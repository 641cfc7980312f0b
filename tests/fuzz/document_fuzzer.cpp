// Any bytes as a label document's file.
//
// Properties: a file is either a document or refused with one message in the reader's one shape,
// "fuzz.bclabel: ..." (a repeated key, a typo, a value out of range: never a crash); a document
// read is written as a file that reads back, and writing that gives the same text again. So no
// value the reader takes is one its writer cannot write, and a repeated key's scan, run on every
// file the JSON reader takes, stays inside its bytes.

#include "FuzzSupport.h"

#include "document/DocumentFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<document::Document> read = document::ReadDocument(json, "fuzz.bclabel", error);
    if (!read) {
        if (error.rfind("fuzz.bclabel:", 0) != 0) {
            std::fprintf(stderr, "a refusal out of shape: %s\n", error.c_str());
            std::abort();
        }
        return 0;
    }
    const std::string written = document::WriteDocument(*read);
    const std::optional<document::Document> back = document::ReadDocument(written, "written.bclabel", error);
    if (!back) {
        std::fprintf(stderr, "what was written does not read back: %s\n%s\n", error.c_str(), written.c_str());
        std::abort();
    }
    if (document::WriteDocument(*back) != written) {
        std::fprintf(stderr, "written again differently:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
