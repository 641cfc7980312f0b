#include "Lint.h"

#include "CodeLists.h"
#include "gs1/Check.h"

#include <algorithm>
#include <cctype>

namespace gs1::detail {

namespace {

constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool IsDay(int month, int day, bool leap)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

bool AllDigits(std::string_view s) { return std::all_of(s.begin(), s.end(), IsDigit); }

bool InRange(std::string_view digits, long long least, long long most)
{
    long long n = 0;
    for (const char c : digits)
        n = 10 * n + (c - '0');
    return n >= least && n <= most;
}

// GS1's 82 characters in the order of their values for the check character pair, and the 32 the
// pair is written in.
constexpr std::string_view kCset82 =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kCset32 = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// The two check characters of an alphanumeric key: each character's value weighted by the primes
// from 2 at the right, summed modulo 1021, written as two base-32 digits.
std::string CheckPair(std::string_view body)
{
    static constexpr int kPrimes[] = {2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61,
                                      67, 71, 73, 79, 83, 89, 97, 101, 103, 107, 109, 113, 127, 131, 137};
    int sum = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const std::size_t value = kCset82.find(body[body.size() - 1 - i]);
        sum += int(value) * kPrimes[i % std::size(kPrimes)];
    }
    sum %= 1021;
    return {kCset32[std::size_t(sum / 32)], kCset32[std::size_t(sum % 32)]};
}

// ISO 13616: the country and check digits moved to the end, letters as 10 to 35, modulo 97 is 1.
bool IbanCheckHolds(std::string_view iban)
{
    int remainder = 0;
    const auto Add = [&remainder](char c) {
        if (IsDigit(c)) {
            remainder = (remainder * 10 + (c - '0')) % 97;
        } else {
            const int v = c - 'A' + 10;
            remainder = (remainder * 100 + v) % 97;
        }
    };
    for (const char c : iban.substr(4))
        Add(c);
    for (const char c : iban.substr(0, 4))
        Add(c);
    return remainder == 1;
}

std::optional<std::string> IbanViolation(std::string_view v)
{
    const std::string value(v);
    if (v.size() < 5)
        return value + " is not an IBAN: too short for a country, check digits and an account";
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        const bool letter = c >= 'A' && c <= 'Z';
        if (i < 2 && !letter)
            return value + " is not an IBAN: it begins with a country's two capital letters";
        if (i >= 2 && i < 4 && !IsDigit(c))
            return value + " is not an IBAN: its third and fourth characters are check digits";
        if (!letter && !IsDigit(c))
            return value + " is not an IBAN: '" + std::string(1, c) + "' is neither a digit nor a capital (" + At(i) + ")";
    }
    if (!IsCountryAlpha2(v.substr(0, 2)))
        return value + " is not an IBAN: " + std::string(v.substr(0, 2)) + " is not an ISO 3166 country code";
    if (!IbanCheckHolds(v))
        return value + " is not an IBAN: its check digits " + std::string(v.substr(2, 2)) + " do not hold";
    return std::nullopt;
}

} // namespace

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Number(std::string_view digits)
{
    int n = 0;
    for (const char c : digits)
        n = 10 * n + (c - '0');
    return n;
}

std::string At(std::size_t index) { return "character " + std::to_string(index + 1); }

bool IsShortDate(std::string_view d, bool dayZero)
{
    const int year = Number(d.substr(0, 2)), month = Number(d.substr(2, 2)), day = Number(d.substr(4, 2));
    if (day == 0)
        return dayZero && month >= 1 && month <= 12;
    return IsDay(month, day, year % 4 == 0);
}

