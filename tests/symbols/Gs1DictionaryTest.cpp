// GS1's dictionary (read where BCG_GS1_DIR points, skipped when it is absent) against our AI table
// and our checker: every AI of the dictionary is ours with its format and rules, and none other;
// and a table of cases made from the dictionary itself (for each AI its shortest and its longest
// valid value, each component wrong, each pairing broken), each with its verdict and message, run
// through GS1-128 and GS1 Data Matrix alike, every symbol accepted read back by ZXing as the
// dictionary's FNC1 form.
#include "BarcodeReader.h"
#include "Dictionary.h"
#include "Previews.h"
#include "gs1/AiTable.h"
#include "gs1/Check.h"
#include "symbols/Gs1_128.h"
#include "symbols/LabelOf.h"
#include "symbols/LibrarySymbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using gs1::CharSet;
using gs1::Lint;
using gs1::dictionary::DictComponent;
using gs1::dictionary::DictEntry;

const gs1::dictionary::Read* Dictionary()
{
    static const std::optional<gs1::dictionary::Read> read = []() -> std::optional<gs1::dictionary::Read> {
        std::ifstream in(BCG_GS1_DICTIONARY);
        if (!in)
            return std::nullopt;
        return gs1::dictionary::ReadDictionary(in);
    }();
    return read ? &*read : nullptr;
}

#define REQUIRE_DICTIONARY()                                                                                 \
    if (!Dictionary())                                                                                       \
        GTEST_SKIP() << "GS1's syntax dictionary is not at " BCG_GS1_DICTIONARY " (set BCG_GS1_DIR to its folder)"; \
    ASSERT_EQ(Dictionary()->error, "")

// Every AI of an entry's range, written with the range's width.
std::vector<std::string> AisOf(const DictEntry& e)
{
    std::vector<std::string> out;
    for (int n = std::stoi(e.first); n <= std::stoi(e.last); ++n) {
        std::string ai = std::to_string(n);
        out.push_back(std::string(e.first.size() - ai.size(), '0') + ai);
    }
    return out;
}

TEST(Gs1Dictionary, EveryAiIsOursWithTheDictionarysFormatAndRulesAndNoOtherIs)
{
    REQUIRE_DICTIONARY();
    std::set<std::string> known;
    for (const DictEntry& e : Dictionary()->entries) {
        SCOPED_TRACE("line " + std::to_string(e.line) + ": " + e.first);
        for (const std::string& ai : AisOf(e)) {
            known.insert(ai);
            const gs1::Entry* ours = gs1::FindAi(ai);
            ASSERT_NE(ours, nullptr) << ai;
            EXPECT_EQ(ours->first, e.first);
            EXPECT_EQ(ours->last, e.last);
        }
        const gs1::Entry& ours = *gs1::FindAi(e.first);
        EXPECT_EQ(ours.predefinedLength, e.predefinedLength);
        EXPECT_EQ(ours.title, e.title);
        ASSERT_EQ(ours.components.size(), e.components.size());
        for (std::size_t i = 0; i < e.components.size(); ++i) {
            const gs1::Component& c = ours.components[i];
            const DictComponent& d = e.components[i];
            EXPECT_EQ(c.set, d.set);
            EXPECT_EQ(c.minimum, d.minimum);
            EXPECT_EQ(c.maximum, d.maximum);
            EXPECT_EQ(c.optional, d.optional);
            std::vector<Lint> lints;
            for (const Lint l : c.lints)
                if (l != Lint::None)
                    lints.push_back(l);
            EXPECT_EQ(lints, d.lints);
        }
        std::vector<std::vector<std::vector<std::string>>> requirements;
        for (const gs1::Requirement& r : ours.requirements) {
            auto& alternatives = requirements.emplace_back();
            for (const gs1::Alternative& a : r.anyOf)
                alternatives.emplace_back(a.all.begin(), a.all.end());
        }
        EXPECT_EQ(requirements, e.requirements);
        EXPECT_EQ(std::vector<std::string>(ours.excludes.begin(), ours.excludes.end()), e.excludes);
    }
    // And no AI the dictionary does not list: all 11 100 of two to four digits.
    for (int digits = 2; digits <= 4; ++digits)
        for (int n = 0; n < (digits == 2 ? 100 : digits == 3 ? 1000 : 10000); ++n) {
            std::string ai = std::to_string(n);
            ai = std::string(std::size_t(digits) - ai.size(), '0') + ai;
            EXPECT_EQ(gs1::FindAi(ai) != nullptr, known.count(ai) == 1) << ai;
        }
}

