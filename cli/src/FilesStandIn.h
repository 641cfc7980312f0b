#pragma once

// Interim: the whole-file replacement the files module will provide, same names and meaning.

#include <optional>
#include <string>
#include <string_view>

namespace files {

struct FileError {
    int number = 0;
    std::string description;
};

// Replaces `target` with `bytes` once they are completely written; nothing on success.
std::optional<FileError> ReplaceFileWith(const std::string& target, std::string_view bytes);

} // namespace files
