#include "LzwCoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace gif::detail {

namespace {

// Eight pixels as one word, the first pixel in the low byte on any machine.
std::uint64_t Load8(const std::uint8_t* p)
{
    std::uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i)
            swapped |= ((v >> (8 * i)) & 0xFF) << (8 * (7 - i));
        v = swapped;
    }
    return v;
}

constexpr std::uint64_t kOnes = 0x0101010101010101;

// Sixteen pixels, where the compiler has vectors of them (SSE2, NEON), else as it can.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

Bytes16 Load16(const std::uint8_t* p)
{
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Lanes all holding one number, for each of the values a row head may show.
constexpr Bytes16 kLaneNumbers[] = {Bytes16{} + 0, Bytes16{} + 1, Bytes16{} + 2, Bytes16{} + 3};

bool AllSet(Bytes16 v)
{
    std::uint64_t half[2];
    std::memcpy(half, &v, sizeof half);
    return (half[0] & half[1]) == ~std::uint64_t(0);
}

// How many lanes hold 0xFF (each counted as -1 wrapping), from up to 255 additions of -1 a lane.
int SumLanes(Bytes16 v)
{
    int sum = 0;
    for (int i = 0; i < 16; ++i)
        sum += std::uint8_t(-v[i]);
    return sum;
}

// Numbers pixels [x, width) sixteen at a time, each by the place of its value among the
// kCount `values`, and adds their changes from the pixel before to `changed`; stops before the
// first sixteen that hold another value. Returns where it stopped.
template <std::uint32_t kCount>
int NumberByHead(const std::uint8_t* pixels, int x, int width, const Bytes16* values, std::uint8_t* numbered,
                 int& changed)
{
    Bytes16 counted{}; // changes, one lane each, counted down from 0 so that -1 adds one
    int rounds = 0;
    for (; x + 16 <= width; x += 16) {
        const Bytes16 v = Load16(pixels + x);
        Bytes16 known = Bytes16(v == values[0]);
        Bytes16 number{};
        for (std::uint32_t i = 1; i < kCount; ++i) {
            const Bytes16 is = Bytes16(v == values[i]);
            known |= is;
            number |= is & kLaneNumbers[i];
        }
        if (!AllSet(known))
            break;
        std::memcpy(numbered + x, &number, sizeof number);
        counted += Bytes16(v != Load16(pixels + x - 1));
        if (++rounds == 255) {
            changed += SumLanes(counted);
            counted = Bytes16{};
            rounds = 0;
        }
    }
    changed += SumLanes(counted);
    return x;
}

int FirstByteSet(std::uint64_t v) { return std::countr_zero(v) / 8; }

// How many bytes of `v` are not zero, without a population count instruction.
int BytesSet(std::uint64_t v)
{
    constexpr std::uint64_t low7 = 0x7F * kOnes;
    const std::uint64_t top = (((v & low7) + low7) | v) & ~low7; // each byte's top bit: not zero
    return int(((top >> 7) * kOnes) >> 56);
}
std::uint64_t ByteMask(int byte) { return std::uint64_t(0xFF) << (8 * byte); }

// Makes the compiler hold `p` as it is in a register, rather than fold the sum that made it into
// a later address: that sum would then sit on a loop-carried chain.
template <typename T>
void KeepInRegister(T& p)
{
#if defined(__GNUC__)
    asm("" : "+r"(p));
#else
    (void)p;
#endif
}

} // namespace

LzwCoder::LzwCoder(std::uint32_t marks) : marks_(std::max<std::uint32_t>(1, std::min(marks, kMarks)))
{
    codeOf_[kClearString] = kClear;
}

std::uint32_t LzwCoder::nextMark()
{
    // Marks run out after some eight million clears, a picture of two billion pixels or so:
    // then the table is laid out afresh and they start again.
    if (++clears_ > marks_) {
        std::fill(next_.begin(), next_.end(), 0);
        clears_ = 1;
    }
    return clears_ * kMarkUnit;
}

void LzwCoder::clearChains(int made, std::uint32_t values)
{
    for (int i = 0; i < made; ++i)
        chainAt_[chainMade_[std::size_t(i)]] = 0;
    for (std::uint32_t v = 0; v < values; ++v) {
        chains_[v].length = 1;
        chains_[v].strings[0] = std::uint16_t(v);
    }
}

