#include "gs1/Check.h"

#include "Lint.h"
#include "gs1/AiTable.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace gs1 {

namespace {

using detail::At;
using detail::IsDigit;

bool InSet(CharSet set, char c)
{
    switch (set) {
    case CharSet::Digits: return IsDigit(c);
    case CharSet::Cset82: return c >= '!' && c <= 'z' && !std::strchr("#$@[\\]^`", c);
    case CharSet::Cset39: return IsDigit(c) || (c >= 'A' && c <= 'Z') || c == '#' || c == '-' || c == '/';
    case CharSet::Base64Url:
        return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
    }
    return false;
}

std::string Shown(char c) { return c == ' ' ? "a space" : std::string("'") + c + "'"; }

std::string CharacterFault(CharSet set, const std::string& data, std::size_t i)
{
    const std::string shown = Shown(data[i]);
    switch (set) {
    case CharSet::Digits: return data + ": " + shown + " where a digit belongs (" + At(i) + ")";
    case CharSet::Cset39:
        return data + ": " + shown + " is not allowed here, only digits, capitals, '#', '-' and '/' (" + At(i) + ")";
    case CharSet::Base64Url:
        return data + ": " + shown + " is not allowed here, only A-Z, a-z, 0-9, '-' and '_' (" + At(i) + ")";
    case CharSet::Cset82: break;
    }
    return data + ": " + shown + " is not allowed in GS1 data (" + At(i) + ")";
}

std::string Characters(std::size_t n) { return std::to_string(n) + (n == 1 ? " character" : " characters"); }

// What a component holds, for a message that lists what an element needs: the names GS1 gives
// components whose linter or AI says what they are; empty for the others.
std::string ComponentName(std::string_view ai, std::size_t index, const Component& c)
{
    switch (c.lints[0]) {
    case Lint::Country:
    case Lint::CountryOr999:
    case Lint::CountryAlpha2: return "a country code";
    case Lint::Currency: return "a currency code";
    case Lint::Date:
    case Lint::DateOrMonth:
    case Lint::LongDate: return "a date";
    case Lint::HourMinute: return "a time";
    case Lint::Hour: return "an hour";
    case Lint::PieceOfTotal: return "a piece number and total";
    case Lint::Latitude: return "a latitude";
    case Lint::Longitude: return "a longitude";
    case Lint::CheckDigit: return c.maximum == 14 ? "a GTIN" : "";
    default: break;
    }
    if (ai == "8001") {
        static constexpr const char* kRoll[] = {"a width", "a length", "a core diameter", "a winding direction",
                                                "a number of splices"};
        return index < std::size(kRoll) ? kRoll[index] : "";
    }
    if (index == 1 && ai == "421")
        return "a postal code";
    if (index == 1 && ai.starts_with("391"))
        return "an amount";
    if (index == 1 && ai.starts_with("393"))
        return "a price";
    if (index == 1 && ai.starts_with("703"))
        return "an approval number";
    return "";
}

std::string Listed(const std::vector<std::string>& items)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return out;
}

// The lengths an entry's data may have: "14", "6 or 12", "8, 10 or 12", "at most 20", "4 to 12".
std::string LengthsOf(std::span<const Component> components)
{
    std::size_t fixed = 0;
    std::vector<std::size_t> ends; // where the data may stop short of an optional component
    for (const Component& c : components) {
        if (c.optional && (ends.empty() || ends.back() != fixed))
            ends.push_back(fixed);
        if (c.minimum != c.maximum) {
            const std::size_t least = ends.empty() ? fixed + 1 : ends.front();
            if (least <= 1)
                return "at most " + std::to_string(fixed + c.maximum);
            return std::to_string(least) + " to " + std::to_string(fixed + c.maximum);
        }
        fixed += c.maximum;
    }
    ends.push_back(fixed);
    std::string out;
    for (std::size_t i = 0; i < ends.size(); ++i)
        out += (i == 0 ? "" : i + 1 == ends.size() ? " or " : ", ") + std::to_string(ends[i]);
    return out;
}