// ---- Values made from the dictionary's components ----

// GS1's mod-10 check digit and the check character pair of an alphanumeric key, as GS1 defines
// them: the test's own, to make valid keys with.
char Mod10(const std::string& digits)
{
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return char('0' + (10 - sum % 10) % 10);
}

std::string Pair(const std::string& body)
{
    const std::string set82 = "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    const std::string set32 = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    static constexpr int kPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83};
    int sum = 0;
    for (std::size_t i = 0; i < body.size(); ++i)
        sum += int(set82.find(body[body.size() - 1 - i])) * kPrimes[i];
    sum %= 1021;
    return {set32[std::size_t(sum / 32)], set32[std::size_t(sum % 32)]};
}

bool Has(const DictComponent& c, Lint lint) { return std::find(c.lints.begin(), c.lints.end(), lint) != c.lints.end(); }

// `length` characters of the component's set, brackets among GS1's own characters so that the
// escapes are used.
std::string Filler(CharSet set, std::size_t length)
{
    static const std::string kDigits = "1234567890";
    static const std::string kX = "Ab(1)x-./Z_";
    static const std::string kY = "A1#-/B";
    static const std::string kZ = "Az09-_";
    const std::string& from = set == CharSet::Digits ? kDigits : set == CharSet::Cset82 ? kX : set == CharSet::Cset39 ? kY : kZ;
    std::string out;
    for (std::size_t i = 0; i < length; ++i)
        out += from[i % from.size()];
    return out;
}

// A valid value of the component, at its shortest or its longest.
std::string ValidValue(const DictComponent& c, bool longest)
{
    const auto Pick = [longest](const char* shortest, const char* longestValue) { return longest ? longestValue : shortest; };
    if (!c.lints.empty()) {
        switch (c.lints.front()) {
        case Lint::Date: return Pick("250101", "251231");
        case Lint::DateOrMonth: return Pick("250100", "251231");
        case Lint::LongDate: return Pick("20250101", "20240229");
        case Lint::HourMinute: return Pick("0000", "2359");
        case Lint::Hour: return Pick("00", "23");
        case Lint::Minute:
        case Lint::Second: return Pick("00", "59");
        case Lint::Currency: return Pick("978", "840");
        case Lint::Country: return Pick("250", "826");
        case Lint::CountryOr999: return Pick("999", "250");
        case Lint::CountryAlpha2: return Pick("FR", "GB");
        case Lint::YesNo: return Pick("0", "1");
        case Lint::Hyphen: return "-";
        case Lint::Latitude: return Pick("0000000000", "1800000000");
        case Lint::Longitude: return Pick("0000000000", "3600000000");
        case Lint::ImporterIndex: return Pick("0", "_");
        case Lint::PackageType: return Pick("BX", "200");
        case Lint::MediaType: return Pick("01", "99");
        case Lint::BiologicalSex: return Pick("0", "9");
        case Lint::PositionInSequence: return Pick("1/1", "2/3");
        case Lint::Winding: return Pick("0", "9");
        case Lint::Zero: return "0";
        case Lint::PieceOfTotal: return Pick("0101", "9999");
        case Lint::Iban: return Pick("NO9386011117947", "LC55HEMM000100010012001200023015");
        // North American coupons: the fewest fields, and every optional field but the retailer.
        case Lint::CouponCode: return Pick("006141412345615110001", "60614141234561234565123455123459123"
                                                                    "325123142501015012345690000");
        case Lint::CouponOffer: return Pick("000614141234560123456", "160614141234561234569123456789012345");
        default: break;
        }
    }
    const std::size_t length = longest ? std::size_t(c.maximum) : std::size_t(c.minimum);
    if (Has(c, Lint::CheckDigit)) {
        const std::string body = Filler(CharSet::Digits, length - 1);
        return body + Mod10(body);
    }
    if (Has(c, Lint::CheckPair)) {
        // At least a GS1 Company Prefix's four digits and, for a key that needs one, a letter.
        std::string body = "9501" + std::string(Has(c, Lint::HasNonDigit) ? "A" : "");
        body += Filler(CharSet::Cset82, std::max<std::size_t>(length, body.size() + 2) - body.size() - 2);
        return body + Pair(body);
    }
    if (Has(c, Lint::CompanyPrefixAt1))
        return "9501" + Filler(c.set, std::max<std::size_t>(length, 4) - 4);
    if (Has(c, Lint::PercentEncoded) && length >= 3)
        return "%41" + Filler(CharSet::Cset82, length - 3);
    return Filler(c.set, length);
}