std::uint32_t LzwCoder::renumber(const std::uint8_t* pixels, int width)
{
    // Only stores into `seen`, counted afterwards: reading back the byte a pixel before may have
    // just stored would put every pixel behind the one before it.
    std::array<std::uint8_t, 256> seen{};
    const auto mark = [&](int from, int to) {
        for (int x = from; x < to; ++x) {
            const std::uint32_t pixel = pixels[x];
            seen[pixel] = 1;
        }
    };
    const auto distinct = [&] {
        std::uint32_t count = 0;
        for (std::size_t i = 0; i < seen.size(); i += 8)
            count += std::uint32_t((Load8(seen.data() + i) * kOnes) >> 56); // bytes of 0 or 1
        return count;
    };
    // The pixels of [from, to) that differ from the one before, eight at a time.
    const auto changes = [&](int from, int to) {
        int count = 0;
        int x = from;
        for (; x + 8 <= to; x += 8)
            count += BytesSet(Load8(pixels + x) ^ Load8(pixels + x - 1));
        for (; x < to; ++x)
            count += int(pixels[x] != pixels[x - 1]);
        return count;
    };
    // A row that already shows many values in short runs at its start is coded by the table
    // of many values, where the numbering does not matter: every value keeps its own, and the
    // rest of the row need not be read twice.
    const int head = std::min(width, 128);
    mark(0, head);
    int changed = changes(1, head);
    runs_ = 0;
    if (distinct() > kFewValues && changed * kRunPixels >= head - 1) {
        if (codesFor_ != 256) {
            for (std::uint32_t v = 0; v < 256; ++v) {
                numberOf_[v] = std::uint8_t(v);
                codeOf_[v] = std::uint16_t(v);
            }
            layOutEntryCodes(256);
        }
        return 256;
    }
    // A row of bars shows all its values in its head: the rest need only be checked to hold no
    // other, sixteen pixels at a time, and its changes counted on the way.
    // The pixels are numbered on the way too, each value by its place among the head's.
    fitNumbers(width);
    int x = head;
    const std::uint32_t headValues = distinct();
    if (headValues <= kHeadValues) {
        Bytes16 values[kHeadValues];
        std::uint32_t n = 0;
        for (std::uint32_t v = 0; v < 256; ++v)
            if (seen[v] != 0)
                values[n++] = Bytes16{} + std::uint8_t(v);
        std::uint8_t* const numbered = this->numbered();
        switch (headValues) {
        case 1: x = NumberByHead<1>(pixels, x, width, values, numbered, changed); break;
        case 2: x = NumberByHead<2>(pixels, x, width, values, numbered, changed); break;
        case 3: x = NumberByHead<3>(pixels, x, width, values, numbered, changed); break;
        default: x = NumberByHead<4>(pixels, x, width, values, numbered, changed); break;
        }
    }
    // Numbered already, unless a value the head does not show came up here (or below).
    int numberedTo = x + 16 <= width ? head : x;
    mark(x, width);
    changed += changes(x, width);
    if ((changed + 1) * kRunPixels < width - 1) {
        findRuns(pixels, width);
    }

    // Eight values at a time: a row of bars holds two or three of the 256.
    std::uint32_t k = 0;
    for (std::uint32_t v = 0; v < 256; v += 8) {
        if (Load8(seen.data() + v) == 0)
            continue;
        for (std::uint32_t u = v; u < v + 8; ++u) {
            if (seen[u] != 0) {
                numberOf_[u] = std::uint8_t(k);
                codeOf_[k++] = std::uint16_t(u);
            }
        }
    }
    layOutEntryCodes(k);
    if (runs_ == 0 && k <= kFewValues) {
        // codeFew() reads the numbers, not the values. A value the head did not show, found in the
        // last pixels, may come before the head's and move their numbers.
        if (k != headValues)
            numberedTo = head;
        std::uint8_t* const numbered = this->numbered();
        for (int i = 0; i < head; ++i)
            numbered[i] = numberOf_[pixels[i]];
        for (int i = numberedTo; i < width; ++i)
            numbered[i] = numberOf_[pixels[i]];
    }
    return k;
}

