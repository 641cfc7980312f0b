#include "DeflateParse.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace label::detail {

namespace {

constexpr std::size_t kWindow = 32768;
constexpr std::size_t kMostCopy = 258;
constexpr std::size_t kLeastCopy = 4;
constexpr int kChainSteps = 6;
// A copy shorter than this waits a byte, in rows of many values, in case a longer one starts there.
constexpr std::size_t kLazyBelow = 32;

// A length or distance as its symbol and the extra bits after it (RFC 1951, 3.2.5).
struct Coded {
    std::uint16_t symbol;
    std::uint8_t extraBits;
    std::uint16_t extra;
};

constexpr Coded LengthCode(std::size_t length)
{
    if (length == kMostCopy)
        return {285, 0, 0};
    const auto v = unsigned(length - 3);
    if (v < 8)
        return {std::uint16_t(257 + v), 0, 0};
    const int top = std::bit_width(v) - 1; // 3 to 7
    const int extraBits = top - 2;
    return {std::uint16_t(257 + 4 * (top - 1) + ((v >> extraBits) & 3u)), std::uint8_t(extraBits),
            std::uint16_t(v & ((1u << extraBits) - 1))};
}

constexpr auto kLengthCodes = [] {
    std::array<Coded, kMostCopy + 1> codes{};
    for (std::size_t length = 3; length <= kMostCopy; ++length)
        codes[length] = LengthCode(length);
    return codes;
}();

constexpr Coded DistanceCode(std::size_t distance)
{
    const auto v = unsigned(distance - 1);
    if (v < 4)
        return {std::uint16_t(v), 0, 0};
    const int top = std::bit_width(v) - 1; // 2 to 14
    const int extraBits = top - 1;
    return {std::uint16_t(2 * top + ((v >> extraBits) & 1u)), std::uint8_t(extraBits),
            std::uint16_t(v & ((1u << extraBits) - 1))};
}

// How many bytes from a and b agree, up to `limit`; eight compared at a time.
std::size_t Agreeing(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit)
{
    std::size_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n + 8 <= limit; n += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, a + n, 8);
            std::memcpy(&y, b + n, 8);
            if (const std::uint64_t differ = x ^ y)
                return n + std::size_t(std::countr_zero(differ) / 8);
        }
    }
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

std::size_t RunOf(const std::uint8_t* a, std::uint8_t value, std::size_t limit)
{
    std::size_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t pattern = value * 0x0101010101010101ull;
        for (; n + 8 <= limit; n += 8) {
            std::uint64_t x;
            std::memcpy(&x, a + n, 8);
            if (const std::uint64_t differ = x ^ pattern)
                return n + std::size_t(std::countr_zero(differ) / 8);
        }
    }
    while (n < limit && a[n] == value)
        ++n;
    return n;
}

struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
};