// A value of the component of the same length that its first linter refuses; nothing when it has
// no linter to break.
std::optional<std::string> BrokenValue(const DictComponent& c, const std::string& valid)
{
    if (c.lints.empty())
        return std::nullopt;
    std::string v = valid;
    switch (c.lints.front()) {
    case Lint::CheckDigit: v.back() = char('0' + (v.back() - '0' + 1) % 10); return v;
    case Lint::CheckPair: v.back() = v.back() == 'Z' ? 'Y' : 'Z'; return v;
    case Lint::CompanyPrefixAt1: v[0] = 'A'; return v;
    case Lint::Date:
    case Lint::DateOrMonth: return "251301";
    case Lint::LongDate: return "20230229";
    case Lint::HourMinute: return "2460";
    case Lint::Hour: return "24";
    case Lint::Minute:
    case Lint::Second: return "60";
    case Lint::Currency:
    case Lint::Country:
    case Lint::CountryOr999: return "000";
    case Lint::CountryAlpha2: return "XX";
    case Lint::PercentEncoded: return "%4G" + v.substr(3);
    case Lint::YesNo: return "2";
    case Lint::Hyphen: return "+";
    case Lint::Latitude: return "1800000001";
    case Lint::Longitude: return "3600000001";
    case Lint::ImporterIndex: return "*";
    case Lint::PackageType: return "bx";
    case Lint::MediaType: return "11";
    case Lint::BiologicalSex: return "3";
    case Lint::PositionInSequence: return "3/2";
    case Lint::NonZero: return std::string(v.size(), '0');
    case Lint::Winding: return "2";
    case Lint::Zero: return "1";
    case Lint::PieceOfTotal: return "0201";
    case Lint::Iban: v[v.size() - 1] = v.back() == '5' ? '6' : '5'; return v;
    case Lint::NoZeroPrefix: return std::string(1, '0') + v.substr(1);
    case Lint::CouponCode: v[0] = '7'; return v;
    case Lint::CouponOffer: v[0] = '2'; return v;
    default: return std::nullopt;
    }
}

// ---- Element strings made from the dictionary's entries and pairings ----

struct Element {
    std::string ai;
    std::string data;
};

class Cases {
public:
    Cases()
    {
        for (const DictEntry& e : Dictionary()->entries)
            for (const std::string& ai : AisOf(e)) {
                entryOf_[ai] = &e;
                all_.push_back(ai);
            }
    }

    const DictEntry& entry(const std::string& ai) const { return *entryOf_.at(ai); }

    std::string value(const std::string& ai, bool longest) const
    {
        std::string data;
        for (const DictComponent& c : entry(ai).components)
            if (longest || !c.optional)
                data += ValidValue(c, longest);
        return data;
    }