void LzwCoder::layOutEntryCodes(std::uint32_t values)
{
    if (codesFor_ == values)
        return;
    for (std::uint32_t e = 0; e < kMaxEntries; ++e)
        codeOf_[values + e] = std::uint16_t(kFirst + e);
    codesFor_ = values;
}

void LzwCoder::findRuns(const std::uint8_t* pixels, int width)
{
    runStarts_.resize(std::size_t(width) + 1);
    std::uint32_t* starts = runStarts_.data();
    int runs = 0;
    starts[runs++] = 1;
    // Eight pixels at a time against the eight before them: a byte that differs starts a run.
    int x = 2;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t differ = Load8(pixels + x) ^ Load8(pixels + x - 1);
        while (differ != 0) {
            const int byte = FirstByteSet(differ);
            starts[runs++] = std::uint32_t(x + byte);
            differ &= ~ByteMask(byte);
        }
    }
    for (; x < width; ++x) {
        starts[runs] = std::uint32_t(x);
        runs += int(pixels[x] != pixels[x - 1]);
    }
    starts[runs] = std::uint32_t(width);
    runs_ = runs;
}

template <bool kOwnValues>
std::uint16_t* LzwCoder::codeMany(Walk& walk, const std::uint8_t* pixels, int width, std::uint16_t* out)
{
    // String numbers, not shifted ones, under the mark of the clear each entry follows: a look-up
    // is one load, an entry one store, and a clear makes a new mark, not a wipe of the table (of
    // 520 KiB for a row of 256 values). Where look-ups mostly miss, the next string is the pixel,
    // so the next look-up need not wait for this one.
    std::uint32_t* const next = next_.data();
    // A row of its own values has all 256 of them, its strings' codes from 258: constants that
    // spare the loop two registers and a shift by a register.
    const std::uint32_t shift = kOwnValues ? 8 : walk.shift;
    const std::uint32_t firstEntry = kOwnValues ? kFirst : walk.firstEntry >> shift;
    std::uint32_t string = walk.string >> shift;
    std::uint32_t entries = walk.entries;
    std::uint32_t mark = nextMark(); // every row starts with a clear
    for (int x = 2; x < width; ++x) {
        const std::uint32_t pixel = kOwnValues ? pixels[x] : numberOf_[pixels[x]];
        const std::uint32_t slot = (string << shift) + pixel;
        const std::uint32_t found = next[slot] ^ mark;
        if (found < kMarkUnit) {
            string = found;
            continue;
        }
        *out++ = std::uint16_t(string);
        string = pixel;
        if (entries == kMaxEntries) {
            // Table full: after the pending string comes a clear code, and this pixel goes on
            // as a fresh one-pixel string. The string that did not fit is not entered, so after
            // the clear coder and decoder number from 258 together, as at the start of any LZW
            // stream.
            *out++ = kOwnValues ? std::uint16_t(kClear) : kClearString;
            mark = nextMark();
            entries = 0;
            continue;
        }
        next[slot] = mark | (firstEntry + entries);
        ++entries;
    }
    walk.string = string << shift;
    return out;
}

void LzwCoder::fitNumbers(int width)
{
    // The table's place follows the width exactly, so that the rows of one picture, each coded
    // by a coder of its own, find their pixels at the same distance from their tables.
    const std::size_t slots = (std::size_t(width) + 63) / 64 * 32;
    if (slots == fewTableAt_)
        return;
    fewTableAt_ = slots;
    fewShift_ = kNoShift; // the table is laid out afresh in its new place
    fewDirty_ = 0;
    fewBlock_.resize(std::max(fewBlock_.size(), slots));
}

void LzwCoder::layOutFew(std::uint32_t shift, std::size_t slots)
{
    if (fewShift_ != shift) {
        fewShift_ = shift;
        const std::size_t tableSlots = fewTableSlots(shift);
        // The held strings: one an entry, up to the one the full table stops at.
        const std::size_t held = (std::size_t(1) << shift) + kMaxEntries + 1;
        fewBlock_.resize(fewTableAt_ + tableSlots + held);
        std::uint16_t* const table = fewTable();
        for (std::size_t slot = 0; slot < tableSlots; ++slot)
            table[slot] = notFound(slot);
        fewFresh_.assign(table, table + tableSlots);
    }
    fewDirty_ = slots;
}

