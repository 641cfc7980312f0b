// Writes our AI table (src/AiTable.cpp) from GS1's Barcode Syntax Dictionary:
//   gs1_generate_table DICTIONARY OUTPUT RELEASE
// RELEASE names the dictionary's release in the generated file. Only new AIs, formats and
// rules come from a new dictionary; what each linter means is ours, in src/.
#include "Dictionary.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using gs1::dictionary::DictEntry;

const char* SetName(gs1::CharSet set)
{
    switch (set) {
    case gs1::CharSet::Digits: return "Digits";
    case gs1::CharSet::Cset82: return "Cset82";
    case gs1::CharSet::Cset39: return "Cset39";
    case gs1::CharSet::Base64Url: return "Base64Url";
    }
    return "";
}

const char* LintName(gs1::Lint lint)
{
    using gs1::Lint;
    switch (lint) {
    case Lint::None: return "None";
    case Lint::CheckDigit: return "CheckDigit";
    case Lint::CheckPair: return "CheckPair";
    case Lint::CompanyPrefixAt1: return "CompanyPrefixAt1";
    case Lint::CompanyPrefixAt2: return "CompanyPrefixAt2";
    case Lint::Date: return "Date";
    case Lint::DateOrMonth: return "DateOrMonth";
    case Lint::LongDate: return "LongDate";
    case Lint::HourMinute: return "HourMinute";
    case Lint::Hour: return "Hour";
    case Lint::Minute: return "Minute";
    case Lint::Second: return "Second";
    case Lint::Currency: return "Currency";
    case Lint::Country: return "Country";
    case Lint::CountryOr999: return "CountryOr999";
    case Lint::CountryAlpha2: return "CountryAlpha2";
    case Lint::PercentEncoded: return "PercentEncoded";
    case Lint::YesNo: return "YesNo";
    case Lint::Hyphen: return "Hyphen";
    case Lint::Latitude: return "Latitude";
    case Lint::Longitude: return "Longitude";
    case Lint::ImporterIndex: return "ImporterIndex";
    case Lint::PackageType: return "PackageType";
    case Lint::MediaType: return "MediaType";
    case Lint::BiologicalSex: return "BiologicalSex";
    case Lint::PositionInSequence: return "PositionInSequence";
    case Lint::NonZero: return "NonZero";
    case Lint::Winding: return "Winding";
    case Lint::Zero: return "Zero";
    case Lint::PieceOfTotal: return "PieceOfTotal";
    case Lint::Iban: return "Iban";
    case Lint::NoZeroPrefix: return "NoZeroPrefix";
    case Lint::HasNonDigit: return "HasNonDigit";
    case Lint::CouponCode: return "CouponCode";
    case Lint::CouponOffer: return "CouponOffer";
    }
    return "";
}

std::string Quoted(std::string_view s)
{
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Span(const char* array, std::size_t first, std::size_t count)
{
    if (count == 0)
        return "{}";
    return "{" + std::string(array) + " + " + std::to_string(first) + ", " + std::to_string(count) + "}";
}

std::string Table(const std::vector<DictEntry>& entries, const std::string& release)
{
    std::ostringstream components, patterns, alternatives, requirements, table;
    std::size_t componentCount = 0, patternCount = 0, alternativeCount = 0, requirementCount = 0;
    for (const DictEntry& e : entries) {
        const std::size_t firstComponent = componentCount;
        for (const auto& c : e.components) {
            components << "    {" << SetName(c.set) << ", " << c.minimum << ", " << c.maximum << ", "
                       << (c.optional ? "true" : "false") << ", {";
            for (std::size_t i = 0; i < c.lints.size(); ++i)
                components << (i ? ", " : "") << LintName(c.lints[i]);
            components << "}}, // " << e.first << "\n";
            ++componentCount;
        }
        const std::size_t firstRequirement = requirementCount;
        for (const auto& requirement : e.requirements) {
            const std::size_t firstAlternative = alternativeCount;
            for (const auto& alternative : requirement) {
                alternatives << "    {" << Span("kPatterns", patternCount, alternative.size()) << "},\n";
                for (const std::string& p : alternative)
                    patterns << "    " << Quoted(p) << ",\n";
                patternCount += alternative.size();
                ++alternativeCount;
            }
            requirements << "    {" << Span("kAlternatives", firstAlternative, requirement.size()) << "}, // "
                         << e.first << "\n";
            ++requirementCount;
        }
        const std::size_t firstExcluded = patternCount;
        for (const std::string& p : e.excludes)
            patterns << "    " << Quoted(p) << ",\n";
        patternCount += e.excludes.size();
        table << "    {" << Quoted(e.first) << ", " << Quoted(e.last) << ", " << (e.predefinedLength ? "true" : "false")
              << ", " << Span("kComponents", firstComponent, e.components.size()) << ", "
              << Span("kRequirements", firstRequirement, e.requirements.size()) << ", "
              << Span("kPatterns", firstExcluded, e.excludes.size()) << ", " << Quoted(e.title) << "},\n";
    }
    std::ostringstream out;
    out << "// Generated from GS1's Barcode Syntax Dictionary (Apache License 2.0, GS1 AISBL) by\n"
           "// symbols/gs1/generate/GenerateAiTable.cpp. Do not edit: the README's \"GS1 table\" says how to make\n"
           "// it again from a new release.\n// Release: "
        << release << "\n"
           "#include \"gs1/AiTable.h\"\n\n"
           "namespace gs1 {\n\nnamespace {\n\nusing enum CharSet;\nusing enum Lint;\n\n"
           "constexpr Component kComponents[] = {\n"
        << components.str() << "};\n\nconstexpr Pattern kPatterns[] = {\n"
        << patterns.str() << "};\n\nconstexpr Alternative kAlternatives[] = {\n"
        << alternatives.str() << "};\n\nconstexpr Requirement kRequirements[] = {\n"
        << requirements.str() << "};\n\n// first, last, predefined length, components, requirements, exclusions, title\n"
           "constexpr Entry kEntries[] = {\n"
        << table.str() << "};\n\n} // namespace\n\nconst std::string_view kDictionaryRelease = " << Quoted(release)
        << ";\n\nstd::span<const Entry> AllAis() { return kEntries; }\n\n} // namespace gs1\n";
    return out.str();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("usage: gs1_generate_table DICTIONARY OUTPUT RELEASE\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "gs1_generate_table: cannot read %s\n", argv[1]);
        return 1;
    }
    const gs1::dictionary::Read read = gs1::dictionary::ReadDictionary(in);
    if (!read.error.empty()) {
        std::fprintf(stderr, "gs1_generate_table: %s: %s\n", argv[1], read.error.c_str());
        return 1;
    }
    const std::string text = Table(read.entries, argv[3]);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "gs1_generate_table: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%zu entries written to %s\n", read.entries.size(), argv[2]);
    return 0;
}