std::string LengthFault(const std::string& data, std::span<const Component> components)
{
    const std::string lengths = LengthsOf(components);
    return data + " has " + Characters(data.size()) + ", " + lengths + (lengths.starts_with("at most") ? "" : " expected");
}

// One element's data against its entry, component by component: lengths, characters, linters.
std::optional<std::string> CheckElement(std::string_view ai, const Entry& entry, std::string& data, bool compute)
{
    const std::span<const Component> components = entry.components;
    if (compute && components.size() == 1 && components[0].lints[0] == Lint::CheckDigit &&
        components[0].minimum == components[0].maximum && data.size() + 1 == components[0].maximum &&
        std::all_of(data.begin(), data.end(), IsDigit))
        data += CheckDigit(data);
    if (data.empty())
        return "no data";

    // The components' extents: a fixed one takes its length, the variable last one the rest;
    // optional ones are left out once the data is used up.
    struct Extent {
        std::size_t at, length;
    };
    std::vector<Extent> extents;
    std::size_t at = 0;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& c = components[i];
        const std::size_t left = data.size() - at;
        if (left == 0) {
            if (c.optional)
                break;
            // A value that stops short of a whole component: what the element is made of says more
            // than its length, where GS1 names the parts.
            std::vector<std::string> needed;
            for (std::size_t j = 0; j < components.size(); ++j)
                if (!components[j].optional)
                    needed.push_back(ComponentName(ai, j, components[j]));
            if (needed.size() < 2 || std::find(needed.begin(), needed.end(), "") != needed.end())
                return LengthFault(data, components);
            return data + " needs " + Listed(needed);
        }
        const std::size_t length = c.minimum == c.maximum ? c.maximum : std::min<std::size_t>(c.maximum, left);
        if (length > left)
            return LengthFault(data, components);
        extents.push_back({at, length});
        at += length;
    }
    if (at < data.size())
        return LengthFault(data, components);

    for (std::size_t i = 0; i < extents.size(); ++i)
        for (std::size_t k = extents[i].at; k < extents[i].at + extents[i].length; ++k)
            if (!InSet(components[i].set, data[k]))
                return CharacterFault(components[i].set, data, k);
    for (std::size_t i = 0; i < extents.size(); ++i)
        for (const Lint lint : components[i].lints)
            if (lint != Lint::None)
                if (std::optional<std::string> why =
                        detail::Violation(lint, std::string_view(data).substr(extents[i].at, extents[i].length), extents[i].at))
                    return why;
    return std::nullopt;
}

std::string Bracketed(std::string_view ai) { return "(" + std::string(ai) + ")"; }

bool Present(const std::vector<Element>& elements, Pattern pattern)
{
    return std::any_of(elements.begin(), elements.end(), [&](const Element& e) { return Matches(pattern, e.ai); });
}

// The whole string's rules: an AI twice with different data, AIs that may not be together, AIs
// that need others.
std::optional<std::string> CheckPairings(const std::vector<Element>& elements)
{
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (elements[i].ai == elements[j].ai && elements[i].data != elements[j].data)
                return Bracketed(elements[i].ai) + " is given twice with different data: " + elements[j].data + " and " +
                       elements[i].data;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Entry& entry = *FindAi(elements[i].ai);
        for (const Pattern p : entry.excludes)
            for (std::size_t j = 0; j < elements.size(); ++j)
                if (elements[j].ai != elements[i].ai && Matches(p, elements[j].ai))
                    return Bracketed(elements[std::min(i, j)].ai) + " and " + Bracketed(elements[std::max(i, j)].ai) +
                           " may not be in one element string";
    }
    for (const Element& e : elements) {
        const Entry& entry = *FindAi(e.ai);
        for (const Requirement& r : entry.requirements) {
            const bool met = std::any_of(r.anyOf.begin(), r.anyOf.end(), [&](const Alternative& a) {
                return std::all_of(a.all.begin(), a.all.end(), [&](Pattern p) { return Present(elements, p); });
            });
            if (met)
                continue;
            std::string choices;
            for (std::size_t k = 0; k < r.anyOf.size(); ++k) {
                std::vector<std::string> all;
                for (const Pattern p : r.anyOf[k].all)
                    all.push_back(Bracketed(p));
                choices += (k == 0 ? "" : k + 1 == r.anyOf.size() ? " or " : ", ") + Listed(all);
            }
            return Bracketed(e.ai) + " needs " + choices + " with it";
        }
    }
    return std::nullopt;
}