void LzwCoder::clearFew()
{
    std::copy(fewFresh_.begin(), fewFresh_.begin() + std::ptrdiff_t(fewDirty_), fewTable());
}

LzwCoder::FewWalk LzwCoder::startFew(const Walk& walk, int width, std::uint16_t* out)
{
    FewWalk w;
    w.next = fewTable();
    w.pixels = numbered() + 2;
    w.end = numbered() + width;
    w.out = out;
    w.shift = walk.shift;
    w.firstEntry = walk.firstEntry >> walk.shift;
    w.full = w.firstEntry + kMaxEntries;
    w.string = walk.string >> walk.shift;
    w.entry = w.firstEntry + walk.entries;
    w.heldFrom = w.entry;
    return w;
}

namespace {

// One pixel of a row of few values, with room left in the table, on a walk held in locals.
template <std::uint32_t kShift>
inline void FewStepOn(std::uint16_t* next, std::size_t pixel, std::size_t& string, std::size_t& entry,
                      std::uint16_t* held, std::uint32_t firstEntry)
{
    // The pixel's own row of slots, found off the chain from string to string: the look-up is
    // then one load indexed by the string (scaled by the shift where the machine can), and its
    // result is the next string as it is.
    std::uint16_t* slots = next + pixel;
    KeepInRegister(slots);
    const std::uint32_t found = slots[string << kShift];
    // A string found is an entry; a slot not filled holds a single pixel's string. Every step
    // writes; only a string not found moves the entry on. The string goes out at the place of
    // the entry it makes: a string found is written over by the next, and the entry's move is
    // the output's, with no pointer of its own to move.
    const bool notFound = found < firstEntry;
    held[entry] = std::uint16_t(string);
    // A found string writes itself back: the store's address is then known before the look-up
    // that gives its value, so the next look-up need not wait to see whether the two meet.
    slots[string << kShift] = std::uint16_t(notFound ? entry : found);
    entry += std::size_t(notFound);
    string = found;
}

} // namespace

template <std::uint32_t kShift>
void LzwCoder::fewStepsOf(FewWalk& w, std::size_t n)
{
    std::uint16_t* const next = w.next;
    const std::uint8_t* const pixels = w.pixels;
    std::size_t string = w.string;
    std::size_t entry = w.entry;
    std::uint16_t* const held = next + fewTableSlots(kShift);
    for (std::size_t i = 0; i < n; ++i)
        FewStepOn<kShift>(next, pixels[i], string, entry, held, w.firstEntry);
    w.pixels += n;
    w.string = string;
    w.entry = std::uint32_t(entry);
}

void LzwCoder::fewSteps(FewWalk& w, std::size_t n)
{
    switch (w.shift) {
    case 0: fewStepsOf<0>(w, n); break;
    case 1: fewStepsOf<1>(w, n); break;
    case 2: fewStepsOf<2>(w, n); break;
    case 3: fewStepsOf<3>(w, n); break;
    default: fewStepsOf<4>(w, n); break;
    }
}

