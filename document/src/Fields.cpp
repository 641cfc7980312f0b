#include "document/Fields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace document {

namespace {

constexpr int kMaxNumberWidth = 20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The width form of {n:...}: digits, a leading 0 for zeros.
bool ParseWidth(std::string_view form, int& width, bool& zeros)
{
    if (form.empty() || !std::all_of(form.begin(), form.end(), IsDigit))
        return false;
    zeros = form.size() > 1 && form.front() == '0';
    const std::string_view digits = zeros ? form.substr(1) : form;
    if (digits.size() > 2)
        return false;
    width = std::stoi(std::string(digits));
    return width >= 1 && width <= kMaxNumberWidth;
}

std::string Padded(long number, int width, bool zeros)
{
    std::string digits = std::to_string(number < 0 ? -number : number);
    const std::size_t sign = number < 0 ? 1 : 0;
    if (digits.size() + sign < std::size_t(width))
        digits.insert(0, std::size_t(width) - digits.size() - sign, zeros ? '0' : ' ');
    if (number < 0)
        digits.insert(zeros ? 0 : digits.find_first_not_of(' '), "-");
    return digits;
}

} // namespace

DateTime Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string ColumnKey(std::string_view name)
{
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    name = name.substr(first, name.find_last_not_of(" \t") + 1 - first);
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return key;
}

const std::string* Row::column(std::string_view name) const
{
    const std::string key = ColumnKey(name);
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (ColumnKey(names[i]) == key)
            return &values[i];
    return nullptr;
}

std::optional<std::string> FormatDate(const DateTime& when, std::string_view form)
{
    // The day of the year, leap years as the Gregorian calendar has them.
    const auto dayOfYear = [&] {
        static constexpr int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        const bool leap = (when.year % 4 == 0 && when.year % 100 != 0) || when.year % 400 == 0;
        return before[std::clamp(when.month, 1, 12) - 1] + when.day + (leap && when.month > 2 ? 1 : 0);
    };
    const auto two = [](int v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d", v);
        return std::string(buf);
    };
    std::string out;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] != '%') {
            out += form[i];
            continue;
        }
        if (++i == form.size())
            return std::nullopt;
        char buf[16];
        switch (form[i]) {
        case 'Y': out += std::to_string(when.year); break;
        case 'y': out += two(when.year % 100); break;
        case 'm': out += two(when.month); break;
        case 'd': out += two(when.day); break;
        case 'e': std::snprintf(buf, sizeof buf, "%2d", when.day), out += buf; break;
        case 'j': std::snprintf(buf, sizeof buf, "%03d", dayOfYear()), out += buf; break;
        case 'H': out += two(when.hour); break;
        case 'M': out += two(when.minute); break;
        case 'S': out += two(when.second); break;
        case '%': out += '%'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

std::optional<FieldText> FieldText::parse(std::string_view text, std::string& error)
{
    FieldText parsed;
    std::string literal;
    const auto flush = [&] {
        if (!literal.empty())
            parsed.parts_.push_back({Part::Literal, std::move(literal)});
        literal.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                literal += '}';
                ++i;
                continue;
            }
            error = Quoted(text) + " has a } that closes no field (}} for a brace)";
            return std::nullopt;
        }
        if (c != '{') {
            literal += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            literal += '{';
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        const std::size_t nested = text.find('{', i + 1);
        if (close == std::string_view::npos || (nested != std::string_view::npos && nested < close)) {
            error = Quoted(text) + " has a { that opens a field with no } ({{ for a brace)";
            return std::nullopt;
        }
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        Part part;
        if (inside.find_first_not_of(" \t") == std::string_view::npos) {
            error = Quoted(text) + " has an empty field {}";
            return std::nullopt;
        }
        if (inside.starts_with("n:")) {
            part.kind = Part::Number;
            if (!ParseWidth(inside.substr(2), part.width, part.zeros)) {
                error = Quoted(text) + ": {" + std::string(inside) +
                        "} is not a number's form ({n:06} pads to 6 digits with zeros, {n:6} with spaces)";
                return std::nullopt;
            }
        } else if (inside.starts_with("date:")) {
            part.kind = Part::Date;
            part.text = inside.substr(5);
            if (part.text.empty() || !FormatDate(DateTime{}, part.text)) {
                error = Quoted(text) + ": {" + std::string(inside) +
                        "} is not a date's form (%Y %y %m %d %e %j %H %M %S and %% only)";
                return std::nullopt;
            }
        } else {
            part.kind = Part::Column;
            part.text = inside;
        }
        flush();
        parsed.parts_.push_back(std::move(part));
        i = close;
    }
    flush();
    return parsed;
}

