#include "QrMask.h"

#include <bit>
#include <cstdlib>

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

} // namespace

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
