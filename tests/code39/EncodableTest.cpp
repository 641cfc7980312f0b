#include "code39/Encodable.h"

#include <gtest/gtest.h>

namespace {

TEST(Code39Encodable, DataCharactersOnlyAfterUpperCasing)
{
    const struct {
        const char* text;
        bool encodable;
    } rows[] = {
        {"0123456789", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", true},
        {"abc xyz", true}, // upper-cased first
        {"-. $/+%", true},
        {"A*B", false},    // start/stop only
        {"#", false},
        {"@", false},
        {"a!b", false},
        {"\x01", false},   // the markers' codes are not data
        {"\x02", false},
        {"\xC3\xA9", false}, // é upper-cases to É, which has no pattern
        {"\xFF", false},     // a malformed byte
        {"", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(code39::Encodable(r.text), r.encodable);
    }
}

} // namespace
