#pragma once

#include "CodeStream.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace gif::detail {

// LZW coder with 8-bit pixels and codes that never outgrow 9 bits: 256 is the clear code, 257
// the end code, and the string table (codes 258 to 510) starts afresh with every row.
//
// A string is known by its prefix and its last pixel, so the table is indexed directly by
// prefix and pixel: one load a look-up, no hashing and no probing. Pixels are first renumbered
// by the values the row actually holds, so a row of k values needs a table of (k + 253) strings
// times k pixels: a two-colour row of bars fits in 2 KiB and every look-up of its long chains of
// found strings hits the first-level cache. A clear wipes only what the entries made touched, or
// for rows of many values, whose tables are large, nothing: their entries carry the clear they
// follow, and those of an earlier one count as not there.
class LzwCoder {
public:
    // `marks`: the clears marked in the table of many values before it is laid out afresh.
    explicit LzwCoder(std::uint32_t marks = kMarks);
    static constexpr std::uint32_t kMarkUnit = 512; // a mark's place in a slot: strings are below
    static constexpr std::uint32_t kMarks = std::numeric_limits<std::uint32_t>::max() / kMarkUnit - 1;

    // Codes one row, starting with a clear code. The codes depend on the row's pixels alone, so
    // a row equal to the one before gives the same codes again.
    const std::vector<std::uint16_t>& codeRow(const std::uint8_t* pixels, int width);
    // Rows coded side by side at most.
    static constexpr int kGroupRows = 4;
    // Codes `count` rows (2 to kGroupRows) of one width, rows[i] by coders[i], as codeRow() would.
    // Rows of few values are walked side by side, each through its own coder's table, so that
    // one walk's look-ups go on while the others' wait. Their codes are then codes() of each.
    static void codeRowGroup(LzwCoder* const* coders, const std::uint8_t* const* rows, int count, int width);
    const std::vector<std::uint16_t>& codes() const { return codes_; }
    // The last row coded had few values, as its neighbours likely have: worth a group.
    bool lastRowFew() const { return lastFew_; }
    // Writes the end code. `codeCounter` lives as long as the writer object: past 511 end codes
    // it puts a clear code first.
    void finish(std::uint16_t& codeCounter, CodeStream& out);

private:
    static constexpr std::uint32_t kClear = 256;
    static constexpr std::uint32_t kEnd = 257;
    static constexpr std::uint32_t kFirst = 258;
    // Entries 258 to 510. A decoder adds its entries one code later than the coder does, so after
    // 254 codes it is at 511 and still reads 9 bits, which leaves room for the clear code.
    static constexpr int kMaxEntries = 253;
    // Strings are numbered 0 to k - 1 for the row's single pixels, then k + e for entry 258 + e;
    // this one stands for the clear code in the row's list.
    static constexpr std::uint16_t kClearString = 511;

    // Rows of at most this many values take the loop without branches on found or not found:
    // there the outcome follows the picture and cannot be predicted, while a row of many values
    // almost never finds a string, which the branch predictor learns.
    static constexpr std::uint32_t kFewValues = 16;
    // Rows whose first pixels show at most this many values are checked to hold only those.
    static constexpr std::uint32_t kHeadValues = 4;

    // Where the coding of a row stands. Strings are held shifted left by `shift`, so a string
    // and a pixel add up to the string's slot in the table.
    struct Walk {
        std::uint32_t string = 0;     // the pending string
        std::uint32_t entries = 1;    // in the table, counting the row's dead 258
        std::uint32_t firstEntry = 0; // entry 258, shifted
        std::uint32_t shift = 0;
    };

    // Where a row of few values stands in codeFew()'s table. Its strings are numbered as in the
    // row's list, 0 to k - 1 for single pixels, and their slots are (string << shift) + pixel.
    struct FewWalk {
        std::uint16_t* next = nullptr;            // the table
        const std::uint8_t* pixels = nullptr;     // the next pixel's number
        const std::uint8_t* end = nullptr;        // past the row's last
        std::uint16_t* out = nullptr;
        std::uint32_t heldFrom = 0;               // the entry of the first not yet put out
        std::size_t string = 0;
        std::uint32_t entry = 0;      // the next one to make
        std::uint32_t firstEntry = 0;
        std::uint32_t full = 0;       // past the last entry: no entry is made here
        std::uint32_t shift = 0;
    };

    // One row from its start to its codes.
    struct RowWalk {
        const std::uint8_t* pixels = nullptr;
        int width = 0;
        std::uint32_t k = 0; // values
        bool few = false;
        bool ownValues = false;
        Walk walk;
        FewWalk fewWalk;
        std::uint16_t* out = nullptr;
    };

    // A row whose runs of one value average more than this many pixels is coded run by run: a
    // run then costs about as much as this many pixels coded one by one.
    static constexpr int kRunPixels = 6;

    // Strings that go on with a run of one value: from a string s, the strings s v, s v v, ...
    // that the table holds form one chain, since the table holds every prefix of its strings.
    // A run of n pixels v then moves n places along the chain of (s, v) in one step, and when
    // the chain is too short, each string not found makes the chain one longer. The strings v,
    // v v, ... of a value on its own are its root chain.
    // Left uninitialised: a chain is set up when it is made, so a save touches only the chains
    // its rows make.
    struct Chain {
        std::uint32_t length;
        std::array<std::uint16_t, kMaxEntries + 1> strings;
    };

