#include "Gs1Table.h"

#include "code128/detail/AutoData.h"
#include "code128/detail/ShortestSets.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>

namespace code128::detail {

namespace {

// A GS1-128 symbol carries at most this many characters: AIs, data and the FNC1 between
// elements, not the FNC1 in first position.
constexpr std::size_t kMaxGs1Characters = 48;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The GS1 character set used by X parts: printable ASCII less space and # $ @ [ \ ] ^ ` { | } ~.
bool InSet82(char c)
{
    return c >= '!' && c <= 'z' && !std::strchr("#$@[\\]^`", c);
}

// The set of Y parts: digits, capitals, # - and /.
bool InSet39(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || c == '#' || c == '-' || c == '/'; }

// One part of an AI's format: its characters and its length.
struct Part {
    char set = 'N';
    std::size_t min = 0;
    std::size_t max = 0;
};

// An AI's format has at most three parts (ITIP's N14+N2+N2).
struct Parts {
    std::array<Part, 3> part{};
    std::size_t count = 0;
    const Part* begin() const { return part.data(); }
    const Part* end() const { return part.data() + count; }
    std::size_t size() const { return count; }
    const Part& operator[](std::size_t i) const { return part[i]; }
};

Parts PartsOf(std::string_view format)
{
    Parts parts;
    while (!format.empty() && parts.count < parts.part.size()) {
        const std::size_t plus = format.find('+');
        std::string_view p = format.substr(0, plus);
        format = plus == std::string_view::npos ? std::string_view() : format.substr(plus + 1);
        Part part{p[0]};
        const bool variable = p.substr(1, 2) == "..";
        const std::string_view digits = p.substr(variable ? 3 : 1);
        std::size_t length = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), length);
        // A variable part alone takes at least one character; after a fixed part it may be empty.
        part.min = variable ? (parts.count == 0 ? 1 : 0) : length;
        part.max = length;
        parts.part[parts.count++] = part;
    }
    return parts;
}

int Number(std::string_view digits, std::size_t at, std::size_t count)
{
    int n = 0;
    for (std::size_t i = at; i < at + count; ++i)
        n = 10 * n + (digits[i] - '0');
    return n;
}

// YYMMDD is a real day. GS1 reads YY within 49 years before and 50 after today, a window in
// which every year divisible by four is a leap year (2000 included). `dayZero` takes DD 00, the
// whole month.
bool IsDate(std::string_view d, bool dayZero)
{
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = Number(d, 0, 2), month = Number(d, 2, 2), day = Number(d, 4, 2);
    if (month < 1 || month > 12)
        return false;
    if (day == 0)
        return dayZero;
    const int days = month == 2 && year % 4 != 0 ? 28 : kDays[month - 1];
    return day <= days;
}

bool IsDateTime(std::string_view d, Gs1Check check)
{
    if (check == Gs1Check::DateMinute)
        return IsDate(d, false) && Number(d, 6, 2) <= 23 && Number(d, 8, 2) <= 59;
    // YYMMDDHH, then minutes and seconds when present
    if (!IsDate(d, false) || Number(d, 6, 2) > 23)
        return false;
    return d.size() == 8 || (d.size() == 12 && Number(d, 8, 2) <= 59 && Number(d, 10, 2) <= 59);
}