// Where each string of four bytes (the shortest copy the chains are asked for) of the row being
// parsed and of the one parsed before it was seen, newest first: only those two rows are ever
// looked in, so their entries go round a ring that holds two rows' worth, and an entry of an
// older row is one numbered before the row above's first.
class Chains {
public:
    // For a new block: nothing seen before counts.
    void reset(std::size_t stride)
    {
        head_.fill(-1);
        stride_ = stride;
        std::size_t room = 1;
        while (room < 2 * stride)
            room *= 2;
        ring_.resize(room);
        mask_ = std::uint32_t(room - 1);
        count_ = 0;
        aboveFirst_ = hereFirst_ = 0;
        rows_ = 0;
    }
    // The row parsed from now on, `offset` bytes into the block's stream.
    void nextRow(const std::uint8_t* row, std::size_t offset)
    {
        above_ = here_;
        here_ = {row, offset};
        aboveFirst_ = hereFirst_;
        hereFirst_ = count_;
        ++rows_;
    }
    void insert(std::size_t column)
    {
        if (column + kLeastCopy > stride_ || rows_ == 0)
            return;
        const std::uint32_t h = hash(here_.bytes + column);
        ring_[std::uint32_t(count_) & mask_] = {std::uint32_t(column), head_[h]};
        head_[h] = count_++;
    }
    // insert() of each column from `from` up to `to`, each string hashed from the one before it.
    void insert(std::size_t from, std::size_t to)
    {
        if (rows_ == 0 || stride_ < kLeastCopy)
            return;
        to = std::min(to, stride_ - kLeastCopy + 1);
        if (from >= to)
            return;
        const std::uint8_t* p = here_.bytes;
        std::uint32_t v = std::uint32_t(p[from]) << 8 | std::uint32_t(p[from + 1]) << 16 | std::uint32_t(p[from + 2]) << 24;
        for (std::size_t column = from; column < to; ++column) {
            v = v >> 8 | std::uint32_t(p[column + 3]) << 24;
            const std::uint32_t h = (v * 2654435761u) >> (32 - kHashBits);
            ring_[std::uint32_t(count_) & mask_] = {std::uint32_t(column), head_[h]};
            head_[h] = count_++;
        }
    }
    // The longest copy through the chain for the bytes from `column` of the row, up to `limit`.
    Match longest(std::size_t column, std::size_t limit) const
    {
        Match best;
        if (column + kLeastCopy > stride_ || rows_ == 0)
            return best;
        std::int32_t at = head_[hash(here_.bytes + column)];
        // The row itself and the one above: a glyph's rows further up are seldom copied from
        // cheaper than their own literals cost.
        for (int step = 0; step < kChainSteps && at >= aboveFirst_; ++step) {
            const Entry& e = ring_[std::uint32_t(at) & mask_];
            const bool here = at >= hereFirst_;
            const Row& seen = here ? here_ : above_;
            const std::size_t distance = here_.offset + column - (seen.offset + e.column);
            if (distance > kWindow)
                break;
            // Only a copy that agrees one byte past the best so far can be longer: that byte first.
            const std::uint8_t* from = here_.bytes + column;
            const std::uint8_t* to = seen.bytes + e.column;
            const std::size_t most = here ? limit : std::min(limit, stride_ - e.column);
            if (most > best.length && from[best.length] == to[best.length]) {
                const std::size_t n = Agreeing(from, to, most);
                if (n > best.length)
                    best = {n, distance};
            }
            at = e.previous;
        }
        return best;
    }

private:
    static constexpr int kHashBits = 13;
    static std::uint32_t hash(const std::uint8_t* p)
    {
        const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                std::uint32_t(p[3]) << 24;
        return (v * 2654435761u) >> (32 - kHashBits);
    }
    struct Entry {
        std::uint32_t column;
        std::int32_t previous; // the entry before it of the same string, numbered as count_
    };
    struct Row {
        const std::uint8_t* bytes = nullptr;
        std::size_t offset = 0;
    };
    std::array<std::int32_t, std::size_t(1) << kHashBits> head_{};
    std::vector<Entry> ring_;
    std::uint32_t mask_ = 0;
    std::int32_t count_ = 0; // entries made in the block
    std::int32_t aboveFirst_ = 0, hereFirst_ = 0; // the first entries of the row above and of this one
    Row above_, here_;
    std::size_t rows_ = 0;
    std::size_t stride_ = 0;
};

// Bit j of the result: whether bytes j of the eight at a and b are equal.
std::uint32_t EqualBytes(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t x = a ^ b;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    // The high bit of each byte that is zero, exactly: no carry crosses from one byte to the next.
    const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
    // Gathers bit 8j+7 into bit 56+j.
    return std::uint32_t(((zero >> 7) * 0x0102040810204080ull) >> 56);
}

std::uint64_t Load8(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v);
    return v;
}

