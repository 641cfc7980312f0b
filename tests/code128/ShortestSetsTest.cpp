// The automatic code sets against a reader of the symbology (Code128Reader.h): a breadth-first
// search over all value sequences whose reading is a prefix of the data finds the fewest symbol
// characters any symbol can have.
#include "Code128Reader.h"
#include "code128/detail/ShortestSets.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using code128::detail::kFnc1;
using code128::detail::kFnc2;
using code128::detail::kFnc3;
using code128::detail::ShortestValues128;
using testsupport::Read;
using testsupport::ReadAll;
using testsupport::Reader;

// Every reading of one value in one reader state, worked out once: the search below makes
// hundreds of millions of them.
struct Reading {
    bool ok = false;
    Reader after;
    std::vector<int> out;
};

constexpr int kReaderStates = 24;
int KeyOf(const Reader& r) { return r.set * 8 + r.extended * 4 + r.fnc4 * 2 + r.shift; }

const std::vector<Reading>& Readings()
{
    static const std::vector<Reading> table = [] {
        std::vector<Reading> t(kReaderStates * 103);
        for (int set = 0; set < 3; ++set)
            for (int bits = 0; bits < 8; ++bits) {
                const Reader r{set, (bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0};
                for (int v = 0; v <= 102; ++v) {
                    Reading& reading = t[std::size_t(KeyOf(r) * 103 + v)];
                    reading.after = r;
                    reading.ok = Read(reading.after, v, reading.out);
                }
            }
        return t;
    }();
    return table;
}

// The fewest symbol characters, start included, of any well-made symbol carrying `data`.
int FewestCharacters(const std::vector<int>& data)
{
    struct Node {
        std::size_t at;
        Reader r;
        int count;
    };
    const std::vector<Reading>& readings = Readings();
    std::vector<std::array<bool, kReaderStates>> seen(data.size() + 1);
    std::deque<Node> queue;
    for (int set = 0; set < 3; ++set)
        queue.push_back({0, Reader{set}, 1});
    while (!queue.empty()) {
        const Node node = queue.front();
        queue.pop_front();
        const int key = KeyOf(node.r);
        if (seen[node.at][std::size_t(key)])
            continue;
        seen[node.at][std::size_t(key)] = true;
        if (node.at == data.size() && !node.r.fnc4 && !node.r.shift)
            return node.count;
        for (int v = 0; v <= 102; ++v) {
            const Reading& reading = readings[std::size_t(key * 103 + v)];
            if (!reading.ok || node.at + reading.out.size() > data.size() ||
                !std::equal(reading.out.begin(), reading.out.end(), data.begin() + std::ptrdiff_t(node.at)))
                continue;
            queue.push_back({node.at + reading.out.size(), reading.after, node.count + 1});
        }
    }
    return -1;
}

void ExpectShortestAndReadBack(const std::vector<int>& data)
{
    const std::vector<int> values = ShortestValues128(data);
    const std::optional<std::vector<int>> read = ReadAll(values);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(*read, data);
    ASSERT_EQ(int(values.size()), FewestCharacters(data));
}

std::string Shown(const std::vector<int>& data)
{
    std::string s;
    for (const int item : data)
        if (item == kFnc1)
            s += "<FNC1>";
        else if (item >= 32 && item < 127)
            s += char(item);
        else
            s.append("<").append(std::to_string(item)).append(">");
    return s;
}

// Two digits, a capital, a small letter, a control character, a Latin-1 letter and FNC1.
constexpr std::array<int, 7> kAlphabet = {'4', '7', 'A', 'a', 0x01, 0xE9, kFnc1};

TEST(ShortestSets, EveryShortInputOfTheAlphabetGetsTheFewestCharactersAndReadsBack)
{
    for (std::size_t length = 1; length <= 5; ++length) {
        std::vector<std::size_t> digits(length, 0);
        for (;;) {
            std::vector<int> data;
            for (const std::size_t d : digits)
                data.push_back(kAlphabet[d]);
            SCOPED_TRACE(Shown(data));
            ExpectShortestAndReadBack(data);
            if (testing::Test::HasFatalFailure())
                return;
            std::size_t i = 0;
            while (i < length && ++digits[i] == kAlphabet.size())
                digits[i++] = 0;
            if (i == length)
                break;
        }
    }
}

TEST(ShortestSets, LongerRandomInputsRunsOfDigitsAndLatin1)
{
    // Runs long enough for a double FNC4 or a CODE C to pay, mixed with FNC2 and FNC3 too.
    constexpr std::array<int, 12> kPool = {'0', '1', '9', 'Z', 'q', 0x00, 0x1F, 0xC0, 0xFF, kFnc1, kFnc2, kFnc3};
    std::mt19937 random(128);
    for (int round = 0; round < 300; ++round) {
        std::vector<int> data;
        const int length = 6 + int(random() % 10);
        while (int(data.size()) < length) {
            const int item = kPool[random() % kPool.size()];
            const int run = 1 + int(random() % 5);
            data.insert(data.end(), std::size_t(run), item);
        }
        SCOPED_TRACE(Shown(data));
        ExpectShortestAndReadBack(data);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

TEST(ShortestSets, WorkedSymbols)
{
    // Start C and digit pairs; an odd run puts its lone digit where it costs least.
    struct Case {
        const char* name;
        std::vector<int> data;
        std::vector<int> values;
    } const cases[] = {
        {"six digits", {'1', '2', '3', '4', '5', '6'}, {105, 12, 34, 56}},
        {"five digits", {'1', '2', '3', '4', '5'}, {105, 12, 34, 100, 21}},
        {"letter then four digits", {'A', '1', '2', '3', '4'}, {103, 33, 99, 12, 34}},
        {"FNC1 between pairs stays in C", {kFnc1, '0', '1', kFnc1, '1', '0'}, {105, 102, 1, 102, 10}},
        {"lower case one control", {'a', 0x01, 'b'}, {104, 65, 98, 65, 66}},
        {"one Latin-1 byte", {0xE9}, {104, 100, 73}},
        {"a run of Latin-1 bytes", {0xE9, 0xE9, 0xE9, 0xE9}, {104, 100, 100, 73, 73, 73, 73}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> values = ShortestValues128(c.data);
        EXPECT_EQ(values.size(), c.values.size());
        EXPECT_EQ(ReadAll(values), c.data);
    }
    EXPECT_TRUE(ShortestValues128({}).empty());
}

} // namespace
