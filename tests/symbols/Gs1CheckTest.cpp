// The GS1 checker on element strings written out by hand: where FNC1 goes, check digits, and a
// refusal for each kind of fault, named by its AI and rule.
#include "gs1/Check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gs1::Carrier;
using gs1::Check;

TEST(Gs1Check, Fnc1EndsEveryElementOfNoPredefinedLengthButTheLast)
{
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    } const cases[] = {
        {"(01)09501101530003(17)251231(10)ABC123", {"010950110153000317251231" "10ABC123"}},
        {"(10)ABC123(01)09501101530003", {"10ABC123", "0109501101530003"}},
        // (8006) is of a fixed length, but not one GS1 predefines: FNC1 follows it.
        {"(8006)095011015300030102(21)7", {"8006095011015300030102", "217"}},
        // The old rule by the first two digits would run (235) into the next element.
        {"(235)A(01)09501101530003", {"235A", "0109501101530003"}},
        {"(01)09501101530003(3103)000150(21)!\"%&')*+,-./:;<=>?_z", {"01095011015300033103000150" "21!\"%&')*+,-./:;<=>?_z"}},
        {"(00)095011010000000018(403)ABC", {"00095011010000000018" "403ABC"}},
        {"(01)09501101530003(7007)250101251231(11)250200", {"0109501101530003" "7007250101251231", "11250200"}},
        {"(01)09501101530003(17)240229", {"0109501101530003" "17240229"}},
        // Brackets in data, written \( and \); a lone closing one is data too.
        {"(01)09501101530003(10)A\\(B\\)C)(21)1", {"0109501101530003" "10A(B)C)", "211"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const Carrier carrier : {Carrier::Gs1_128, Carrier::Gs1DataMatrix}) {
            const gs1::ElementString checked = Check(c.text, carrier);
            ASSERT_EQ(checked.error, "");
            EXPECT_EQ(checked.fields(), c.fields);
            std::string transmitted;
            for (const std::string& f : c.fields)
                transmitted += (transmitted.empty() ? "" : "\x1D") + f;
            EXPECT_EQ(checked.transmitted(), transmitted);
        }
    }
    EXPECT_EQ(Check("(01)09501101530003(10)A\\(B\\)C)(21)1", Carrier::Gs1_128).bracketed(),
              "(01)09501101530003(10)A(B)C)(21)1");
}

TEST(Gs1Check, CheckDigitsComputedWhenAskedAndLeftOut)
{
    for (const auto& [text, full] : {std::pair{"(01)0950110153000(410)950110153000", "(01)09501101530003(410)9501101530003"},
                                     std::pair{"(00)09501101000000001", "(00)095011010000000018"}}) {
        const gs1::ElementString checked = Check(text, Carrier::Gs1_128, {true});
        EXPECT_EQ(checked.error, "");
        EXPECT_EQ(checked.bracketed(), full);
    }
    // A whole one is still checked, and only a key of one component is completed.
    EXPECT_EQ(Check("(01)09501101530004", Carrier::Gs1_128, {true}).error,
              "(01): 09501101530004 has check digit 4, 3 expected");
    EXPECT_EQ(Check("(8006)0950110153000", Carrier::Gs1_128, {true}).error,
              "(8006): 0950110153000 has 13 characters, 18 expected");
    EXPECT_EQ(Check("(8006)09501101530003", Carrier::Gs1_128, {true}).error,
              "(8006): 09501101530003 needs a GTIN and a piece number and total");
}

