#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace document::detail {

// The path ("objects[1].data") of the first key that one JSON object of `json` gives twice, keys
// compared as their escapes spell them ("d\u0061ta" is data); nothing when every object's keys
// are its own. A JSON reader keeps one of the two values, so the other would vanish unseen.
// Meant for text a JSON reader took; other bytes are scanned safely, to no sure answer.
std::optional<std::string> RepeatedKey(std::string_view json);

} // namespace document::detail