    // The first AI of the dictionary a pattern matches, other than `not`.
    std::optional<std::string> firstMatching(const std::string& pattern, const std::string& other = {}) const
    {
        for (const std::string& ai : all_)
            if (ai != other && gs1::Matches(pattern, ai))
                return ai;
        return std::nullopt;
    }

    // `ai` with elements that meet its requirements and theirs, none of them excluding another:
    // each requirement's alternatives tried in turn. Nothing when no choice holds together.
    std::optional<std::vector<Element>> withCompanions(const std::string& ai, bool longest) const
    {
        std::vector<Element> set{{ai, value(ai, longest)}};
        if (complete(set, 0))
            return set;
        return std::nullopt;
    }

    static bool Holds(const std::vector<Element>& set, const std::string& pattern)
    {
        return std::any_of(set.begin(), set.end(), [&](const Element& e) { return gs1::Matches(pattern, e.ai); });
    }

    bool excludedWithin(const std::vector<Element>& set) const
    {
        for (const Element& a : set)
            for (const std::string& p : entry(a.ai).excludes)
                for (const Element& b : set)
                    if (b.ai != a.ai && gs1::Matches(p, b.ai))
                        return true;
        return false;
    }

    // The dictionary's FNC1 form: GS after every element of no predefined length but the last.
    std::string transmitted(const std::vector<Element>& set) const
    {
        std::string out;
        for (std::size_t i = 0; i < set.size(); ++i) {
            out += set[i].ai + set[i].data;
            if (i + 1 < set.size() && !entry(set[i].ai).predefinedLength)
                out += '\x1D';
        }
        return out;
    }

private:
    bool complete(std::vector<Element>& set, int depth) const
    {
        if (depth > 6 || excludedWithin(set))
            return false;
        for (const Element& e : set)
            for (const auto& requirement : entry(e.ai).requirements) {
                if (std::any_of(requirement.begin(), requirement.end(), [&](const std::vector<std::string>& all) {
                        return std::all_of(all.begin(), all.end(), [&](const std::string& p) { return Holds(set, p); });
                    }))
                    continue;
                for (const std::vector<std::string>& alternative : requirement) {
                    std::vector<Element> tried = set;
                    for (const std::string& p : alternative)
                        if (!Holds(tried, p))
                            if (const std::optional<std::string> ai = firstMatching(p))
                                tried.push_back({*ai, value(*ai, false)});
                    if (complete(tried, depth + 1)) {
                        set = std::move(tried);
                        return true;
                    }
                }
                return false;
            }
        return true;
    }

    std::map<std::string, const DictEntry*> entryOf_;
    std::vector<std::string> all_;
};

std::string Text(const std::vector<Element>& set)
{
    std::string out;
    for (const Element& e : set) {
        out += "(" + e.ai + ")";
        for (const char c : e.data) {
            if (c == '(' || c == ')')
                out += '\\';
            out += c;
        }
    }
    return out;
}

// One case: an element string, and what the checker must answer. An empty `error` is an
// acceptance; `exact` says whether the message is the whole of it or its beginning and a part it
// must contain.
struct Case {
    Case(std::string w, std::vector<Element> e, std::string message, bool whole = true, std::string part = {})
        : what(std::move(w)), elements(std::move(e)), error(std::move(message)), exact(whole), contains(std::move(part))
    {
    }
    std::string what;
    std::vector<Element> elements;
    std::string error;
    bool exact;
    std::string contains;
};

std::string CharacterFault(CharSet set, const std::string& data, std::size_t i)
{
    const std::string at = " (character " + std::to_string(i + 1) + ")";
    switch (set) {
    case CharSet::Digits: return data + ": 'A' where a digit belongs" + at;
    case CharSet::Cset82: return data + ": a space is not allowed in GS1 data" + at;
    case CharSet::Cset39: return data + ": 'a' is not allowed here, only digits, capitals, '#', '-' and '/'" + at;
    case CharSet::Base64Url: return data + ": '=' is not allowed here, only A-Z, a-z, 0-9, '-' and '_'" + at;
    }
    return {};
}

