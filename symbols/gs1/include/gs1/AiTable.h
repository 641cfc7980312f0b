#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Every GS1 Application Identifier with its format and rules, generated from GS1's Barcode Syntax
// Dictionary (generate/, README's "GS1 table" for the one command that remakes it).
namespace gs1 {

// The characters a component may hold.
enum class CharSet : std::uint8_t {
    Digits,    // N
    Cset82,    // X: GS1's 82 characters, printable ASCII less space and # $ @ [ \ ] ^ ` { | } ~
    Cset39,    // Y: digits, capitals, # - /
    Base64Url, // Z: A-Z a-z 0-9 - _
};

// A component's content rule beyond its characters, one of the dictionary's linters.
enum class Lint : std::uint8_t {
    None,
    CheckDigit,         // csum: ends in a GS1 mod-10 check digit
    CheckPair,          // csumalpha: ends in GS1's two check characters of an alphanumeric key
    CompanyPrefixAt1,   // gcppos1: a GS1 Company Prefix from the first character
    CompanyPrefixAt2,   // gcppos2: ... from the second
    Date,               // yymmdd
    DateOrMonth,        // yymmd0: DD may be 00, the whole month
    LongDate,           // yyyymmdd
    HourMinute,         // hhmi
    Hour,               // hh
    Minute,             // mi
    Second,             // ss
    Currency,           // iso4217: an ISO 4217 numeric currency code
    Country,            // iso3166: an ISO 3166-1 numeric country code
    CountryOr999,       // iso3166999: the same, or 999
    CountryAlpha2,      // iso3166alpha2: an ISO 3166-1 alpha-2 country code
    PercentEncoded,     // pcenc: every % begins two hexadecimal digits
    YesNo,              // yesno: 0 or 1
    Hyphen,             // hyphen: a '-'
    Latitude,           // latitude: 0 to 1800000000 (0.0000001 degree steps from 90 S)
    Longitude,          // longitude: 0 to 3600000000 (from 180 W)
    ImporterIndex,      // importeridx: 0-9 A-Z a-z - _
    PackageType,        // packagetype: a package type code
    MediaType,          // mediatype: an AIDC media type
    BiologicalSex,      // iso5218: 0, 1, 2 or 9
    PositionInSequence, // posinseqslash: n/m with 1 <= n <= m
    NonZero,            // nonzero: not all zeros
    Winding,            // winding: 0, 1 or 9
    Zero,               // zero: 0
    PieceOfTotal,       // pieceoftotal: NNTT, 1 <= NN <= TT
    Iban,               // iban: an IBAN with its mod-97 check
    NoZeroPrefix,       // nozeroprefix: no leading 0 (0 alone is fine)
    HasNonDigit,        // hasnondigit: a character other than a digit
    CouponCode,         // couponcode: a North American coupon's structure
    CouponOffer,        // couponposoffer: a positive offer file coupon's structure
};

struct Component {
    CharSet set = CharSet::Digits;
    std::uint8_t minimum = 0; // characters; a fixed length has minimum == maximum
    std::uint8_t maximum = 0;
    bool optional = false;
    std::array<Lint, 3> lints{};
};

// One of the AI patterns a requirement or an exclusion names: digits, 'n' for any digit.
using Pattern = std::string_view;

// A requirement is met when every AI of one of its alternatives is in the element string.
struct Alternative {
    std::span<const Pattern> all;
};
struct Requirement {
    std::span<const Alternative> anyOf;
};

struct Entry {
    std::string_view first; // the AIs first to last, all of one length
    std::string_view last;
    bool predefinedLength = false; // no FNC1 needs to end its element
    std::span<const Component> components;
    std::span<const Requirement> requirements; // each must be met
    std::span<const Pattern> excludes;     // none may be in the same element string (but itself)
    std::string_view title;
};

// The entry of `ai` (2 to 4 digits), or nullptr when GS1 defines no such AI.
const Entry* FindAi(std::string_view ai);

// Every entry, in the order of their AIs.
std::span<const Entry> AllAis();

// The dictionary release the table was generated from.
extern const std::string_view kDictionaryRelease;

// True when `ai` matches the pattern (same length, 'n' for any digit).
bool Matches(Pattern pattern, std::string_view ai);

} // namespace gs1
