#include "RetailText.h"

#include "gs1/Check.h"

#include <algorithm>

namespace symbols {

namespace detail {

std::string UpcEExpanded(std::string_view e)
{
    // e[0] is the number system, e[1..6] the six digits; the last of them says where the
    // manufacturer's number ends and the zeros go. Appended piece by piece: GCC 12's -O3 takes a
    // chain of + for overlapping copies.
    const std::string_view d = e.substr(1, 6);
    std::string out(1, e[0]);
    out.reserve(11);
    switch (d[5]) {
    case '0':
    case '1':
    case '2': out.append(d.substr(0, 2)).append(1, d[5]).append("0000").append(d.substr(2, 3)); break;
    case '3': out.append(d.substr(0, 3)).append("00000").append(d.substr(3, 2)); break;
    case '4': out.append(d.substr(0, 4)).append("00000").append(1, d[4]); break;
    default: out.append(d.substr(0, 5)).append("0000").append(1, d[5]);
    }
    return out;
}

std::size_t AddOnAt(std::string_view data) { return data.find('+'); }

} // namespace detail

namespace {

bool AllDigits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first character that is not a digit, for the message.
std::string NotADigit(std::string_view s, std::string_view what)
{
    const auto at = std::find_if(s.begin(), s.end(), [](char c) { return c < '0' || c > '9'; });
    std::size_t end = std::size_t(at - s.begin()) + 1;
    // The whole UTF-8 character, not one byte of it.
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        ++end;
    return std::string(what) + " takes digits only: '" + std::string(s.substr(std::size_t(at - s.begin()), end - std::size_t(at - s.begin()))) +
           "' at character " + std::to_string(at - s.begin() + 1) + " is not one";
}

std::string Ordinal(std::size_t n)
{
    const char* suffix = (n % 100 >= 11 && n % 100 <= 13) ? "th" : n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

// `digits` with its check digit: added when it is one short, verified when whole.
Checked WithCheckDigit(std::string_view digits, std::size_t whole, std::string_view what,
                       std::string (*over)(std::string_view) = nullptr)
{
    if (!AllDigits(digits))
        return {{}, NotADigit(digits, what)};
    if (digits.size() != whole && digits.size() + 1 != whole)
        return {{}, std::string(what) + " takes " + std::to_string(whole - 1) + " digits, or " + std::to_string(whole) +
                        " with its check digit: " + std::to_string(digits.size()) + " given"};
    const std::string_view body = digits.substr(0, whole - 1);
    const char expected = gs1::CheckDigit(over ? std::string_view(over(body)) : body);
    if (digits.size() == whole && digits.back() != expected)
        return {{}, "wrong check digit: the " + Ordinal(whole) + " digit of " + std::string(what) + " " +
                        std::string(digits) + " is " + digits.back() + ", " + std::string(body) + " needs " + expected};
    return {std::string(body) + expected, {}};
}

std::string UpcEBody(std::string_view body) { return detail::UpcEExpanded(body); }

Checked WithAddOn(Checked main, std::string_view addOn, std::string_view what)
{
    if (!main.error.empty() || addOn.empty())
        return main;
    const std::string_view digits = addOn.substr(1);
    if (!AllDigits(digits))
        return {{}, NotADigit(digits, "an add-on")};
    if (digits.size() != 2 && digits.size() != 5)
        return {{}, "an add-on after '+' is 2 or 5 digits, not " + std::to_string(digits.size()) + " (" + std::string(what) + ")"};
    main.data += addOn;
    return main;
}

Checked Retail(Kind kind, std::string_view text)
{
    const std::size_t plus = detail::AddOnAt(text);
    const std::string_view main = text.substr(0, plus);
    const std::string_view addOn = plus == std::string_view::npos ? std::string_view() : text.substr(plus);
    switch (kind) {
    case Kind::Ean13: return WithAddOn(WithCheckDigit(main, 13, "EAN-13"), addOn, "EAN-13");
    case Kind::Ean8:
        if (!addOn.empty())
            return {{}, "EAN-8 takes no add-on: '" + std::string(addOn) + "'"};
        return WithCheckDigit(main, 8, "EAN-8");
    case Kind::UpcA: return WithAddOn(WithCheckDigit(main, 12, "UPC-A"), addOn, "UPC-A");
    case Kind::UpcE: {
        // Six digits are number system 0's; seven or eight begin with the number system.
        std::string number = main.size() == 6 && AllDigits(main) ? "0" : "";
        number += main;
        if (number.size() >= 7 && AllDigits(number) && number[0] != '0' && number[0] != '1')
            return {{}, "UPC-E is number system 0 or 1: " + std::string(number) + " begins with " + number[0]};
        if (number.size() < 7 && AllDigits(number))
            return {{}, "UPC-E takes 6 digits, 7 with its number system (0 or 1) or 8 with its check digit: " +
                            std::to_string(main.size()) + " given"};
        return WithAddOn(WithCheckDigit(number, 8, "UPC-E", UpcEBody), addOn, "UPC-E");
    }
    default: return {std::string(text), {}};
    }
}

// ISBN-10 (with hyphens or spaces, 'X' for a check value of 10) or ISBN-13, as its EAN-13.
Checked Isbn(std::string_view text)
{
    const std::size_t plus = detail::AddOnAt(text);
    std::string number;
    for (const char c : text.substr(0, plus))
        if (c != '-' && c != ' ')
            number += c;
    const std::string_view addOn = plus == std::string_view::npos ? std::string_view() : text.substr(plus);
    if (number.size() == 10) {
        const std::string_view body = std::string_view(number).substr(0, 9);
        if (!AllDigits(body))
            return {{}, NotADigit(body, "an ISBN")};
        int sum = 0;
        for (std::size_t i = 0; i < 9; ++i)
            sum += (10 - int(i)) * (body[i] - '0');
        const int value = (11 - sum % 11) % 11;
        const char expected = value == 10 ? 'X' : char('0' + value);
        const char given = number[9] == 'x' ? 'X' : number[9];
        if (given != expected)
            return {{}, "wrong check digit: the 10th character of ISBN " + number + " is " + number[9] + ", " +
                            std::string(body) + " needs " + expected};
        return WithAddOn(WithCheckDigit("978" + std::string(body), 13, "ISBN"), addOn, "ISBN");
    }
    if ((number.size() == 12 || number.size() == 13) && AllDigits(number) && number.rfind("978", 0) != 0 &&
        number.rfind("979", 0) != 0)
        return {{}, "an ISBN-13 begins with 978 or 979, not " + number.substr(0, 3)};
    if (number.size() == 12 || number.size() == 13)
        return WithAddOn(WithCheckDigit(number, 13, "ISBN"), addOn, "ISBN");
    return {{}, "an ISBN is 10 characters (ISBN-10) or 13 digits (ISBN-13): " + std::to_string(number.size()) +
                    " given"};
}

} // namespace

Checked CheckLibraryText(Kind kind, std::string_view text, bool gs1CheckDigits)
{
    if (text.empty())
        return {{}, "the text is empty"};
    switch (kind) {
    case Kind::Ean13:
    case Kind::Ean8:
    case Kind::UpcA:
    case Kind::UpcE: return Retail(kind, text);
    case Kind::Isbn: return Isbn(text);
    case Kind::Itf14: return WithCheckDigit(text, 14, "ITF-14");
    case Kind::Itf:
        if (!AllDigits(text))
            return {{}, NotADigit(text, "Interleaved 2 of 5")};
        if (text.size() % 2 != 0)
            return {{}, "Interleaved 2 of 5 encodes digits in pairs: " + std::to_string(text.size()) +
                            " digits given (add a leading 0)"};
        return {std::string(text), {}};
    case Kind::Gs1DataMatrix: {
        // The one GS1 checker; the symbol carries its fields as a reader sends them, GS between.
        const gs1::ElementString gs1 = gs1::Check(text, gs1::Carrier::Gs1DataMatrix, {gs1CheckDigits});
        if (!gs1.error.empty())
            return {{}, gs1.error};
        return {gs1.transmitted(), {}};
    }
    default: return {std::string(text), {}};
    }
}

bool TakesErrorCorrection(Kind kind) { return kind == Kind::Qr || kind == Kind::Aztec; }

} // namespace symbols