char BadCharacter(CharSet set)
{
    switch (set) {
    case CharSet::Digits: return 'A';
    case CharSet::Cset82: return ' ';
    case CharSet::Cset39: return 'a';
    case CharSet::Base64Url: return '=';
    }
    return ' ';
}

std::vector<Case> CasesOf(const Cases& cases, const DictEntry& e)
{
    std::vector<Case> out;
    const std::vector<std::string> ais = AisOf(e);
    for (const std::string& ai : ais)
        for (const bool longest : {false, true}) {
            const std::optional<std::vector<Element>> valid = cases.withCompanions(ai, longest);
            if (!valid) {
                ADD_FAILURE() << ai << ": no element string meets its pairings";
                continue;
            }
            out.emplace_back(std::string(longest ? "longest " : "shortest ") + ai, *valid, "");
        }

    // Each component wrong, in the first AI of the range: with its longest value, so every
    // component is there.
    const std::string ai = ais.front();
    const std::optional<std::vector<Element>> base = cases.withCompanions(ai, true);
    if (!base)
        return out;
    std::size_t at = 0;
    for (std::size_t i = 0; i < e.components.size(); ++i) {
        const DictComponent& c = e.components[i];
        const std::string valid = ValidValue(c, true);
        const auto With = [&](const std::string& replaced) {
            std::vector<Element> set = *base;
            set[0].data = base->front().data.substr(0, at) + replaced + base->front().data.substr(at + valid.size());
            return set;
        };
        std::string badCharacter = valid;
        badCharacter[0] = BadCharacter(c.set);
        std::vector<Element> set = With(badCharacter);
        out.push_back({"characters of component " + std::to_string(i + 1) + " of " + ai, set,
                       "(" + ai + "): " + CharacterFault(c.set, set[0].data, at)});
        if (const std::optional<std::string> broken = BrokenValue(c, valid)) {
            set = With(*broken);
            out.push_back({"linter of component " + std::to_string(i + 1) + " of " + ai, set, "(" + ai + "): ", false,
                           *broken});
        }
        at += valid.size();
    }
    // One character more than the longest the components allow, and the last mandatory component
    // left out.
    std::size_t longest = 0;
    for (const DictComponent& c : e.components)
        longest += std::size_t(c.maximum);
    std::vector<Element> set = *base;
    set[0].data += Filler(e.components.back().set, longest + 1 - set[0].data.size());
    out.push_back({"too long " + ai, set,
                   "(" + ai + "): " + set[0].data + " has " + std::to_string(set[0].data.size()) + " characters, ", false});
    // A value that stops at a component's end: the mandatory ones but the last; a lone component
    // one character short, or no data at all.
    std::size_t mandatory = 0;
    for (const DictComponent& c : e.components)
        mandatory += c.optional ? 0 : 1;
    set = *base;
    if (mandatory > 1) {
        set[0].data.clear();
        for (std::size_t i = 0; i + 1 < mandatory; ++i)
            set[0].data += ValidValue(e.components[i], true);
        out.push_back({"too short " + ai, set, "(" + ai + "): " + set[0].data + " ", false});
    } else if (e.components[0].minimum > 1) {
        set[0].data = ValidValue(e.components[0], false);
        set[0].data.pop_back();
        out.push_back({"too short " + ai, set, "(" + ai + "): " + set[0].data + " has ", false});
    } else {
        set[0].data.clear();
        out.push_back({"no data " + ai, set, "(" + ai + "): no data"});
    }

    // Each pairing broken: the AI without what it needs, and with what it excludes.
    if (!e.requirements.empty())
        out.push_back({"alone " + ai, {base->front()}, "(" + ai + ") needs ", false, " with it"});
    for (const std::string& pattern : e.excludes) {
        const std::optional<std::string> other = cases.firstMatching(pattern, ai);
        if (!other)
            continue;
        std::optional<std::vector<Element>> with = cases.withCompanions(*other, false);
        if (!with)
            continue;
        std::vector<Element> both = *base;
        for (const Element& x : *with)
            if (!Cases::Holds(both, x.ai))
                both.push_back(x);
        out.push_back({ai + " with " + *other, both, "(", false, " may not be in one element string"});
    }
    return out;
}