// Where a copy of kLeastCopy bytes or more may start in a row: bit i of `above` where bytes i to
// i+3 agree with the row above, of `before` where they equal the byte before i; 64 positions a
// word. A copy refused has its positions cleared, so the next is found by a scan of bits.
class CopyStarts {
public:
    // `up` the row above, or nullptr when there is none to copy from; `previous` the byte before
    // the row, when `hasPrevious`.
    void make(const std::uint8_t* row, const std::uint8_t* up, bool hasPrevious, std::uint8_t previous, std::size_t stride)
    {
        const std::size_t words = stride / 64 + 2; // a word of zeros past the end
        above_.assign(words, 0);
        before_.assign(words, 0);
        std::size_t i = 0;
        for (; i + 9 <= stride; i += 8) {
            const std::uint64_t bytes = Load8(row + i);
            if (up)
                above_[i / 64] |= std::uint64_t(EqualBytes(bytes, Load8(up + i))) << (i % 64);
            const std::uint64_t previousBytes = i > 0 ? Load8(row + i - 1) : bytes << 8 | previous;
            before_[i / 64] |= std::uint64_t(EqualBytes(bytes, previousBytes)) << (i % 64);
        }
        for (; i < stride; ++i) {
            if (up && row[i] == up[i])
                above_[i / 64] |= std::uint64_t(1) << (i % 64);
            if ((i > 0 || hasPrevious) && row[i] == (i > 0 ? row[i - 1] : previous))
                before_[i / 64] |= std::uint64_t(1) << (i % 64);
        }
        if (!hasPrevious)
            before_[0] &= ~std::uint64_t(1);
        startsOf(above_);
        startsOf(before_);
    }
    bool above(std::size_t i) const { return (above_[i / 64] >> (i % 64)) & 1; }
    bool before(std::size_t i) const { return (before_[i / 64] >> (i % 64)) & 1; }
    // The first position from `from` where a copy may start; past the row's end when none.
    std::size_t next(std::size_t from) const
    {
        for (std::size_t w = from / 64; w < above_.size(); ++w) {
            std::uint64_t bits = above_[w] | before_[w];
            if (w == from / 64)
                bits &= ~std::uint64_t(0) << (from % 64);
            if (bits)
                return w * 64 + std::size_t(std::countr_zero(bits));
        }
        return above_.size() * 64;
    }
    void refuseAbove(std::size_t from, std::size_t to) { clear(above_, from, to); }
    void refuseBefore(std::size_t from, std::size_t to) { clear(before_, from, to); }

private:
    // Equal bytes into starts of four equal bytes: bit i stays where bits i to i+3 are set.
    static void startsOf(std::vector<std::uint64_t>& bits)
    {
        for (std::size_t w = 0; w + 1 < bits.size(); ++w) {
            const std::uint64_t e = bits[w], next = bits[w + 1];
            const auto shifted = [&](int k) { return e >> k | next << (64 - k); };
            std::uint64_t all = e;
            for (int k = 1; k < int(kLeastCopy); ++k)
                all &= shifted(k);
            bits[w] = all;
        }
    }
    static void clear(std::vector<std::uint64_t>& bits, std::size_t from, std::size_t to)
    {
        for (std::size_t i = from; i < to; ++i)
            bits[i / 64] &= ~(std::uint64_t(1) << (i % 64));
    }
    std::vector<std::uint64_t> above_, before_;
};

// Whether the block's rows hold bytes of more than four values (past their filter bytes).
bool ManyValues(const Block& block, std::size_t stride)
{
    std::array<bool, 256> seen{};
    int values = 0;
    for (std::size_t r = 0; const std::uint32_t alike : block.repeats) {
        for (const std::uint8_t* p = block.rows[r] + 1; p < block.rows[r] + stride; ++p) {
            values += !seen[*p];
            seen[*p] = true;
        }
        if (values > 4)
            return true;
        r += 1 + alike;
    }
    return false;
}

// A block as tokens, and their counts. Every byte is matched against the row above (each row's
// filter byte is None, so its bytes line up with the row above's) and against the byte before; a
// copy from the row above that reaches a row's end runs on into the rows below while they agree.
// In a block of many byte values, where neither gives a copy, the chains are asked for one, and
// every copy is taken. In a block of few, a copy is taken only where it is likely to cost less
// than the literals it stands for, as the literals counted so far in the block price them: runs
// of two byte values (a 2D symbol's modules) cost a bit or two a byte, which a short copy does
// not beat.
class Parser {
public:
    const std::vector<Token>& tokens() const { return tokens_; }
    std::size_t size() const { return size_; }
    // The symbols' counts, the end of the block's among them.
    const Counts& counts() const { return counts_; }