std::optional<std::string> Violation(Lint lint, std::string_view v, std::size_t offset)
{
    const std::string value(v);
    switch (lint) {
    case Lint::None: return std::nullopt;
    case Lint::CheckDigit: {
        const char expected = CheckDigit(v.substr(0, v.size() - 1));
        if (v.back() != expected)
            return value + " has check digit " + v.back() + ", " + expected + " expected";
        return std::nullopt;
    }
    case Lint::CheckPair: {
        if (v.size() < 3)
            return value + " is too short for a key and its two check characters";
        const std::string expected = CheckPair(v.substr(0, v.size() - 2));
        if (v.substr(v.size() - 2) != expected)
            return value + " has check characters " + std::string(v.substr(v.size() - 2)) + ", " + expected + " expected";
        return std::nullopt;
    }
    case Lint::CompanyPrefixAt1:
    case Lint::CompanyPrefixAt2: {
        // A GS1 Company Prefix is at least four digits.
        const std::size_t from = lint == Lint::CompanyPrefixAt1 ? 0 : 1;
        if (v.size() < from + 4 || !AllDigits(v.substr(from, 4)))
            return value + (from == 0 ? " does not begin with" : " does not have from its second character") +
                   " a GS1 Company Prefix (4 digits or more)";
        return std::nullopt;
    }
    case Lint::Date:
    case Lint::DateOrMonth:
        if (!IsShortDate(v, lint == Lint::DateOrMonth))
            return value + " is not a date";
        return std::nullopt;
    case Lint::LongDate:
        if (!IsDay(Number(v.substr(4, 2)), Number(v.substr(6, 2)), IsLeap(Number(v.substr(0, 4)))))
            return value + " is not a date";
        return std::nullopt;
    case Lint::HourMinute:
        if (!InRange(v.substr(0, 2), 0, 23) || !InRange(v.substr(2, 2), 0, 59))
            return value + " is not a time (HHMM)";
        return std::nullopt;
    case Lint::Hour:
        if (!InRange(v, 0, 23))
            return value + " is not an hour (00 to 23)";
        return std::nullopt;
    case Lint::Minute:
    case Lint::Second:
        if (!InRange(v, 0, 59))
            return value + (lint == Lint::Minute ? " is not a minute" : " is not a second") + " (00 to 59)";
        return std::nullopt;
    case Lint::Currency:
        if (!IsCurrency(Number(v)))
            return value + " is not an ISO 4217 currency code";
        return std::nullopt;
    case Lint::Country:
    case Lint::CountryOr999:
        if (!IsCountry(Number(v)) && !(lint == Lint::CountryOr999 && v == "999"))
            return value + " is not an ISO 3166 country code" + (lint == Lint::CountryOr999 ? " (or 999)" : "");
        return std::nullopt;
    case Lint::CountryAlpha2:
        if (!IsCountryAlpha2(v))
            return value + " is not an ISO 3166 two-letter country code";
        return std::nullopt;
    case Lint::PercentEncoded:
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] == '%' && (i + 2 >= v.size() || !std::isxdigit(static_cast<unsigned char>(v[i + 1])) ||
                                !std::isxdigit(static_cast<unsigned char>(v[i + 2]))))
                return value + ": '%' does not begin two hexadecimal digits (" + At(offset + i) + ")";
        return std::nullopt;
    case Lint::YesNo:
        if (v != "0" && v != "1")
            return value + " is neither 0 (no) nor 1 (yes)";
        return std::nullopt;
    case Lint::Hyphen:
        if (v != "-")
            return "'" + value + "' where only '-' (a value below zero) may follow (" + At(offset) + ")";
        return std::nullopt;
    case Lint::Latitude:
        if (!InRange(v, 0, 1800000000))
            return value + " is not a latitude (0000000000 to 1800000000)";
        return std::nullopt;
    case Lint::Longitude:
        if (!InRange(v, 0, 3600000000LL))
            return value + " is not a longitude (0000000000 to 3600000000)";
        return std::nullopt;
    case Lint::ImporterIndex:
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!IsDigit(v[i]) && !std::isalpha(static_cast<unsigned char>(v[i])) && v[i] != '-' && v[i] != '_')
                return "'" + std::string(1, v[i]) + "' is not an importer index (0-9, A-Z, a-z, - or _) (" +
                       At(offset + i) + ")";
        return std::nullopt;
    case Lint::PackageType:
        // UN/ECE Recommendation 21 writes package types in two characters, GS1's own in three.
        if (v.size() < 2 || v.size() > 3 ||
            !std::all_of(v.begin(), v.end(), [](char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z'); }))
            return value + " is not a package type code (2 or 3 digits and capitals)";
        return std::nullopt;
    case Lint::MediaType:
        if (!InRange(v, 1, 10) && !InRange(v, 80, 99))
            return value + " is not an AIDC media type (01 to 10, or 80 to 99)";
        return std::nullopt;
    case Lint::BiologicalSex:
        if (v != "0" && v != "1" && v != "2" && v != "9")
            return value + " is not an ISO/IEC 5218 code (0, 1, 2 or 9)";
        return std::nullopt;
    case Lint::PositionInSequence:
        if (v.size() != 3 || !IsDigit(v[0]) || v[1] != '/' || !IsDigit(v[2]) || v[0] == '0' || v[0] > v[2])
            return value + " is not a place in a sequence (n/m, 1 <= n <= m)";
        return std::nullopt;
    case Lint::NonZero:
        if (std::all_of(v.begin(), v.end(), [](char c) { return c == '0'; }))
            return value + " is zero, which it may not be";
        return std::nullopt;
    case Lint::Winding:
        if (v != "0" && v != "1" && v != "9")
            return value + " is not a winding direction (0, 1 or 9)";
        return std::nullopt;
    case Lint::Zero:
        if (v != "0")
            return value + " where 0 belongs (" + At(offset) + ")";
        return std::nullopt;
    case Lint::PieceOfTotal: {
        const int piece = Number(v.substr(0, 2)), total = Number(v.substr(2, 2));
        if (piece < 1 || total < 1 || piece > total)
            return value + " is not a piece of a total: piece " + std::string(v.substr(0, 2)) + " of " +
                   std::string(v.substr(2, 2));
        return std::nullopt;
    }
    case Lint::Iban: return IbanViolation(v);
    case Lint::NoZeroPrefix:
        if (v.size() > 1 && v[0] == '0')
            return value + " begins with 0";
        return std::nullopt;
    case Lint::HasNonDigit:
        if (AllDigits(v))
            return value + " is all digits; it needs another character";
        return std::nullopt;
    case Lint::CouponCode: return CouponViolation(v);
    case Lint::CouponOffer: return CouponOfferViolation(v);
    }
    return std::nullopt;
}

} // namespace gs1::detail