template <std::uint32_t kShift, int kRows>
void LzwCoder::fewStepsGroup(FewWalk* const* walks, std::size_t n)
{
    // Each row in one register, its table's address: its pixels and held strings lie at the same
    // distances from it in every row of the group. All rows are at one pixel. Each walk in
    // locals of its own, so that the compiler holds them in registers (arrays of them it does
    // not).
    static_assert(kRows >= 2 && kRows <= kGroupRows);
    // Compared as a register, whose compare leaves the carry that counts the entry in: against
    // a constant the compiler tests "at most first - 1" and counts with three instructions.
    std::uint32_t first = walks[0]->firstEntry;
    KeepInRegister(first);
    constexpr std::size_t kHeldAt = fewTableSlots(kShift);
    const std::ptrdiff_t from = walks[0]->pixels - reinterpret_cast<const std::uint8_t*>(walks[0]->next);
    FewWalk& a = *walks[0];
    FewWalk& b = *walks[1];
    FewWalk& c = *walks[std::min(2, kRows - 1)];
    FewWalk& d = *walks[kRows - 1];
    std::uint16_t* const tableA = a.next;
    std::uint16_t* const tableB = b.next;
    std::uint16_t* const tableC = c.next;
    std::uint16_t* const tableD = d.next;
    std::size_t stringA = a.string, stringB = b.string, stringC = c.string, stringD = d.string;
    std::size_t entryA = a.entry, entryB = b.entry, entryC = c.entry, entryD = d.entry;
    // Seen anew at every pixel, so that the compiler adds the pixels' and held strings'
    // distances within each access rather than keep two more addresses a row.
    const auto stepOn = [&](std::uint16_t* table, std::ptrdiff_t at, std::size_t& string, std::size_t& entry) {
        KeepInRegister(table);
        FewStepOn<kShift>(table, reinterpret_cast<const std::uint8_t*>(table)[at], string, entry, table + kHeldAt,
                          first);
    };
    for (std::ptrdiff_t at = from; at < from + std::ptrdiff_t(n); ++at) {
        stepOn(tableA, at, stringA, entryA);
        stepOn(tableB, at, stringB, entryB);
        if constexpr (kRows >= 3)
            stepOn(tableC, at, stringC, entryC);
        if constexpr (kRows >= 4)
            stepOn(tableD, at, stringD, entryD);
    }
    const auto put = [n](FewWalk& w, std::size_t string, std::size_t entry) {
        w.pixels += n;
        w.string = string;
        w.entry = std::uint32_t(entry);
    };
    put(a, stringA, entryA);
    put(b, stringB, entryB);
    if constexpr (kRows >= 3)
        put(c, stringC, entryC);
    if constexpr (kRows >= 4)
        put(d, stringD, entryD);
}

std::size_t LzwCoder::fewRoom(const FewWalk& w)
{
    const std::uint8_t* const end = w.end;
    // A pixel makes one entry at most, so the table cannot fill within as many pixels as it has
    // entries left: those run with no test for a full table.
    return std::min(std::size_t(end - w.pixels), std::size_t(w.full - w.entry));
}

void LzwCoder::fewFull(FewWalk& w)
{
    // As in codeMany(): the pending string, a clear code, and this pixel afresh.
    const std::uint32_t found = w.next[(w.string << w.shift) + *w.pixels++];
    if (found >= w.firstEntry) {
        w.string = found;
        return;
    }
    putHeld(w);
    *w.out++ = std::uint16_t(w.string);
    *w.out++ = kClearString;
    w.string = found;
    clearFew();
    w.entry = w.firstEntry;
    w.heldFrom = w.entry;
}

void LzwCoder::putHeld(FewWalk& w)
{
    const std::uint16_t* const held = heldOf(w);
    w.out = std::copy(held + w.heldFrom, held + w.entry, w.out);
    w.heldFrom = w.entry;
}

void LzwCoder::codeFew(FewWalk& walk)
{
    FewWalk w = walk; // held in registers
    while (w.pixels < w.end) {
        if (w.entry == w.full) {
            fewFull(w);
            continue;
        }
        fewSteps(w, fewRoom(w));
    }
    walk = w;
}

template <int kRows>
void LzwCoder::codeFewGroup(LzwCoder* const* coders, FewWalk* const* walks)
{
    FewWalk w[kRows]; // held in registers
    FewWalk* at[kRows];
    for (int r = 0; r < kRows; ++r) {
        w[r] = *walks[r];
        at[r] = &w[r];
    }
    for (;;) {
        bool ended = false;
        int full = -1;
        bool alike = true;
        std::size_t n = std::numeric_limits<std::size_t>::max();
        for (int r = 0; r < kRows; ++r) {
            ended = ended || w[r].pixels >= w[r].end;
            full = w[r].entry == w[r].full ? r : full;
            alike = alike && w[r].firstEntry == w[0].firstEntry &&
                    w[r].pixels - reinterpret_cast<const std::uint8_t*>(w[r].next) ==
                        w[0].pixels - reinterpret_cast<const std::uint8_t*>(w[0].next);
            n = std::min(n, fewRoom(w[r]));
        }
        if (ended)
            break;
        if (full >= 0) {
            // One pixel of every row, so that they stay at one pixel.
            for (int r = 0; r < kRows; ++r) {
                if (w[r].entry == w[r].full)
                    coders[r]->fewFull(w[r]);
                else
                    fewSteps(w[r], 1);
            }
            continue;
        }
        if (!alike) {
            for (int r = 0; r < kRows; ++r)
                fewSteps(w[r], n);
            continue;
        }
        switch (w[0].shift) {
        case 0: fewStepsGroup<0, kRows>(at, n); break;
        case 1: fewStepsGroup<1, kRows>(at, n); break;
        case 2: fewStepsGroup<2, kRows>(at, n); break;
        case 3: fewStepsGroup<3, kRows>(at, n); break;
        default: fewStepsGroup<4, kRows>(at, n); break;
        }
    }
    for (int r = 0; r < kRows; ++r) {
        *walks[r] = w[r];
        coders[r]->codeFew(*walks[r]);
    }
}