std::size_t Gs1_128Characters(const Cases& cases, const std::vector<Element>& set)
{
    const std::string t = cases.transmitted(set);
    return t.size();
}

// The bars and modules of a label, a pixel a unit, black on white.
surface::Image Raster(const label::Label& l)
{
    surface::Image image(l.width, l.height, surface::kWhite);
    const auto Fill = [&](int x, int y, int w, int h) {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                image.setPixel(xx, yy, surface::kBlack);
    };
    for (const label::Bar& b : l.bars)
        Fill(b.x, l.barTop, b.width, l.barHeight);
    for (const label::Box& b : l.boxes)
        Fill(b.x, b.y, b.width, b.height);
    return image;
}

struct Verdict {
    std::string error;
    std::optional<std::string> read; // identifier and data the reader got back
};

Verdict Gs1_128(const std::string& text)
{
    code128::BarcodeRequest request = fixtures::WindowRequest(text, 2);
    request.Caption.clear();
    const code128::AutoLayout made = symbols::LayoutGs1_128(request);
    if (!made.layout)
        return {made.error, std::nullopt};
    std::string identifier;
    const std::optional<std::string> read =
        testsupport::ReadSymbol(Raster(symbols::LabelOf(*made.layout)), testsupport::Symbology::Code128, 10, &identifier);
    return {"", read ? std::optional(identifier + *read) : std::nullopt};
}

Verdict Gs1DataMatrix(const std::string& text)
{
    symbols::Look look;
    look.moduleWidth = 2;
    const symbols::Made made = symbols::LibraryLabel(symbols::Kind::Gs1DataMatrix, text, look);
    if (!made.label)
        return {made.error, std::nullopt};
    std::string identifier;
    const std::optional<std::string> read =
        testsupport::ReadSymbol(Raster(*made.label), testsupport::Symbology::DataMatrix, 4, &identifier);
    return {"", read ? std::optional(identifier + *read) : std::nullopt};
}

// The AIs beginning with one digit.
class Gs1DictionaryCases : public testing::TestWithParam<int> {};

TEST_P(Gs1DictionaryCases, VerdictAndMessageInBothSymbologiesAndTheReaderGetsTheFnc1Form)
{
    REQUIRE_DICTIONARY();
    static const Cases cases;
    int checked = 0;
    for (const DictEntry& e : Dictionary()->entries) {
        if (e.first[0] - '0' != GetParam())
            continue;
        for (const Case& c : CasesOf(cases, e)) {
            SCOPED_TRACE(c.what + ": " + Text(c.elements));
            const std::string text = Text(c.elements);
            const std::size_t characters = Gs1_128Characters(cases, c.elements);
            for (const bool matrix : {false, true}) {
                SCOPED_TRACE(matrix ? "GS1 Data Matrix" : "GS1-128");
                const Verdict v = matrix ? Gs1DataMatrix(text) : Gs1_128(text);
                std::string expected = c.error;
                if (expected.empty() && !matrix && characters > gs1::kMaxGs1_128Characters)
                    expected = "GS1-128 carries at most 48 characters; this data has " + std::to_string(characters);
                if (expected.empty()) {
                    EXPECT_EQ(v.error, "");
                    EXPECT_EQ(v.read, (matrix ? "]d2" : "]C1") + cases.transmitted(c.elements));
                } else if (c.exact) {
                    EXPECT_EQ(v.error, expected);
                } else {
                    EXPECT_TRUE(v.error.starts_with(expected) && v.error.find(c.contains) != std::string::npos)
                        << v.error;
                }
                ++checked;
            }
        }
    }
    RecordProperty("cases", checked);
}

INSTANTIATE_TEST_SUITE_P(Ais, Gs1DictionaryCases, testing::Values(0, 1, 2, 3, 4, 7, 8, 9));

} // namespace