    void parse(const Block& block, std::size_t stride)
    {
        counts_ = {};
        stride_ = stride;
        bitsOfCount_.fill(1);
        size_ = 0;
        // Every token stands for one byte at least, and a copy from above for up to 258: the rows
        // unlike the one above (a block's worth and one row more at the most) give a token a byte,
        // a row like the one above a few at the most.
        const bool vertical = stride <= kWindow;
        const std::size_t rows = block.rows.size();
        const std::size_t bound = std::min(rows * stride, kBlockBytes + stride) + rows * (stride / 255 + 2) + 16;
        if (tokens_.size() < bound)
            tokens_.resize(bound);
        // Rows of few byte values (a 2D symbol's modules, bars of whole bytes) are runs whose
        // literals cost a bit or two, which only long copies beat, and which copies from elsewhere
        // than above and before seldom do; nor do a 2D symbol's module rows, each repeated for
        // every dot of its height whatever values its bytes take. The rows of a caption's glyphs,
        // each unlike the next, of bytes of many values, have patterns that recur along them,
        // which are taken wherever found, as any deflate takes them.
        std::size_t alone = 0;
        for (const std::uint32_t alike : block.repeats)
            alone += alike == 0;
        const bool chained = 4 * alone >= block.repeats.size() && ManyValues(block, stride);
        if (chained)
            chains_.reset(stride);
        const Coded above = vertical ? DistanceCode(stride) : Coded{};
        std::size_t open = 0; // a copy from the row above, still running
        const std::uint8_t* repeated = nullptr; // the last row that was all copy
        const auto close = [&] {
            if (open >= 3)
                putCopy(open, above);
            else // a whole row of two bytes, the only copy from above this short
                for (std::size_t i = stride - open; i < stride; ++i)
                    putLiteral(repeated[i]);
            open = 0;
        };
        // A row unlike the row before it, `up` (nullptr for the picture's first).
        std::size_t offset = 0; // of the row in the block's stream
        const auto parseRow = [&](const std::uint8_t* row, const std::uint8_t* up) {
            if (chained)
                chains_.nextRow(row, offset);
            starts_.make(row, vertical ? up : nullptr, up != nullptr, up ? up[stride - 1] : 0, stride);
            for (std::size_t c = 0; c < stride;) {
                if (open > 0) {
                    if (const std::size_t n = Agreeing(row + c, up + c, stride - c); n > 0) {
                        open += n;
                        c += n;
                        continue;
                    }
                    close();
                }
                if (!chained) {
                    // Literals up to where a copy may start, quickly: no copy to weigh among them.
                    const std::size_t to = std::min(starts_.next(c), stride);
                    for (; c < to; ++c)
                        putLiteral(row[c]);
                    if (c == stride)
                        continue;
                }
                const std::size_t left = stride - c;
                const std::size_t agree = starts_.above(c) ? Agreeing(row + c, up + c, left) : 0;
                const std::size_t run = starts_.before(c) ? RunOf(row + c, c > 0 ? row[c - 1] : up[stride - 1], left) : 0;
                // The copy to take here, if any: from above, from the byte before, through the
                // chains. A copy refused is refused for what is left of it too: its literals only
                // get cheaper.
                Match take;
                if (agree >= kLeastCopy && (agree == left || agree >= run)) {
                    if (chained || agree == left || worth(row + c, agree, above))
                        take = {agree, stride};
                    else
                        starts_.refuseAbove(c, c + agree - kLeastCopy + 1);
                }
                if (take.length == 0 && run >= kLeastCopy) {
                    if (chained || worth(row + c, std::min(run, kMostCopy), Coded{}))
                        take = {std::min(run, kMostCopy), 1};
                    else
                        starts_.refuseBefore(c, c + run - kLeastCopy + 1);
                }
                if (take.length == 0 && chained && literalsDear(row + c, left)) {
                    const Match m = chains_.longest(c, std::min(left, kMostCopy));
                    if (m.length >= kLeastCopy)
                        take = m;
                }
                if (chained)
                    chains_.insert(c);
                // In rows of many values, a short copy waits a byte in case a longer one starts there.
                if (take.length > 0 && chained && take.length < kLazyBelow && take.length < left &&
                    longestAt(row, up, c + 1) > take.length)
                    take = {};
                if (take.length > 0) {
                    if (chained)
                        chains_.insert(c + 1, c + std::min(take.length, kLazyBelow));
                    if (take.distance == stride) {
                        // Reaching the row's end, it may run on into the rows below.
                        open = take.length;
                    } else {
                        putCopy(take.length, take.distance == 1 ? Coded{} : DistanceCode(take.distance));
                    }
                    c += take.length;
                    continue;
                }
                putLiteral(row[c]);
                ++c;
            }
        };
        std::size_t r = 0;
        for (const std::uint32_t alike : block.repeats) {
            const std::uint8_t* row = block.rows[r];
            offset = r * stride;
            parseRow(row, r == 0 ? block.above : block.rows[r - 1]);
            if (vertical && alike > 0) {
                open += alike * stride;
                repeated = row;
            } else {
                for (std::uint32_t k = 1; k <= alike; ++k) { // too long a row for a copy from above
                    offset = (r + k) * stride;
                    parseRow(row, row);
                }
            }
            r += 1 + alike;
        }
        if (open > 0)
            close();
        ++counts_.literals[256]; // the end of the block
        // The literals in the fixed codes: 8 bits each, 9 from 144 up.
        counts_.fixedBits += 8 * std::uint64_t(counts_.literalTotal) + FixedBitsOf(256);
        for (std::size_t v = 144; v < 256; ++v)
            counts_.fixedBits += counts_.literals[v];
    }

private:
    // The longest copy of any kind that starts at `c` of the row, for the byte's wait.
    std::size_t longestAt(const std::uint8_t* row, const std::uint8_t* up, std::size_t c) const
    {
        const std::size_t left = stride_ - c;
        std::size_t best = starts_.above(c) ? Agreeing(row + c, up + c, left) : 0;
        if (starts_.before(c))
            best = std::max(best, RunOf(row + c, row[c - 1], left));
        return std::max(best, chains_.longest(c, std::min(left, kMostCopy)).length);
    }

