#include "Deflate.h"

#include "DeflateParse.h"
#include "Huffman.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace label::detail {

namespace {

// The order the code lengths' own lengths are sent in (RFC 1951, 3.2.7), and the extra bits of
// the code lengths' repeat symbols.
constexpr std::uint8_t kLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr std::uint8_t kRunExtraBits[19] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};

// A block's codes: dynamic (made for its counts, sent in its header) or the fixed ones.
struct Codes {
    std::array<std::uint8_t, 286> literalBits{};
    std::array<std::uint8_t, 31> distanceBits{}; // the last, a literal's, has no code
    std::array<std::uint16_t, 286> literalCodes{};
    std::array<std::uint16_t, 31> distanceCodes{};
    bool fixed = false;
    // The dynamic header: the counts of lengths sent, the code lengths' own code, and the lengths
    // as runs of that code with their extra bits.
    int literalCount = 257, distanceCount = 1, lengthCodeCount = 4;
    std::array<std::uint8_t, 19> lengthBits{};
    std::array<std::uint16_t, 19> lengthCodes{};
    struct Run {
        std::uint8_t symbol;
        std::uint8_t extra;
    };
    std::vector<Run> runs;
};

// The fixed codes, made once: 288 literal and length symbols and 32 distances, of which the two
// of each never sent still take their places among the codes.
const Codes& FixedCodes()
{
    static const Codes fixed = [] {
        Codes c;
        c.fixed = true;
        std::array<std::uint8_t, 288> bits{};
        for (std::size_t s = 0; s < bits.size(); ++s)
            bits[s] = std::uint8_t(FixedBitsOf(s));
        std::array<std::uint16_t, 288> codes{};
        CanonicalCodes(bits, codes);
        std::copy_n(bits.begin(), c.literalBits.size(), c.literalBits.begin());
        std::copy_n(codes.begin(), c.literalCodes.size(), c.literalCodes.begin());
        std::fill_n(c.distanceBits.begin(), 30, std::uint8_t(5));
        CanonicalCodes(std::span(c.distanceBits).first(30), c.distanceCodes);
        return c;
    }();
    return fixed;
}

// Code lengths made for these counts, and the bits the block takes with them, header included;
// the codes themselves are made only for the coding chosen.
std::uint64_t DynamicLengths(const Counts& counts, Codes& codes)
{
    codes.fixed = false;
    const std::uint64_t body = counts.extraBits + HuffmanLengths(counts.literals, 15, codes.literalBits) +
                               HuffmanLengths(counts.distances, 15, std::span(codes.distanceBits).first(30));
    codes.literalCount = 286;
    while (codes.literalCount > 257 && codes.literalBits[std::size_t(codes.literalCount) - 1] == 0)
        --codes.literalCount;
    codes.distanceCount = 30;
    while (codes.distanceCount > 1 && codes.distanceBits[std::size_t(codes.distanceCount) - 1] == 0)
        --codes.distanceCount;
    // Both lists of lengths as one, in runs: 16 repeats the length before 3 to 6 times, 17 and
    // 18 are 3 to 10 and 11 to 138 zeros.
    std::array<std::uint8_t, 286 + 30> all{};
    std::copy_n(codes.literalBits.begin(), codes.literalCount, all.begin());
    std::copy_n(codes.distanceBits.begin(), codes.distanceCount, all.begin() + codes.literalCount);
    const std::size_t total = std::size_t(codes.literalCount + codes.distanceCount);
    codes.runs.clear();
    std::array<std::uint32_t, 19> runCounts{};
    const auto put = [&](std::uint8_t symbol, std::size_t extra) {
        codes.runs.push_back({symbol, std::uint8_t(extra)});
        ++runCounts[symbol];
    };
    for (std::size_t i = 0; i < total;) {
        const std::uint8_t length = all[i];
        std::size_t run = 1;
        while (i + run < total && all[i + run] == length)
            ++run;
        i += run;
        if (length == 0) {
            for (; run >= 11; run -= std::min<std::size_t>(run, 138))
                put(18, std::min<std::size_t>(run, 138) - 11);
            if (run >= 3) {
                put(17, run - 3);
                run = 0;
            }
        } else {
            put(length, 0);
            --run;
            for (; run >= 3; run -= std::min<std::size_t>(run, 6))
                put(16, std::min<std::size_t>(run, 6) - 3);
        }
        for (; run > 0; --run)
            put(length, 0);
    }
    HuffmanLengths(runCounts, 7, codes.lengthBits);
    codes.lengthCodeCount = 19;
    while (codes.lengthCodeCount > 4 && codes.lengthBits[kLengthOrder[codes.lengthCodeCount - 1]] == 0)
        --codes.lengthCodeCount;
    std::uint64_t bits = 3 + 5 + 5 + 4 + 3 * std::uint64_t(codes.lengthCodeCount);
    for (std::size_t s = 0; s < runCounts.size(); ++s)
        bits += std::uint64_t(runCounts[s]) * (codes.lengthBits[s] + kRunExtraBits[s]);
    return bits + body;
}