bool FieldText::hasFields() const
{
    return std::any_of(parts_.begin(), parts_.end(), [](const Part& p) { return p.kind != Part::Literal; });
}

std::vector<std::string> FieldText::columns() const
{
    std::vector<std::string> names;
    for (const Part& p : parts_) {
        if (p.kind != Part::Column)
            continue;
        const std::string key = ColumnKey(p.text);
        // {n} and {date} are columns only where a row has them.
        if (key == "n" || key == "date")
            continue;
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return ColumnKey(n) == key; }))
            names.push_back(p.text);
    }
    return names;
}

std::optional<std::string> FieldText::fill(const Row& row, std::string& error, Filter filter) const
{
    std::string out;
    for (const Part& p : parts_) {
        switch (p.kind) {
        case Part::Literal: out += p.text; break;
        case Part::Number: out += Padded(row.number, p.width, p.zeros); break;
        case Part::Date: out += *FormatDate(row.now, p.text); break;
        case Part::Column: {
            const std::string* value = row.column(p.text);
            const std::string key = ColumnKey(p.text);
            if (!value && key == "n") {
                out += std::to_string(row.number);
                break;
            }
            if (!value && key == "date") {
                out += *FormatDate(row.now, "%Y-%m-%d");
                break;
            }
            if (!value) {
                error = "no column " + p.text + " for {" + p.text + "}";
                return std::nullopt;
            }
            std::string v = *value;
            if (filter) {
                if (std::optional<std::string> refused = filter(v)) {
                    error = "{" + p.text + "} is " + Quoted(*value) + ": " + *refused;
                    return std::nullopt;
                }
            }
            out += v;
            break;
        }
        }
    }
    return out;
}

namespace {

// Every text of the document that may hold fields, with its path.
template <typename Visit>
void EachFieldText(const Document& document, Visit visit)
{
    for (std::size_t i = 0; i < document.objects.size(); ++i) {
        const std::string path = "objects[" + std::to_string(i) + "]";
        const Content& content = document.objects[i].content;
        if (const auto* b = std::get_if<Barcode>(&content)) {
            visit(path + ".data", b->data);
            if (b->caption)
                visit(path + ".caption", *b->caption);
        } else if (const auto* t = std::get_if<Text>(&content)) {
            visit(path + ".text", t->text);
        }
    }
}

} // namespace

std::vector<std::string> ColumnsNamed(const Document& document)
{
    std::vector<std::string> names;
    EachFieldText(document, [&](const std::string&, const std::string& text) {
        std::string error;
        if (const std::optional<FieldText> parsed = FieldText::parse(text, error))
            for (const std::string& c : parsed->columns())
                if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return ColumnKey(n) == ColumnKey(c); }))
                    names.push_back(c);
    });
    return names;
}

std::optional<std::string> MissingColumn(const Document& document, const std::vector<std::string>& names,
                                         const std::string& source)
{
    std::optional<std::string> missing;
    EachFieldText(document, [&](const std::string& path, const std::string& text) {
        std::string error;
        const std::optional<FieldText> parsed = FieldText::parse(text, error);
        if (missing || !parsed)
            return;
        for (const std::string& c : parsed->columns()) {
            const std::string key = ColumnKey(c);
            if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return ColumnKey(n) == key; }))
                continue;
            std::string has;
            for (const std::string& n : names)
                has += (has.empty() ? "" : ", ") + n;
            missing = path + ": {" + c + "} names no column of " + source +
                      (names.empty() ? std::string(" (it has none)") : " (it has: " + has + ")");
            return;
        }
    });
    return missing;
}

} // namespace document