// Checks one element's data against its AI; with `compute`, a check digit left out is added.
// Returns the problem, in the words after "(AI): ".
std::optional<std::string> CheckElement(const Gs1Ai& ai, std::string& data, bool compute)
{
    const Parts parts = PartsOf(ai.format);
    const bool checked = ai.check == Gs1Check::CheckDigit;
    // Only a one-part element can tell a left-out check digit from a short value.
    if (compute && checked && parts.size() == 1 && data.size() + 1 == parts[0].max &&
        std::all_of(data.begin(), data.end(), IsDigit))
        data += Gs1CheckDigit(data);

    std::size_t min = 0, max = 0;
    for (const Part& p : parts) {
        min += p.min;
        max += p.max;
    }
    if (data.empty())
        return "no data";
    if (data.size() < min || data.size() > max) {
        const std::string count = std::to_string(data.size()) + (data.size() == 1 ? " character" : " characters");
        if (min == max)
            return data + " has " + count + ", " + std::to_string(min) + " expected";
        if (data.size() > max)
            return data + " has " + count + ", at most " + std::to_string(max);
        return data + " has " + count + ", at least " + std::to_string(min);
    }

    std::size_t at = 0;
    for (const Part& p : parts) {
        const std::size_t length = std::min(p.max, data.size() - at);
        for (std::size_t i = at; i < at + length; ++i) {
            const char c = data[i];
            const bool ok = p.set == 'N' ? IsDigit(c) : p.set == 'Y' ? InSet39(c) : InSet82(c);
            if (ok)
                continue;
            const std::string shown = c == ' ' ? "a space" : std::string("'") + c + "'";
            if (p.set == 'N')
                return data + ": " + shown + " where a digit belongs (character " + std::to_string(i + 1) + ")";
            return data + ": " + shown + " is not allowed in GS1 data (character " + std::to_string(i + 1) + ")";
        }
        at += length;
    }

    const std::string_view d(data);
    switch (ai.check) {
    case Gs1Check::CheckDigit: {
        const std::string_view body = d.substr(0, parts[0].max - 1);
        const char expected = Gs1CheckDigit(body);
        if (d[parts[0].max - 1] != expected)
            return data + " has check digit " + d[parts[0].max - 1] + ", " + expected + " expected";
        break;
    }
    case Gs1Check::Date:
    case Gs1Check::DateOrMonth:
        if (!IsDate(d, ai.check == Gs1Check::DateOrMonth))
            return data + " is not a date";
        break;
    case Gs1Check::DateRange:
        if (d.size() != 6 && d.size() != 12)
            return data + " is not a date or two dates";
        if (!IsDate(d.substr(0, 6), false) || (d.size() == 12 && !IsDate(d.substr(6), false)))
            return data + " is not a date";
        break;
    case Gs1Check::DateHour:
    case Gs1Check::DateMinute:
        if (!IsDateTime(d, ai.check))
            return data + " is not a date and time";
        break;
    case Gs1Check::None: break;
    }
    return std::nullopt;
}

// The element strings whose length the first two digits of their AI fix, so no FNC1 needs to
// end them.
bool HasPredefinedLength(std::string_view ai)
{
    static constexpr std::string_view kPrefixes[] = {"00", "01", "02", "03", "04", "11", "12", "13", "14", "15", "16",
                                                     "17", "18", "19", "20", "31", "32", "33", "34", "35", "36", "41"};
    for (const std::string_view p : kPrefixes)
        if (ai.substr(0, 2) == p)
            return true;
    return false;
}

} // namespace

AutoData ParseGs1(std::string_view text, bool computeCheckDigits)
{
    AutoData out;
    if (text.empty()) {
        out.error = "the text is empty";
        return out;
    }
    if (text[0] != '(') {
        out.error = "GS1 data starts with an application identifier in brackets, such as (01)";
        return out;
    }
    out.items.push_back(kFnc1);
    bool separatorDue = false;
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t close = text.find(')', at);
        const std::size_t nextOpen = text.find('(', at + 1);
        if (close == std::string_view::npos || close > nextOpen) {
            out.error = std::string(text.substr(at, std::min(nextOpen, text.size()) - at)) +
                        ": the application identifier has no closing ')'";
            return out;
        }
        const std::string ai(text.substr(at + 1, close - at - 1));
        const std::string label = std::string("(").append(ai).append(")");
        bool digits = ai.size() >= 2 && ai.size() <= 4;
        for (char c : ai)
            digits = digits && IsDigit(c);
        if (!digits) {
            out.error = label + ": an application identifier is 2 to 4 digits";
            return out;
        }
        const Gs1Ai* entry = FindGs1Ai(ai);
        if (!entry) {
            out.error = label + ": unknown application identifier";
            return out;
        }
        const std::size_t end = std::min(text.find('(', close), text.size());
        std::string data(text.substr(close + 1, end - close - 1));
        if (const std::optional<std::string> problem = CheckElement(*entry, data, computeCheckDigits)) {
            out.error = label + ": " + *problem;
            return out;
        }
        if (separatorDue) {
            out.items.push_back(kFnc1);
            ++characters;
        }
        for (const std::string_view part : {std::string_view(ai), std::string_view(data)})
            for (const char c : part)
                out.items.push_back(static_cast<unsigned char>(c));
        characters += ai.size() + data.size();
        out.readable += label + data;
        separatorDue = !HasPredefinedLength(ai);
        at = end;
    }
    if (characters > kMaxGs1Characters)
        out.error = "GS1-128 carries at most " + std::to_string(kMaxGs1Characters) + " characters; this data has " +
                    std::to_string(characters);
    return out;
}

char Gs1CheckDigit(std::string_view digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    return char('0' + (10 - sum % 10) % 10);
}

} // namespace code128::detail
