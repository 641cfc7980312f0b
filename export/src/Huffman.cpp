#include "Huffman.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace label::detail {

namespace {

// The alphabets here have at most 286 symbols.
constexpr std::size_t kMostSymbols = 286;

// Each byte with its bits in the other order.
constexpr auto kReversed = [] {
    std::array<std::uint8_t, 256> r{};
    for (unsigned b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i)
            r[b] = std::uint8_t(r[b] | ((b >> i) & 1u) << (7 - i));
    return r;
}();

} // namespace

std::uint64_t HuffmanLengths(std::span<const std::uint32_t> frequencies, int limit, std::span<std::uint8_t> lengths)
{
    const std::size_t n = std::min({frequencies.size(), lengths.size(), kMostSymbols});
    std::fill(lengths.begin(), lengths.end(), std::uint8_t(0));
    // The symbols used, by frequency; two at the least.
    // Left uninitialised: only the entries of the symbols used are ever read, and clearing them
    // all would cost more than a small alphabet's whole code.
    std::array<std::uint16_t, kMostSymbols> leaves;
    std::array<std::uint64_t, 2 * kMostSymbols> weight;
    std::size_t used = 0;
    // Most of an alphabet here goes unused (a picture's bytes take a few values): four at a time
    // past the unused.
    for (std::size_t s = 0; s < n;) {
        if (s + 4 <= n && (frequencies[s] | frequencies[s + 1] | frequencies[s + 2] | frequencies[s + 3]) == 0) {
            s += 4;
            continue;
        }
        if (frequencies[s] > 0)
            leaves[used++] = std::uint16_t(s);
        ++s;
    }
    for (std::size_t s = 0; used < 2 && s < n; ++s)
        if (frequencies[s] == 0)
            leaves[used++] = std::uint16_t(s);
    if (used < 2)
        return 0;
    std::sort(leaves.begin(), leaves.begin() + std::ptrdiff_t(used), [&](std::uint16_t a, std::uint16_t b) {
        return frequencies[a] != frequencies[b] ? frequencies[a] < frequencies[b] : a < b;
    });
    // Two queues, leaves and merged nodes, both in order of weight: the two lightest of their
    // fronts are merged into the next node. Nodes 0..used-1 are the leaves, in that order.
    std::array<std::uint16_t, 2 * kMostSymbols> parent;
    for (std::size_t i = 0; i < used; ++i)
        weight[i] = frequencies[leaves[i]];
    std::size_t leaf = 0, merged = used;
    const auto lightest = [&](std::size_t made) {
        if (leaf < used && (merged >= made || weight[leaf] <= weight[merged]))
            return leaf++;
        return merged++;
    };
    for (std::size_t made = used; made < 2 * used - 1; ++made) {
        const std::size_t a = lightest(made);
        const std::size_t b = lightest(made);
        parent[a] = parent[b] = std::uint16_t(made);
        weight[made] = weight[a] + weight[b];
    }
    // Depths from the root, the last node made.
    std::array<std::uint8_t, 2 * kMostSymbols> depth;
    depth[2 * used - 2] = 0;
    for (std::size_t i = 2 * used - 2; i-- > 0;)
        depth[i] = std::uint8_t(depth[parent[i]] + 1);

    // Codes past the limit are cut to it, and the sum of 2^(limit - length) over the symbols (2^limit
    // for a complete code) put right: lengthening the rarest of the longest codes still under the
    // limit while it is over, shortening the commonest whose room fits while it is under.
    bool over = false;
    for (std::size_t i = 0; i < used; ++i)
        over |= depth[i] > limit;
    if (over) {
        const std::uint64_t full = std::uint64_t(1) << limit;
        std::uint64_t kraft = 0;
        for (std::size_t i = 0; i < used; ++i) {
            depth[i] = std::uint8_t(std::min<int>(depth[i], limit));
            kraft += full >> depth[i];
        }
        while (kraft > full) {
            std::size_t pick = used;
            for (std::size_t i = 0; i < used; ++i) // the leaves are rarest first
                if (depth[i] < limit && (pick == used || depth[i] > depth[pick]))
                    pick = i;
            kraft -= full >> (depth[pick] + 1);
            ++depth[pick];
        }
        for (std::size_t i = used; i-- > 0 && kraft < full;)
            if (depth[i] > 1 && (full >> depth[i]) <= full - kraft) {
                kraft += full >> depth[i];
                --depth[i];
                ++i; // the same leaf may shorten again
            }
    }
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < used; ++i) {
        lengths[leaves[i]] = depth[i];
        bits += std::uint64_t(frequencies[leaves[i]]) * depth[i];
    }
    return bits;
}

void CanonicalCodes(std::span<const std::uint8_t> lengths, std::span<std::uint16_t> codes)
{
    // The symbols with a code, in order: most of an alphabet here has none.
    std::array<std::uint16_t, 16> count{};
    std::array<std::uint16_t, 320> used;
    std::size_t n = 0;
    const std::size_t size = std::min({lengths.size(), codes.size(), used.size()});
    std::fill_n(codes.begin(), size, std::uint16_t(0));
    for (std::size_t s = 0; s < size;) {
        // Eight lengths at a time past the unused.
        if (s + 8 <= size) {
            std::uint64_t eight;
            std::memcpy(&eight, lengths.data() + s, 8);
            if (eight == 0) {
                s += 8;
                continue;
            }
        }
        if (lengths[s] != 0) {
            ++count[lengths[s]];
            used[n++] = std::uint16_t(s);
        }
        ++s;
    }
    std::array<std::uint16_t, 16> next{};
    for (int bits = 1, code = 0; bits < 16; ++bits) {
        code = (code + count[std::size_t(bits) - 1]) << 1;
        next[std::size_t(bits)] = std::uint16_t(code);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t s = used[i];
        const int bits = lengths[s];
        const unsigned code = next[std::size_t(bits)]++;
        const unsigned reversed = unsigned(kReversed[code & 0xFF]) << 8 | kReversed[code >> 8];
        codes[s] = std::uint16_t(reversed >> (16 - bits));
    }
}

} // namespace label::detail