std::uint16_t* LzwCoder::codeRuns(Walk& walk, std::uint32_t values, const std::uint8_t* pixels, std::uint16_t* out)
{
    const std::uint32_t shift = walk.shift;
    const std::uint32_t* const starts = runStarts_.data();
    std::uint16_t* const chainAt = chainAt_.data();
    Chain* const chains = chains_.get();
    std::uint32_t entries = walk.entries;
    std::uint32_t chainCount = values;
    int made = 0;

    // Pixel 1 starts the walk on its own: one place along its value's root chain.
    std::uint32_t value = numberOf_[pixels[1]];
    std::uint32_t string = value; // the string the run goes on from; unused at place 1
    Chain* chain = &chains[value];
    std::uint32_t place = 1;
    std::uint32_t left = starts[1] - starts[0] - 1; // pixels of the run still to take
    for (int run = 0;;) {
        for (;;) {
            const std::uint32_t length = chain != nullptr ? chain->length : 0;
            if (left <= length - place) {
                place += left;
                break;
            }
            // To the end of the chain, then the pixel after it is not found.
            left -= length - place + 1;
            *out++ = length == 0 ? std::uint16_t(string) : chain->strings[length - 1];
            if (entries == kMaxEntries) {
                // As in codeMany(): the pending string, a clear code, and this pixel afresh.
                *out++ = kClearString;
                clearChains(std::exchange(made, 0), values);
                chainCount = values;
                entries = 0;
            } else {
                if (chain == nullptr) {
                    const std::uint32_t slot = (string << shift) + value;
                    chain = &chains[chainCount];
                    chain->length = 0;
                    chainAt[slot] = std::uint16_t(chainCount++);
                    chainMade_[std::size_t(made++)] = slot;
                }
                chain->strings[chain->length++] = std::uint16_t(values + entries++);
            }
            chain = &chains[value];
            place = 1;
        }
        string = place == 0 ? string : chain->strings[place - 1];
        if (++run == runs_) {
            break;
        }
        // The string ends in another value than the next run's, so it heads that run's chain.
        value = numberOf_[pixels[starts[run]]];
        left = starts[run + 1] - starts[run];
        const std::uint16_t id = chainAt[(string << shift) + value];
        chain = id != 0 ? &chains[id] : nullptr;
        place = 0;
    }
    chainMadeCount_ = made;
    walk.string = string << shift;
    return out;
}

