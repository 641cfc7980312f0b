#pragma once

#include <string_view>

namespace code128::detail {

// What an element's data must be besides its format: a mod-10 check digit closing the first
// part, or the parts that are dates (and times).
enum class Gs1Check {
    None,
    CheckDigit,   // the first part ends in a GS1 mod-10 check digit
    Date,         // YYMMDD
    DateOrMonth,  // YYMMDD, DD 00 when only the month is known
    DateRange,    // YYMMDD, then optionally a second YYMMDD
    DateHour,     // YYMMDDHH, then optionally MMSS
    DateMinute,   // YYMMDDHHMM
};

struct Gs1Ai {
    std::string_view first; // the AIs first..last, all of one length
    std::string_view last;
    // Parts in the notation of the AI tables, joined by '+': N digits, X the GS1 character set,
    // Y the upper-case set of component codes; "N14" exactly 14, "X..20" 1 to 20 (0 to 20 after a
    // fixed part).
    std::string_view format;
    Gs1Check check = Gs1Check::None;
};

// The AI `ai` (2 to 4 digits) names, or nullptr when it names none.
const Gs1Ai* FindGs1Ai(std::string_view ai);

} // namespace code128::detail
