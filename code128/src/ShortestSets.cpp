#include "code128/detail/ShortestSets.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace code128::detail {

namespace {

enum Set : int { A = 0, B = 1, C = 2 };

constexpr int kFnc3Value = 96;
constexpr int kFnc2Value = 97;
constexpr int kShiftValue = 98;
constexpr int kFnc1Value = 102;
// CODE C, CODE B, CODE A: the same three values in every set that has them.
constexpr int kCodeValue[3] = {101, 100, 99};
// FNC4 is 101 in code set A and 100 in code set B; code set C has none.
constexpr int kFnc4Value[2] = {101, 100};

// A state between two data items: the code set, and whether a double FNC4 has turned the
// extended run on (bytes then read 128 higher unless a single FNC4 precedes them).
constexpr int kStates = 6;
constexpr int StateOf(int set, bool extended) { return 2 * set + (extended ? 1 : 0); }
constexpr int SetOf(int state) { return state / 2; }
constexpr bool ExtendedOf(int state) { return state % 2 != 0; }

bool IsDigit(int item) { return item >= '0' && item <= '9'; }

// The value of a byte below 128 in code set A (controls and space to underscore) or B (space
// to DEL), or -1 when the set has none.
int ValueIn(int set, int base)
{
    if (set == A)
        return base < 32 ? base + 64 : base < 96 ? base - 32 : -1;
    return base >= 32 ? base - 32 : -1;
}

// How one state was reached, packed in 32 bits so a column of states stays small: the state
// before, how many data positions back it lies (0, 1 or 2; 3 for the start character), and the
// symbol values written on the way (at most FNC4, SHIFT and a character, 7 bits each).
struct Step {
    int cost = INT_MAX;
    std::uint32_t link = 0;
};

constexpr std::uint32_t kFromStart = 3;

using Column = std::array<Step, kStates>;

void Relax(Column& column, int state, int cost, std::uint32_t back, int fromState, std::initializer_list<int> values)
{
    Step& s = column[std::size_t(state)];
    if (cost >= s.cost)
        return;
    s.cost = cost;
    std::uint32_t link = std::uint32_t(fromState & 7) | back << 3 | std::uint32_t(values.size()) << 5;
    int shift = 7;
    for (const int v : values)
        link |= std::uint32_t(v) << shift, shift += 7;
    s.link = link;
}

// Changes that consume no data: CODE to another set (one character), and a double FNC4 in A or
// B turning the extended run on or off (two). A cheapest way between two states takes at most
// one run change, with at most one CODE before it and one after (two run changes cancel, and
// two CODEs in a row are one), so three passes reach every state at its least cost.
void ChangeSets(Column& column, bool extendedRuns)
{
    for (const bool extended : {false, true}) {
        if (extended && !extendedRuns)
            break;
        // From the cheapest set, as every other one is a single CODE away.
        int best = StateOf(A, extended);
        for (int set = B; set <= C; ++set)
            if (column[std::size_t(StateOf(set, extended))].cost < column[std::size_t(best)].cost)
                best = StateOf(set, extended);
        const int cost = column[std::size_t(best)].cost;
        if (cost == INT_MAX)
            continue;
        for (int to = A; to <= C; ++to)
            if (StateOf(to, extended) != best)
                Relax(column, StateOf(to, extended), cost + 1, 0, best, {kCodeValue[to]});
    }
}

void CloseOverChanges(Column& column, bool extendedRuns)
{
    ChangeSets(column, extendedRuns);
    if (!extendedRuns)
        return;
    // Relaxed from a copy, so no state turns the run over twice in one pass.
    const Column before = column;
    for (int set = A; set <= B; ++set)
        for (const bool extended : {false, true}) {
            const int from = StateOf(set, !extended);
            if (before[std::size_t(from)].cost != INT_MAX)
                Relax(column, StateOf(set, extended), before[std::size_t(from)].cost + 2, 0, from,
                      {kFnc4Value[set], kFnc4Value[set]});
        }
    ChangeSets(column, extendedRuns);
}

} // namespace