void LzwCoder::beginRow(RowWalk& row, const std::uint8_t* pixels, int width)
{
    clearFew();
    fewDirty_ = 0;
    if (chains_)
        clearChains(std::exchange(chainMadeCount_, 0), 0);
    row.pixels = pixels;
    row.width = width;
    const std::uint32_t k = renumber(pixels, width);
    row.k = k;
    Walk& walk = row.walk;
    walk = Walk{};
    while ((1U << walk.shift) < k)
        ++walk.shift;
    walk.firstEntry = k << walk.shift;

    // Rows of all 256 values number their strings as their codes (an entry from 258), and write
    // codes straight away; the others write the strings of the row's list.
    row.few = runs_ == 0 && k <= kFewValues;
    lastFew_ = row.few;
    row.ownValues = runs_ == 0 && k == 256;
    if (row.ownValues)
        walk.firstEntry = kFirst << walk.shift;

    // At most a code per pixel, a clear code per full table and the row's own clear code.
    std::vector<std::uint16_t>& buffer = row.ownValues ? codes_ : strings_;
    buffer.resize(std::size_t(width) + std::size_t(width) / kMaxEntries + 2);
    std::uint16_t* out = buffer.data();
    *out++ = row.ownValues ? std::uint16_t(kClear) : kClearString;
    walk.string = std::uint32_t(numberOf_[pixels[0]]) << walk.shift;
    row.out = out;
    if (width <= 1)
        return;
    // A row's first look-up is its second pixel alone, which is never in the table: it takes
    // code 258, a single-pixel string that no later look-up (always two pixels or more) can
    // match. So every row spends 258 on nothing and its written strings start at 259. It also
    // keeps the coder's numbering in step with a decoder, which gives 258 to the first two
    // pixels.
    *row.out++ = std::uint16_t(walk.string >> walk.shift);
    // Slots for the row's single pixels and every entry.
    const std::size_t slots = (std::size_t(walk.firstEntry >> walk.shift) + kMaxEntries) << walk.shift;
    if (runs_ > 0) {
        if (chainAt_.size() < slots)
            chainAt_.resize(slots, 0);
        if (chainCapacity_ < k + kMaxEntries) {
            chainCapacity_ = 256 + kMaxEntries;
            chains_.reset(new Chain[chainCapacity_]);
        }
        clearChains(0, k);
        return;
    }
    walk.string = std::uint32_t(numberOf_[pixels[1]]) << walk.shift;
    if (row.few) {
        layOutFew(walk.shift, slots);
        row.fewWalk = startFew(walk, width, row.out);
    } else if (next_.size() < slots) {
        next_.resize(slots, 0);
    }
}

void LzwCoder::codeMiddle(RowWalk& row)
{
    if (row.width <= 1)
        return;
    if (runs_ > 0) {
        row.out = codeRuns(row.walk, row.k, row.pixels, row.out);
    } else if (row.few) {
        codeFew(row.fewWalk);
        endFew(row);
    } else {
        row.out = row.ownValues ? codeMany<true>(row.walk, row.pixels, row.width, row.out)
                                : codeMany<false>(row.walk, row.pixels, row.width, row.out);
    }
}

void LzwCoder::endFew(RowWalk& row)
{
    putHeld(row.fewWalk);
    row.out = row.fewWalk.out;
    row.walk.string = std::uint32_t(row.fewWalk.string) << row.walk.shift;
}

const std::vector<std::uint16_t>& LzwCoder::endRow(RowWalk& row)
{
    const Walk& walk = row.walk;
    std::vector<std::uint16_t>& buffer = row.ownValues ? codes_ : strings_;
    std::uint16_t* out = row.out;
    *out++ = std::uint16_t(walk.string >> walk.shift);
    const std::size_t count = std::size_t(out - buffer.data());
    if (row.ownValues) {
        codes_.resize(count);
        return codes_;
    }

    const std::uint16_t* codeOf = codeOf_.data();
    codes_.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        codes_[i] = codeOf[strings_[i]];
    return codes_;
}

const std::vector<std::uint16_t>& LzwCoder::codeRow(const std::uint8_t* pixels, int width)
{
    RowWalk row;
    beginRow(row, pixels, width);
    codeMiddle(row);
    return endRow(row);
}

void LzwCoder::codeRowGroup(LzwCoder* const* coders, const std::uint8_t* const* rows, int count, int width)
{
    RowWalk walks[kGroupRows];
    FewWalk* few[kGroupRows] = {};
    bool allFew = width > 1;
    for (int i = 0; i < count; ++i) {
        coders[i]->beginRow(walks[i], rows[i], width);
        allFew = allFew && walks[i].few;
        few[i] = &walks[i].fewWalk;
    }
    if (allFew) {
        static_assert(kGroupRows == 4);
        switch (count) {
        case 2: codeFewGroup<2>(coders, few); break;
        case 3: codeFewGroup<3>(coders, few); break;
        default: codeFewGroup<4>(coders, few); break;
        }
        for (int i = 0; i < count; ++i)
            coders[i]->endFew(walks[i]);
    } else {
        for (int i = 0; i < count; ++i)
            coders[i]->codeMiddle(walks[i]);
    }
    for (int i = 0; i < count; ++i)
        coders[i]->endRow(walks[i]);
}

void LzwCoder::finish(std::uint16_t& codeCounter, CodeStream& out)
{
    if (++codeCounter > 511) {
        codeCounter = 258;
        out.put(kClear);
    }
    out.put(kEnd);
}

} // namespace gif::detail