    // The bits a literal of `value` is likely to take in this block's code: the log of the share
    // of the literals so far that are not it, near enough, without a division (`bitsOfTotal` is
    // bitsOfTotal()'s).
    int literalBits(std::uint8_t value, int bitsOfTotal) const { return std::max(1, bitsOfTotal - bitsOfCount_[value]); }
    int bitsOfTotal() const { return int(std::bit_width(counts_.literalTotal + 16u)); }
    // Whether the literals of the bytes from `p` would cost more than a copy of `length` from
    // `distance`: a length and a distance take some nine bits besides their extra bits.
    bool worth(const std::uint8_t* p, std::size_t length, const Coded& distance) const
    {
        const int copy = 9 + kLengthCodes[std::min(length, kMostCopy)].extraBits + distance.extraBits;
        if (length > std::size_t(copy)) // a literal takes a bit at the least
            return true;
        const int total = bitsOfTotal();
        int literals = 0;
        for (std::size_t i = 0; i < length && literals <= copy; ++i)
            literals += literalBits(p[i], total);
        return literals > copy;
    }
    // Whether the next few bytes as literals could cost more than a copy: if not, the chains are
    // not worth asking.
    bool literalsDear(const std::uint8_t* p, std::size_t left) const
    {
        const int total = bitsOfTotal();
        int bits = 0;
        for (std::size_t i = 0; i < std::min<std::size_t>(left, 8) && bits <= 12; ++i)
            bits += literalBits(p[i], total);
        return bits > 12;
    }
    void putLiteral(std::uint8_t value)
    {
        tokens_[size_++] = {value, 0, 0, 0, kNoDistance};
        bitsOfCount_[value] = std::uint8_t(std::bit_width(++counts_.literals[value] + 1));
        ++counts_.literalTotal;
    }
    void putCopy(std::size_t length, const Coded& distance)
    {
        while (length > 0) {
            std::size_t n = std::min(length, kMostCopy);
            if (length > n && length - n < 3)
                n = length - 3; // leaves three, where one or two could not be a copy
            const Coded& l = kLengthCodes[n];
            tokens_[size_++] = {l.symbol, l.extra, distance.extra, l.extraBits, std::uint8_t(distance.symbol)};
            ++counts_.literals[l.symbol];
            ++counts_.distances[distance.symbol];
            counts_.extraBits += l.extraBits + distance.extraBits;
            counts_.fixedBits += std::uint64_t(FixedBitsOf(l.symbol) + 5 + l.extraBits + distance.extraBits);
            length -= n;
        }
    }

    std::vector<Token> tokens_;
    std::size_t size_ = 0;
    Counts counts_;
    std::array<std::uint8_t, 256> bitsOfCount_{}; // bit_width(count + 1) of each literal's count
    Chains chains_;
    CopyStarts starts_;
    std::size_t stride_ = 0;
};

} // namespace

Parsed ParseBlock(const Block& block, std::size_t stride)
{
    thread_local Parser parser;
    parser.parse(block, stride);
    return {parser.tokens().data(), parser.size(), parser.counts()};
}

} // namespace label::detail