    // Gives each value the row holds a number from 0, in value order, and finds the runs when
    // they are long enough; returns how many values.
    std::uint32_t renumber(const std::uint8_t* pixels, int width);
    // The codes of the entries, after the row's `values` single pixels, unless already there.
    void layOutEntryCodes(std::uint32_t values);
    // Where the runs of one value start from pixel 1 on, and how many there are.
    void findRuns(const std::uint8_t* pixels, int width);
    // The mark of the entries from now on, in codeMany()'s table; one for every clear.
    std::uint32_t nextMark();
    // The table of codeFew() holds, for a string not in it, the string of its pixel alone (below
    // every entry): the look-up gives the next string either way, with no test on its path.
    std::uint16_t notFound(std::size_t slot) const { return std::uint16_t(slot & ((1U << fewShift_) - 1)); }
    void layOutFew(std::uint32_t shift, std::size_t slots);
    // Back to the table as laid out, over the slots the row may have filled: a table of a few
    // values is small enough to copy whole, which spares codeFew() noting each slot it fills.
    void clearFew();
    // Leaves only the root chains, each of its one value.
    void clearChains(int made, std::uint32_t values);
    // Code pixels 2 to width - 1 into `out`, leaving the last string pending in `walk`.
    // kOwnValues: the row's pixels are their own numbers and its strings its codes.
    template <bool kOwnValues>
    std::uint16_t* codeMany(Walk& walk, const std::uint8_t* pixels, int width, std::uint16_t* out);
    // Clears and lays out what the row needs and writes its first codes.
    void beginRow(RowWalk& row, const std::uint8_t* pixels, int width);
    // Codes the pixels from 2 to the last, leaving the last string pending.
    void codeMiddle(RowWalk& row);
    void endFew(RowWalk& row);
    // The last code, and the row's strings as codes.
    const std::vector<std::uint16_t>& endRow(RowWalk& row);
    FewWalk startFew(const Walk& walk, int width, std::uint16_t* out);
    // `n` pixels of one row, and of kRows side by side of one first entry and of kShift, with
    // room left in the tables.
    static void fewSteps(FewWalk& w, std::size_t n);
    template <std::uint32_t kShift>
    static void fewStepsOf(FewWalk& w, std::size_t n);
    template <std::uint32_t kShift, int kRows>
    static void fewStepsGroup(FewWalk* const* walks, std::size_t n);
    static std::size_t fewRoom(const FewWalk& w);
    // A pixel met with the table full.
    void fewFull(FewWalk& w);
    // The strings held since the last put, to the output.
    static void putHeld(FewWalk& w);
    void codeFew(FewWalk& walk);
    template <int kRows>
    static void codeFewGroup(LzwCoder* const* coders, FewWalk* const* walks);
    // The same from the runs, for pixel 1 on.
    std::uint16_t* codeRuns(Walk& walk, std::uint32_t values, const std::uint8_t* pixels, std::uint16_t* out);

    // codeMany()'s: at (prefix << shift) + pixel, the string number and, above it, the mark of
    // the clear the entry follows; all 0 (no clear's) as laid out.
    std::vector<std::uint32_t> next_;
    std::uint32_t clears_ = 0;                      // marked in next_ so far
    std::uint32_t marks_;
    // A row of few values' pixel numbers, codeFew()'s table of strings (laid out for fewShift_)
    // and its held strings (by the entry each made), in one block, in that order: the table
    // starts where the width puts it, the held strings a table for the shift after it. A walk
    // then finds all three from the table's address, which spares rows walked side by side two
    // registers each.
    std::vector<std::uint16_t> fewBlock_;
    std::size_t fewTableAt_ = 0;          // 16-bit slots of pixel numbers before the table
    std::uint32_t fewShift_ = kNoShift;
    std::vector<std::uint16_t> fewFresh_; // the table as laid out, with no entries
    std::size_t fewDirty_ = 0;            // slots of the table the row uses
    static constexpr std::uint32_t kNoShift = 32;
    // Slots of the table for a shift: room for as many values as the shift gives and every entry.
    static constexpr std::size_t fewTableSlots(std::uint32_t shift)
    {
        return ((std::size_t(1) << shift) + kMaxEntries) << shift;
    }
    std::uint8_t* numbered() { return reinterpret_cast<std::uint8_t*>(fewBlock_.data()); }
    std::uint16_t* fewTable() { return fewBlock_.data() + fewTableAt_; }
    // A walk's held strings, the strings that went out, at the entries they made.
    static std::uint16_t* heldOf(const FewWalk& w) { return w.next + fewTableSlots(w.shift); }
    // Room in the block for the pixel numbers of rows of `width`.
    void fitNumbers(int width);
    std::vector<std::uint16_t> chainAt_;  // chain of slot (string << shift) + value, 0 when none
    std::unique_ptr<Chain[]> chains_;     // the root chains, then those made since the clear
    std::size_t chainCapacity_ = 0;
    std::array<std::uint32_t, kMaxEntries> chainMade_{}; // slots of chainAt_ set since the clear
    int chainMadeCount_ = 0;                            // of those, left by the last row
    std::vector<std::uint32_t> runStarts_; // of the last row, then its width
    int runs_ = 0;                         // 0 when the row is coded pixel by pixel
    std::array<std::uint8_t, 256> numberOf_{};     // value -> its number in this row
    std::array<std::uint16_t, 512> codeOf_{};      // string number -> code
    std::uint32_t codesFor_ = 0;                   // the values whose entries' codes codeOf_ holds
    std::vector<std::uint16_t> strings_;           // of the last row, string numbers
    std::vector<std::uint16_t> codes_;             // of the last row
    bool lastFew_ = false;
};

} // namespace gif::detail