std::vector<int> ShortestValues128(std::span<const int> data)
{
    const int n = int(data.size());
    if (n == 0)
        return {};
    // costs[i][state]: the fewest symbol characters, start included, that carry data[0, i) and
    // leave the symbol in `state`.
    std::vector<Column> costs(std::size_t(n) + 1);
    // Without a byte above 127 no extended run can pay, and the states with one stay unreached.
    const bool anyHigh = std::any_of(data.begin(), data.end(), [](int item) { return item >= 128 && item < 256; });
    for (int set = A; set <= C; ++set)
        Relax(costs[0], StateOf(set, false), 1, kFromStart, 0, {kStartA + set});

    for (int i = 0; i < n; ++i) {
        CloseOverChanges(costs[std::size_t(i)], anyHigh);
        const Column& here = costs[std::size_t(i)];
        Column& next = costs[std::size_t(i) + 1];
        const int item = data[std::size_t(i)];
        for (int state = 0; state < kStates; state += anyHigh ? 1 : 2) {
            const int cost = here[std::size_t(state)].cost;
            if (cost == INT_MAX)
                continue;
            const int set = SetOf(state);
            const bool extended = ExtendedOf(state);
            if (item == kFnc1) {
                Relax(next, state, cost + 1, 1, state, {kFnc1Value});
                continue;
            }
            if (set == C) {
                // Two digits a character; a lone digit or anything else needs A or B.
                if (IsDigit(item) && i + 1 < n && IsDigit(data[std::size_t(i) + 1]))
                    Relax(costs[std::size_t(i) + 2], state, cost + 1, 2, state,
                          {(item - '0') * 10 + data[std::size_t(i) + 1] - '0'});
                continue;
            }
            if (item == kFnc2 || item == kFnc3) {
                Relax(next, state, cost + 1, 1, state, {item == kFnc2 ? kFnc2Value : kFnc3Value});
                continue;
            }
            // A byte: a single FNC4 when it is on the other side of 128 than the run; SHIFT
            // when only the other of A and B has it. FNC4 comes first, as it marks the next data
            // character whichever set that is read in.
            const int base = item & 0x7F;
            const bool flip = (item >= 128) != extended;
            const int own = ValueIn(set, base);
            const int other = set == A ? B : A;
            const int value = own >= 0 ? own : ValueIn(other, base);
            const int total = cost + 1 + (flip ? 1 : 0) + (own >= 0 ? 0 : 1);
            if (flip && own >= 0)
                Relax(next, state, total, 1, state, {kFnc4Value[set], value});
            else if (flip)
                Relax(next, state, total, 1, state, {kFnc4Value[set], kShiftValue, value});
            else if (own >= 0)
                Relax(next, state, total, 1, state, {value});
            else
                Relax(next, state, total, 1, state, {kShiftValue, value});
        }
    }

    // The cheapest end state, then the steps back to the start.
    int position = n;
    int state = 0;
    for (int s = 1; s < kStates; ++s)
        if (costs[std::size_t(n)][std::size_t(s)].cost < costs[std::size_t(n)][std::size_t(state)].cost)
            state = s;
    // Collected backwards: a state whose way in was bettered later in its own closure still
    // leads back to the start, along a way no dearer than the cost it was given.
    std::vector<int> values;
    // One more than the path: room for the check character every caller appends.
    values.reserve(std::size_t(costs[std::size_t(n)][std::size_t(state)].cost) + 1);
    for (;;) {
        const std::uint32_t link = costs[std::size_t(position)][std::size_t(state)].link;
        const int count = int(link >> 5 & 3);
        for (int k = count - 1; k >= 0; --k)
            values.push_back(int(link >> (7 + 7 * k) & 0x7F));
        const std::uint32_t back = link >> 3 & 3;
        if (back == kFromStart)
            break;
        position -= int(back);
        state = int(link & 7);
    }
    std::reverse(values.begin(), values.end());
    return values;
}

int CheckValueOf(std::span<const int> values)
{
    if (values.empty())
        return 0;
    // Weights are kept below 103 and symbol values are below 107, so the products summed in 64
    // bits cannot overflow for any length that fits in memory: the sum is reduced once, at the
    // end.
    std::int64_t sum = values[0];
    std::int64_t weight = 1;
    for (std::size_t i = 1; i < values.size(); ++i) {
        sum += weight * values[i];
        weight = weight == 102 ? 0 : weight + 1;
    }
    return int(sum % 103);
}

} // namespace code128::detail