std::size_t DataCharacters(const std::vector<std::string>& fields)
{
    std::size_t n = fields.empty() ? 0 : fields.size() - 1; // the FNC1s between fields
    for (const std::string& f : fields)
        n += f.size();
    return n;
}

} // namespace

std::vector<std::string> ElementString::fields() const
{
    std::vector<std::string> out;
    std::string field;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        field += elements[i].ai;
        field += elements[i].data;
        const Entry* entry = FindAi(elements[i].ai);
        if (i + 1 == elements.size() || !entry || !entry->predefinedLength) {
            out.push_back(std::move(field));
            field.clear();
        }
    }
    return out;
}

std::string ElementString::transmitted() const
{
    std::string out;
    for (const std::string& f : fields()) {
        if (!out.empty())
            out += '\x1D';
        out += f;
    }
    return out;
}

std::string ElementString::bracketed() const
{
    std::string out;
    for (const Element& e : elements)
        out += Bracketed(e.ai) + e.data;
    return out;
}

ElementString Check(std::string_view text, Carrier carrier, const Options& options)
{
    ElementString out;
    const auto Fail = [&out](std::string why) {
        out.error = std::move(why);
        out.elements.clear();
        return out;
    };
    if (text.empty())
        return Fail("the text is empty");
    if (text[0] != '(')
        return Fail("GS1 data starts with an application identifier in brackets, such as (01)");
    std::size_t at = 0;
    while (at < text.size()) {
        // text[at] is the '(' of an AI.
        const std::size_t close = text.find(')', at);
        const std::size_t nextOpen = text.find('(', at + 1);
        if (close == std::string_view::npos || close > nextOpen)
            return Fail(std::string(text.substr(at, std::min(nextOpen, text.size()) - at)) +
                        ": the application identifier has no closing ')'");
        const std::string_view ai = text.substr(at + 1, close - at - 1);
        if (ai.size() < 2 || ai.size() > 4 || !std::all_of(ai.begin(), ai.end(), IsDigit))
            return Fail(Bracketed(ai) + ": an application identifier is 2 to 4 digits");
        const Entry* entry = FindAi(ai);
        if (!entry)
            return Fail(Bracketed(ai) + ": no such application identifier");
        // The data runs to the next bracket that is not escaped; \( and \) are brackets in it.
        std::string data;
        at = close + 1;
        while (at < text.size() && text[at] != '(') {
            if (text[at] == '\\' && at + 1 < text.size() && (text[at + 1] == '(' || text[at + 1] == ')'))
                ++at;
            data += text[at++];
        }
        if (std::optional<std::string> problem = CheckElement(ai, *entry, data, options.computeCheckDigits))
            return Fail(Bracketed(ai) + ": " + *problem);
        out.elements.push_back({std::string(ai), std::move(data)});
    }
    if (std::optional<std::string> problem = CheckPairings(out.elements))
        return Fail(*problem);
    if (carrier == Carrier::Gs1_128) {
        const std::size_t characters = DataCharacters(out.fields());
        if (characters > kMaxGs1_128Characters)
            return Fail("GS1-128 carries at most " + std::to_string(kMaxGs1_128Characters) + " characters; this data has " +
                        std::to_string(characters));
    }
    return out;
}

char CheckDigit(std::string_view digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    return char('0' + (10 - sum % 10) % 10);
}

} // namespace gs1