void MakeCodes(Codes& codes)
{
    // Past the counts sent, every length is 0.
    CanonicalCodes(std::span(codes.literalBits).first(std::size_t(codes.literalCount)), codes.literalCodes);
    CanonicalCodes(std::span(codes.distanceBits).first(std::size_t(codes.distanceCount)), codes.distanceCodes);
    CanonicalCodes(codes.lengthBits, codes.lengthCodes);
}

// Bits into bytes, lowest bit first, in a buffer of the thread's kept from stream to stream, so
// that its room is neither asked for nor cleared each time.
class BitWriter {
public:
    BitWriter() : bytes_(buffer()) {}
    // Makes room for `bytes` more bytes, so that put() need not ask.
    void room(std::size_t bytes)
    {
        if (bytes_.size() < at_ + bytes + 8)
            bytes_.resize(std::max(at_ + bytes + 8, 2 * bytes_.size()));
    }
    // At most 32 bits.
    void put(std::uint32_t bits, int count)
    {
        held_ |= std::uint64_t(bits) << filled_;
        filled_ += count;
        if (filled_ >= 32) {
            std::uint32_t low = std::uint32_t(held_);
            if constexpr (std::endian::native == std::endian::big)
                low = __builtin_bswap32(low);
            std::memcpy(bytes_.data() + at_, &low, 4);
            at_ += 4;
            held_ >>= 32;
            filled_ -= 32;
        }
    }
    // Appends what was put to `out`, up to the next byte boundary.
    void finish(std::string& out)
    {
        for (; filled_ > 0; filled_ -= 8, held_ >>= 8)
            bytes_[at_++] = std::uint8_t(held_);
        out.append(reinterpret_cast<const char*>(bytes_.data()), at_);
    }

private:
    static std::vector<std::uint8_t>& buffer()
    {
        thread_local std::vector<std::uint8_t> bytes;
        return bytes;
    }
    std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
    std::uint64_t held_ = 0;
    int filled_ = 0;
};

void PutBlock(const Token* tokens, std::size_t count, const Codes& codes, bool last, BitWriter& bits)
{
    bits.put(last ? 1 : 0, 1);
    bits.put(codes.fixed ? 1 : 2, 2);
    if (!codes.fixed) {
        bits.put(std::uint32_t(codes.literalCount - 257), 5);
        bits.put(std::uint32_t(codes.distanceCount - 1), 5);
        bits.put(std::uint32_t(codes.lengthCodeCount - 4), 4);
        for (int i = 0; i < codes.lengthCodeCount; ++i)
            bits.put(codes.lengthBits[kLengthOrder[i]], 3);
        for (const Codes::Run& run : codes.runs) {
            bits.put(codes.lengthCodes[run.symbol], codes.lengthBits[run.symbol]);
            bits.put(run.extra, kRunExtraBits[run.symbol]);
        }
    }
    // Without a branch for literals and copies, which come in no order a branch predicts: a
    // literal's length and distance are codes of no bits. A code and its extra bits make at most
    // 15 + 13 bits, one put.
    for (std::size_t i = 0; i < count; ++i) {
        const Token& t = tokens[i];
        const int symbolBits = codes.literalBits[t.symbol];
        bits.put(codes.literalCodes[t.symbol] | std::uint32_t(t.lengthExtra) << symbolBits, symbolBits + t.lengthExtraBits);
        const int distanceBits = codes.distanceBits[t.distance];
        bits.put(codes.distanceCodes[t.distance] | std::uint32_t(t.distanceExtra) << distanceBits,
                 distanceBits + kDistanceExtraBits[t.distance]);
    }
    bits.put(codes.literalCodes[256], codes.literalBits[256]);
}

