#pragma once

namespace code128::detail {

// num / den (den > 0) rounded to the nearest integer, halves to the even neighbour.
constexpr int DivideRoundHalfEven(int num, int den)
{
    int q = num / den;
    int r = num % den;
    if (r < 0) { // floor division, so the remainder below is never negative
        --q;
        r += den;
    }
    if (2 * r > den || (2 * r == den && q % 2 != 0))
        ++q;
    return q;
}

} // namespace code128::detail
