#include "Dictionary.h"

#include <sstream>

namespace gs1::dictionary {

namespace {

constexpr std::string_view kFlagCharacters = "*!?\"$%&'()+,-./:;<=>@[\\]^_`{|}~";

bool AllDigits(std::string_view s)
{
    for (const char c : s)
        if (c < '0' || c > '9')
            return false;
    return !s.empty();
}

std::vector<std::string> Split(std::string_view s, char separator)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t next = s.find(separator, at);
        out.emplace_back(s.substr(at, next - at));
        if (next == std::string_view::npos)
            return out;
        at = next + 1;
    }
}

// "N14", "X..20", "[N3]" with its linters after commas: "[N3],iso3166", "N14,csum,gcppos2".
std::optional<DictComponent> ComponentOf(std::string_view token, std::string& error)
{
    DictComponent c;
    std::string_view type = token.substr(0, token.find(','));
    std::string_view rest = type.size() < token.size() ? token.substr(type.size() + 1) : std::string_view();
    if (type.starts_with('[')) {
        if (!type.ends_with(']')) {
            error = "an optional component without its ']': " + std::string(token);
            return std::nullopt;
        }
        c.optional = true;
        type = type.substr(1, type.size() - 2);
    }
    switch (type.empty() ? ' ' : type[0]) {
    case 'N': c.set = CharSet::Digits; break;
    case 'X': c.set = CharSet::Cset82; break;
    case 'Y': c.set = CharSet::Cset39; break;
    case 'Z': c.set = CharSet::Base64Url; break;
    default: error = "an unknown component type: " + std::string(token); return std::nullopt;
    }
    std::string_view length = type.substr(1);
    const bool variable = length.starts_with("..");
    if (variable)
        length.remove_prefix(2);
    if (!AllDigits(length)) {
        error = "a component without its length: " + std::string(token);
        return std::nullopt;
    }
    c.maximum = std::stoi(std::string(length));
    c.minimum = variable ? 1 : c.maximum;
    if (!rest.empty())
        for (const std::string& name : Split(rest, ',')) {
            const std::optional<Lint> lint = LintNamed(name);
            if (!lint) {
                error = "an unknown linter '" + name + "'";
                return std::nullopt;
            }
            c.lints.push_back(*lint);
        }
    return c;
}

bool IsComponent(std::string_view token)
{
    const std::string_view type = token.starts_with('[') ? token.substr(1) : token;
    return !type.empty() && std::string_view("NXYZ").find(type[0]) != std::string_view::npos &&
           type.find('=') == std::string_view::npos;
}

std::optional<DictEntry> EntryOf(std::string_view line, int number, std::string& error)
{
    DictEntry e;
    e.line = number;
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) {
        std::string_view title = line.substr(hash + 1);
        while (!title.empty() && (title.front() == ' ' || title.front() == '\t'))
            title.remove_prefix(1);
        while (!title.empty() && (title.back() == ' ' || title.back() == '\t' || title.back() == '\r'))
            title.remove_suffix(1);
        e.title = title;
        line = line.substr(0, hash);
    }
    std::istringstream tokens{std::string(line)};
    std::string token;
    tokens >> token;
    const std::size_t dash = token.find('-');
    e.first = token.substr(0, dash);
    e.last = dash == std::string::npos ? e.first : token.substr(dash + 1);
    if (!AllDigits(e.first) || !AllDigits(e.last) || e.first.size() != e.last.size() || e.first.size() < 2 ||
        e.first.size() > 4 || e.last < e.first) {
        error = "not an AI or a range of AIs: " + token;
        return std::nullopt;
    }
    bool inAttributes = false;
    while (tokens >> token) {
        if (!inAttributes && e.components.empty() && token.find_first_not_of(kFlagCharacters) == std::string::npos) {
            e.predefinedLength = token.find('*') != std::string::npos;
            continue;
        }
        if (!inAttributes && IsComponent(token)) {
            std::optional<DictComponent> c = ComponentOf(token, error);
            if (!c)
                return std::nullopt;
            e.components.push_back(std::move(*c));
            continue;
        }
        inAttributes = true;
        const std::size_t equals = token.find('=');
        const std::string key = token.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : token.substr(equals + 1);
        if (key == "req") {
            std::vector<std::vector<std::string>> alternatives;
            for (const std::string& alternative : Split(value, ','))
                alternatives.push_back(Split(alternative, '+'));
            e.requirements.push_back(std::move(alternatives));
        } else if (key == "ex") {
            for (std::string& pattern : Split(value, ','))
                e.excludes.push_back(std::move(pattern));
        }
        // Other keys (dlpkey) belong to GS1 Digital Link URIs, which these symbols do not carry.
    }
    if (e.components.empty()) {
        error = "an entry without components";
        return std::nullopt;
    }
    return e;
}

} // namespace

std::optional<Lint> LintNamed(std::string_view name)
{
    static constexpr std::pair<std::string_view, Lint> kNames[] = {
        {"csum", Lint::CheckDigit},
        {"csumalpha", Lint::CheckPair},
        {"gcppos1", Lint::CompanyPrefixAt1},
        {"gcppos2", Lint::CompanyPrefixAt2},
        {"yymmdd", Lint::Date},
        {"yymmd0", Lint::DateOrMonth},
        {"yyyymmdd", Lint::LongDate},
        {"hhmi", Lint::HourMinute},
        {"hh", Lint::Hour},
        {"mi", Lint::Minute},
        {"ss", Lint::Second},
        {"iso4217", Lint::Currency},
        {"iso3166", Lint::Country},
        {"iso3166999", Lint::CountryOr999},
        {"iso3166alpha2", Lint::CountryAlpha2},
        {"pcenc", Lint::PercentEncoded},
        {"yesno", Lint::YesNo},
        {"hyphen", Lint::Hyphen},
        {"latitude", Lint::Latitude},
        {"longitude", Lint::Longitude},
        {"importeridx", Lint::ImporterIndex},
        {"packagetype", Lint::PackageType},
        {"mediatype", Lint::MediaType},
        {"iso5218", Lint::BiologicalSex},
        {"posinseqslash", Lint::PositionInSequence},
        {"nonzero", Lint::NonZero},
        {"winding", Lint::Winding},
        {"zero", Lint::Zero},
        {"pieceoftotal", Lint::PieceOfTotal},
        {"iban", Lint::Iban},
        {"nozeroprefix", Lint::NoZeroPrefix},
        {"hasnondigit", Lint::HasNonDigit},
        {"couponcode", Lint::CouponCode},
        {"couponposoffer", Lint::CouponOffer},
    };
    for (const auto& [n, lint] : kNames)
        if (n == name)
            return lint;
    return std::nullopt;
}

Read ReadDictionary(std::istream& in)
{
    Read out;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#')
            continue;
        std::optional<DictEntry> e = EntryOf(line, number, out.error);
        if (!e) {
            out.error = "line " + std::to_string(number) + ": " + out.error;
            return out;
        }
        out.entries.push_back(std::move(*e));
    }
    return out;
}

} // namespace gs1::dictionary