TEST(Gs1Check, RefusalsNameTheAiAndTheRule)
{
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        // Formats: lengths, characters, a mandatory component left out.
        {"(421)250", "(421): 250 needs a country code and a postal code"},
        {"(3910)978", "(3910): 978 needs a currency code and an amount"},
        {"(7030)250", "(7030): 250 needs a country code and an approval number"},
        {"(01)0950110153000", "(01): 0950110153000 has 13 characters, 14 expected"},
        {"(01)0950110153000A", "(01): 0950110153000A: 'A' where a digit belongs (character 14)"},
        {"(10)123456789012345678901", "(10): 123456789012345678901 has 21 characters, at most 20"},
        {"(253)950110153000", "(253): 950110153000 has 12 characters, 13 to 30 expected"},
        {"(423)25025", "(423): 25025 has 5 characters, 3, 6, 9, 12 or 15 expected"},
        {"(7007)2501012501", "(7007): 2501012501 has 10 characters, 6 or 12 expected"},
        {"(10)AB C", "(10): AB C: a space is not allowed in GS1 data (character 3)"},
        {"(21)A#1", "(21): A#1: '#' is not allowed in GS1 data (character 2)"},
        {"(21)a\\b", "(21): a\\b: '\\' is not allowed in GS1 data (character 2)"},
        {"(8010)ab", "(8010): ab: 'a' is not allowed here, only digits, capitals, '#', '-' and '/' (character 1)"},
        {"(8030)ab=", "(8030): ab=: '=' is not allowed here, only A-Z, a-z, 0-9, '-' and '_' (character 3)"},
        {"(10)", "(10): no data"},
        // Linters.
        {"(17)251332", "(17): 251332 is not a date"},
        {"(17)250229", "(17): 250229 is not a date"},
        {"(7006)250100", "(7006): 250100 is not a date"},
        {"(7250)19000229", "(7250): 19000229 is not a date"},
        {"(7003)2501012460", "(7003): 2460 is not a time (HHMM)"},
        {"(8008)25010124", "(8008): 24 is not an hour (00 to 23)"},
        {"(01)09501101530004", "(01): 09501101530004 has check digit 4, 3 expected"},
        {"(8013)1987654Ad4X4bL5ttr2310c2L", "(8013): 1987654Ad4X4bL5ttr2310c2L has check characters 2L, 2K expected"},
        {"(8004)ABC123", "(8004): ABC123 does not begin with a GS1 Company Prefix (4 digits or more)"},
        {"(422)999", "(422): 999 is not an ISO 3166 country code"},
        {"(3910)000100", "(3910): 000 is not an ISO 4217 currency code"},
        {"(4307)XX", "(4307): XX is not an ISO 3166 two-letter country code"},
        {"(4300)A%2G", "(4300): A%2G: '%' does not begin two hexadecimal digits (character 2)"},
        {"(4321)2", "(4321): 2 is neither 0 (no) nor 1 (yes)"},
        {"(4309)18000000013600000000", "(4309): 1800000001 is not a latitude (0000000000 to 1800000000)"},
        {"(8001)00000123451001", "(8001): 0000 is zero, which it may not be"},
        {"(8001)01000123451021", "(8001): 2 is not a winding direction (0, 1 or 9)"},
        {"(8003)19501101530003", "(8003): 1 where 0 belongs (character 1)"},
        {"(8006)095011015300030302", "(8006): 0302 is not a piece of a total: piece 03 of 02"},
        {"(8007)GB82WEST12345698765431", "(8007): GB82WEST12345698765431 is not an IBAN: its check digits 82 do not hold"},
        {"(8011)0123", "(8011): 0123 begins with 0"},
        {"(8014)1234", "(8014): 1234 has check characters 34, 4A expected"},
        {"(8014)12", "(8014): 12 is too short for a key and its two check characters"},
        {"(7252)3", "(7252): 3 is not an ISO/IEC 5218 code (0, 1, 2 or 9)"},
        {"(7258)3/2", "(7258): 3/2 is not a place in a sequence (n/m, 1 <= n <= m)"},
        {"(7241)11", "(7241): 11 is not an AIDC media type (01 to 10, or 80 to 99)"},
        {"(8110)70614141", "(8110): 70614141: the length digit of the GS1 Company Prefix is 7, not one of 0, 1, 2, 3, "
                          "4, 5 or 6 (character 1)"},
        {"(8110)00614141234561511000", "(8110): 00614141234561511000: it ends before the primary purchase family "
                                       "code (character 21)"},
        // The AI itself.
        {"(23)1", "(23): no such application identifier"},
        {"(3106)000001", "(3106): no such application identifier"},
        {"(1)1", "(1): an application identifier is 2 to 4 digits"},
        {"(10ABC", "(10ABC: the application identifier has no closing ')'"},
        {"(10(21)5", "(10: the application identifier has no closing ')'"},
        {"0109501101530003", "GS1 data starts with an application identifier in brackets, such as (01)"},
        {"", "the text is empty"},
        // The whole string.
        {"(10)ABC", "(10) needs (01), (02), (03), (8006) or (8026) with it"},
        {"(01)09501101530003(250)X", "(250) needs (01) and (21), (03) and (21) or (8006) and (21) with it"},
        {"(01)09501101530003(37)10", "(01) and (37) may not be in one element string"},
        {"(01)09501101530003(3100)000123(3101)000123", "(3100) and (3101) may not be in one element string"},
        {"(01)09501101530003(10)A(10)B", "(10) is given twice with different data: A and B"},
        {"(01)09501101530003(10)12345678901234567890(21)1234567890",
         "GS1-128 carries at most 48 characters; this data has 51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Check(c.text, Carrier::Gs1_128).error, c.error);
    }
    // Data Matrix has no such limit, and an AI repeated with the same data is the same fact.
    EXPECT_EQ(Check("(01)09501101530003(10)12345678901234567890(21)1234567890", Carrier::Gs1DataMatrix).error, "");
    EXPECT_EQ(Check("(01)09501101530003(10)A(10)A", Carrier::Gs1_128).error, "");
}

} // namespace