// Adler-32 (RFC 1950) of the rows, a run of equal rows in one step: a row of L bytes with sum
// S and sum of running sums T, put n times after a state (a, b), makes a + nS and
// b + n(La + T) + LS n(n-1)/2.
class Adler {
public:
    void add(const std::uint8_t* row, std::size_t length, std::uint64_t times)
    {
        std::uint64_t s = 0, t = 0;
        // 4096 bytes at a time, so that t stays far below 2^64; eight at a time within them.
        for (std::size_t from = 0; from < length; from += 4096) {
            const std::size_t end = std::min(length, from + 4096);
            std::size_t i = from;
            for (; i + 8 <= end; i += 8)
                addEight(row + i, s, t);
            for (; i < end; ++i) {
                s += row[i];
                t += s;
            }
            t %= kBase;
        }
        s %= kBase;
        if (times == 1) {
            b_ = (b_ + (length % kBase) * a_ + t) % kBase;
            a_ = (a_ + s) % kBase;
            return;
        }
        const std::uint64_t n = times % kBase, l = length % kBase;
        const std::uint64_t pairs = (times % 2 == 0 ? (times / 2) % kBase * ((times - 1) % kBase)
                                                    : times % kBase * (((times - 1) / 2) % kBase)) %
                                    kBase;
        b_ = (b_ + n * ((l * a_ + t) % kBase) + l * s % kBase * pairs) % kBase;
        a_ = (a_ + n * s) % kBase;
    }
    std::uint32_t value() const { return std::uint32_t(b_ << 16 | a_); }

private:
    // Eight bytes b0..b7 add 8s + 8b0 + 7b1 + ... + 1b7 to t and their sum to s. In 16-bit lanes
    // of the even bytes and of the odd ones: a lane sum is the top lane of a product with ones,
    // a weighted sum the top lane of a product with the weights in the lanes' opposite order
    // (no lane of either product passes 16 bits, so none carries into the next).
    static void addEight(const std::uint8_t* p, std::uint64_t& s, std::uint64_t& t)
    {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        if constexpr (std::endian::native == std::endian::big)
            x = __builtin_bswap64(x); // b0 in the low byte
        constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;
        const std::uint64_t even = x & kLanes, odd = (x >> 8) & kLanes;
        const std::uint64_t sum = ((even + odd) * 0x0001000100010001ull) >> 48;
        const std::uint64_t weighted = ((even * 0x0008000600040002ull) >> 48) + ((odd * 0x0007000500030001ull) >> 48);
        t += 8 * s + weighted;
        s += sum;
    }

    static constexpr std::uint64_t kBase = 65521;
    std::uint64_t a_ = 1, b_ = 0;
};

} // namespace

void AppendZlibStream(std::span<const std::uint8_t* const> rows, std::size_t stride, std::string& out)
{
    // Runs of rows alike: the caller shares a pointer between rows alike. (Rows alike under two
    // pointers still come out as a copy from above each, only found slower.)
    thread_local std::vector<std::uint32_t> repeats;
    repeats.clear();
    for (std::size_t r = 0; r < rows.size();) {
        std::size_t n = 1;
        while (r + n < rows.size() && rows[r + n] == rows[r])
            ++n;
        repeats.push_back(std::uint32_t(n - 1));
        r += n;
    }

    out.append("\x78\x01", 2); // deflate with a 32 KiB window; the check bits of the two bytes
    thread_local Codes dynamic;
    BitWriter bits;
    Adler adler;
    for (std::size_t firstRun = 0, firstRow = 0; firstRun < repeats.size();) {
        // The block: runs until kBlockBytes of rows unlike the row before.
        std::size_t endRun = firstRun, endRow = firstRow;
        while (endRun < repeats.size() && (endRun - firstRun) * stride < kBlockBytes) {
            adler.add(rows[endRow], stride, repeats[endRun] + 1);
            endRow += repeats[endRun] + 1;
            ++endRun;
        }
        const Parsed parsed =
            ParseBlock({rows.subspan(firstRow, endRow - firstRow), firstRow > 0 ? rows[firstRow - 1] : nullptr,
                        std::span<const std::uint32_t>(repeats).subspan(firstRun, endRun - firstRun)},
                       stride);
        const Counts& counts = parsed.counts;
        // The codes made for the block, or the fixed ones where they come out shorter.
        const Codes* codes = &FixedCodes();
        if (DynamicLengths(counts, dynamic) < counts.fixedBits) {
            MakeCodes(dynamic);
            codes = &dynamic;
        }
        // At most 48 bits a token, and the header's few hundred bytes.
        bits.room(parsed.size * 6 + 1024);
        PutBlock(parsed.tokens, parsed.size, *codes, endRun == repeats.size(), bits);
        firstRun = endRun;
        firstRow = endRow;
    }
    bits.finish(out);
    const std::uint32_t check = adler.value();
    const char bytes[4] = {char(check >> 24), char(check >> 16), char(check >> 8), char(check)};
    out.append(bytes, 4);
}

} // namespace label::detail
