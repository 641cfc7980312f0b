#include "QrMask.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <memory>
#include <utility>

namespace symbols::detail {

namespace {

// One row or column, its module i at bit i + kMargin: the light margin on either side lets the
// finder-like test look four modules past the symbol's edge and find them light.
constexpr int kMargin = 4;

template <int W> struct Line {
    std::uint64_t w[W] = {};
};

// Bit i of the result is bit i + k of x (0 < k < 64).
template <int W> Line<W> Down(const Line<W>& x, int k)
{
    Line<W> r;
    for (int j = 0; j < W; ++j)
        r.w[j] = (x.w[j] >> k) | (j + 1 < W ? x.w[j + 1] << (64 - k) : 0);
    return r;
}

// Bit i of the result is bit i - k of x (0 < k < 64).
template <int W> Line<W> Up(const Line<W>& x, int k)
{
    Line<W> r;
    for (int j = 0; j < W; ++j)
        r.w[j] = (x.w[j] << k) | (j > 0 ? x.w[j - 1] >> (64 - k) : 0);
    return r;
}

template <int W> Line<W> operator&(Line<W> a, const Line<W>& b)
{
    for (int j = 0; j < W; ++j)
        a.w[j] &= b.w[j];
    return a;
}
template <int W> Line<W> operator|(Line<W> a, const Line<W>& b)
{
    for (int j = 0; j < W; ++j)
        a.w[j] |= b.w[j];
    return a;
}
template <int W> Line<W> operator^(Line<W> a, const Line<W>& b)
{
    for (int j = 0; j < W; ++j)
        a.w[j] ^= b.w[j];
    return a;
}
template <int W> Line<W> operator~(Line<W> a)
{
    for (int j = 0; j < W; ++j)
        a.w[j] = ~a.w[j];
    return a;
}
template <int W> long Count(const Line<W>& a)
{
    long n = 0;
    for (int j = 0; j < W; ++j)
        n += std::popcount(a.w[j]);
    return n;
}

// Bits [from, to).
template <int W> Line<W> Range(int from, int to)
{
    Line<W> r;
    for (int i = from; i < to; ++i)
        r.w[i / 64] |= std::uint64_t(1) << (i % 64);
    return r;
}

// Row r of `bits` with its margin.
template <int W> Line<W> Padded(const QrBits& bits, int r)
{
    Line<W> line;
    for (int j = 0; j < bits.words; ++j)
        line.w[j] = bits.rows[std::size_t(r) * std::size_t(bits.words) + std::size_t(j)];
    return Up(line, kMargin);
}

// Runs of five and more, and finder-like lines, along one row or column.
template <int W> long LinePenalty(const Line<W>& line, const Line<W>& pairs)
{
    // Bit i: module i is the colour of the next; then of the next four.
    const Line<W> same = ~(line ^ Down(line, 1)) & pairs;
    const Line<W> five = same & Down(same, 1) & Down(same, 2) & Down(same, 3);
    // A run of n >= 5 sets n - 4 bits of `five` in a row, one of them its first.
    long penalty = Count(five) + 2 * Count(five & ~Up(five, 1));
    const Line<W> finder = line & ~Down(line, 1) & Down(line, 2) & Down(line, 3) & Down(line, 4) & ~Down(line, 5) &
                           Down(line, 6);
    const Line<W> lightBefore = ~(Up(line, 1) | Up(line, 2) | Up(line, 3) | Up(line, 4));
    const Line<W> lightAfter = ~(Down(line, 7) | Down(line, 8) | Down(line, 9) | Down(line, 10));
    penalty += 40 * Count(finder & (lightBefore | lightAfter));
    return penalty;
}

template <int W> long Penalty(const QrBits& rows, const QrBits& columns)
{
    const int n = rows.size;
    const Line<W> pairs = Range<W>(kMargin, kMargin + n - 1);
    long penalty = 0;
    long dark = 0;
    Line<W> previous;
    for (int r = 0; r < n; ++r) {
        const Line<W> line = Padded<W>(rows, r);
        penalty += LinePenalty(line, pairs) + LinePenalty(Padded<W>(columns, r), pairs);
        dark += Count(line);
        if (r > 0) {
            const Line<W> block =
                ~(line ^ previous) & ~(line ^ Down(line, 1)) & ~(previous ^ Down(previous, 1)) & pairs;
            penalty += 3 * Count(block);
        }
        previous = line;
    }
    const long total = long(n) * long(n);
    penalty += 10 * (std::labs(dark * 20 - total * 10) / total);
    return penalty;
}

// Where the 15 bits of format information go, bit i at places[i] and copies[i] (row, column).
struct FormatPlaces {
    std::array<std::pair<int, int>, 15> places, copies;
};

FormatPlaces FormatPlacesOf(int n)
{
    FormatPlaces f;
    // Down column 8 beside the top-left finder (past the timing row), then leftwards along row 8;
    // the copy leftwards from the right edge along row 8, then down column 8 to the bottom edge.
    constexpr int kDown[8] = {0, 1, 2, 3, 4, 5, 7, 8};
    constexpr int kLeft[7] = {7, 5, 4, 3, 2, 1, 0};
    for (int i = 0; i < 8; ++i) {
        f.places[std::size_t(i)] = {kDown[i], 8};
        f.copies[std::size_t(i)] = {8, n - 1 - i};
    }
    for (int i = 8; i < 15; ++i) {
        f.places[std::size_t(i)] = {8, kLeft[i - 8]};
        f.copies[std::size_t(i)] = {n - 15 + i, 8};
    }
    return f;
}

// The format information of an error correction level's two bits and a mask: BCH (15, 5) with
// its generator 10100110111, then XORed with 101010000010010.
int FormatBits(int level, int mask)
{
    const int data = level << 3 | mask;
    int remainder = data;
    for (int i = 0; i < 10; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    return (data << 10 | (remainder & 0x3FF)) ^ 0x5412;
}

// Which modules of a symbol of size n carry data (every mask flips some of them), and each
// mask's pattern over them by the row's place in a cycle of twelve rows (every mask repeats
// down the symbol in 2, 3, 4, 6 or 12 rows).
struct MaskTables {
    QrBits data;
    std::array<std::vector<std::uint64_t>, 8> patterns; // 12 rows of `words` each

    explicit MaskTables(int n) : data(n)
    {
        QrBits function(n);
        const auto Block = [&](int top, int left, int rows, int columns) {
            for (int r = std::max(0, top); r < std::min(n, top + rows); ++r)
                for (int c = std::max(0, left); c < std::min(n, left + columns); ++c)
                    function.set(r, c);
        };
        // Finders with their separators and the format information beside them, timing lines.
        Block(0, 0, 9, 9);
        Block(0, n - 8, 9, 8);
        Block(n - 8, 0, 8, 9);
        Block(6, 0, 1, n);
        Block(0, 6, n, 1);
        const int version = (n - 17) / 4;
        if (version >= 2) {
            // Alignment patterns: centred on every pair of these, but the three in the finders.
            const int count = version / 7 + 2;
            const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
            std::vector<int> centres(static_cast<std::size_t>(count));
            centres[0] = 6;
            for (int i = count - 1, at = n - 7; i >= 1; --i, at -= step)
                centres[std::size_t(i)] = at;
            for (const int r : centres)
                for (const int c : centres)
                    if (!(r == 6 && c == 6) && !(r == 6 && c == n - 7) && !(r == n - 7 && c == 6))
                        Block(r - 2, c - 2, 5, 5);
        }
        if (version >= 7) { // version information
            Block(0, n - 11, 6, 3);
            Block(n - 11, 0, 3, 6);
        }
        for (std::size_t i = 0; i < data.rows.size(); ++i)
            data.rows[i] = ~function.rows[i];
        if (n % 64)
            for (int r = 0; r < n; ++r)
                data.rows[std::size_t(r) * std::size_t(data.words) + std::size_t(data.words) - 1] &=
                    (std::uint64_t(1) << (n % 64)) - 1;
        for (int mask = 0; mask < 8; ++mask) {
            std::vector<std::uint64_t>& p = patterns[std::size_t(mask)];
            p.assign(std::size_t(12 * data.words), 0);
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < n; ++j) {
                    const int product = i * j;
                    const bool flip = mask == 0   ? (i + j) % 2 == 0
                                      : mask == 1 ? i % 2 == 0
                                      : mask == 2 ? j % 3 == 0
                                      : mask == 3 ? (i + j) % 3 == 0
                                      : mask == 4 ? (i / 2 + j / 3) % 2 == 0
                                      : mask == 5 ? product % 2 + product % 3 == 0
                                      : mask == 6 ? (product % 2 + product % 3) % 2 == 0
                                                  : ((i + j) % 2 + product % 3) % 2 == 0;
                    if (flip)
                        p[std::size_t(i * data.words + j / 64)] |= std::uint64_t(1) << (j % 64);
                }
        }
    }
};

// Kept for each size met, on each thread.
const MaskTables& TablesFor(int n)
{
    thread_local std::array<std::unique_ptr<MaskTables>, 41> tables;
    std::unique_ptr<MaskTables>& t = tables[std::size_t((n - 17) / 4)];
    if (!t)
        t = std::make_unique<MaskTables>(n);
    return *t;
}

} // namespace

std::optional<QrBits> QrRemasked(const QrBits& atMaskZero, int mask)
{
    const int n = atMaskZero.size;
    if (n < 21 || n > 177 || (n - 17) % 4 != 0 || mask < 0 || mask > 7)
        return std::nullopt;
    const FormatPlaces places = FormatPlacesOf(n);
    int bits = 0;
    for (int i = 0; i < 15; ++i)
        bits |= int(atMaskZero.at(places.places[std::size_t(i)].first, places.places[std::size_t(i)].second)) << i;
    const int level = (bits ^ 0x5412) >> 13;
    if (FormatBits(level, 0) != bits)
        return std::nullopt;
    const MaskTables& tables = TablesFor(n);
    QrBits out = atMaskZero;
    const std::size_t words = std::size_t(out.words);
    const std::uint64_t* zero = tables.patterns[0].data();
    const std::uint64_t* other = tables.patterns[std::size_t(mask)].data();
    for (int r = 0; r < n; ++r) {
        const std::size_t cycle = std::size_t(r % 12) * words;
        for (std::size_t j = 0; j < words; ++j) {
            const std::size_t at = std::size_t(r) * words + j;
            out.rows[at] ^= (zero[cycle + j] ^ other[cycle + j]) & tables.data.rows[at];
        }
    }
    const int format = FormatBits(level, mask);
    for (int i = 0; i < 15; ++i)
        for (const auto& [r, c] : {places.places[std::size_t(i)], places.copies[std::size_t(i)]}) {
            std::uint64_t& word = out.rows[std::size_t(r) * words + std::size_t(c) / 64];
            const std::uint64_t bit = std::uint64_t(1) << (c % 64);
            word = (format >> i) & 1 ? word | bit : word & ~bit;
        }
    return out;
}

long QrPenalty(const QrBits& symbol)
{
    const int n = symbol.size;
    QrBits columns(n);
    for (int r = 0; r < n; ++r)
        for (int j = 0; j < symbol.words; ++j)
            for (std::uint64_t bits = symbol.rows[std::size_t(r) * std::size_t(symbol.words) + std::size_t(j)]; bits;
                 bits &= bits - 1)
                columns.set(j * 64 + std::countr_zero(bits), r);
    // Room for the margins on both sides.
    const int words = (n + 2 * kMargin + 63) / 64;
    return words == 1 ? Penalty<1>(symbol, columns) : words == 2 ? Penalty<2>(symbol, columns) : Penalty<3>(symbol, columns);
}

} // namespace symbols::detail
