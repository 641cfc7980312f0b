/*
 * Pins down which texts the library symbologies accept and the exact words used to refuse the
 * others. CheckLibraryText yields either the data to encode, completed with its check digit, or an
 * error. LibraryLabel must refuse the same texts with the same message and without a label. Limits
 * such as a symbol's capacity come to light only when LibraryLabel encodes, and are tested through
 * it alone.
 */
#include "symbols/LibrarySymbol.h"

#include <gtest/gtest.h>

namespace {

using symbols::Kind;

TEST(LibraryText, CheckDigitsAreAddedWhenLeftOutAndTheEncodedDataIsWhatTheSymbolHolds)
{
    // For 590123412345 the digits in odd places add up to 17 and those in even places to 22, which
    // count three times: 17 + 66 = 83, and 7 more reach 90. An ISBN-10 loses its hyphens and its
    // own check digit, gets 978 in front and a new check digit, so 0-306-40615-2 ends in 7.
    const struct {
        Kind kind;
        const char* text;
        const char* data;
    } rows[] = {
        {Kind::Ean13, "590123412345", "5901234123457"},
        {Kind::Ean13, "5901234123457+12", "5901234123457+12"},
        {Kind::Ean8, "9638507", "96385074"},
        {Kind::UpcA, "72527270270", "725272702703"},
        {Kind::UpcE, "654321", "06543217"},      // number system 0 assumed: 0 65100 00432
        {Kind::UpcE, "0654321", "06543217"},
        {Kind::UpcE, "123455+54321", "01234558+54321"}, // 0 12345 00005
        {Kind::Isbn, "0-306-40615-2", "9780306406157"},
        {Kind::Isbn, "0 8044 2957 x", "9780804429573"},
        {Kind::Isbn, "979-10-323-0569", "9791032305690"},
        {Kind::Itf14, "0001234567890", "00012345678905"},
        {Kind::Itf, "0042", "0042"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        const symbols::Checked checked = symbols::CheckLibraryText(r.kind, r.text);
        EXPECT_EQ(checked.error, "");
        // An add-on stays in the data behind its '+', with no check digit of its own.
        EXPECT_EQ(checked.data, r.data);
    }
}

TEST(LibraryText, RefusalsSayWhatIsWrongAndWhichCheckDigitIsExpected)
{
    // Positions count from 1, and in an add-on they start again after the '+': the x of
    // 5901234123457+1x is character 2, not 16. ISBN messages quote the number without its hyphens.
    const struct {
        Kind kind;
        const char* text;
        const char* says;
    } rows[] = {
        {Kind::Ean13, "5901234123458", "wrong check digit: the 13th digit of EAN-13 5901234123458 is 8, 590123412345 needs 7"},
        {Kind::Ean13, "59012341234", "EAN-13 takes 12 digits, or 13 with its check digit: 11 given"},
        {Kind::Ean13, "59012341234A", "EAN-13 takes digits only: 'A' at character 12 is not one"},
        {Kind::Ean13, "5901234123457+123", "an add-on after '+' is 2 or 5 digits, not 3 (EAN-13)"},
        {Kind::Ean13, "5901234123457+1x", "an add-on takes digits only: 'x' at character 2 is not one"},
        {Kind::Ean8, "96385075", "wrong check digit: the 8th digit of EAN-8 96385075 is 5, 9638507 needs 4"},
        {Kind::Ean8, "9638507+12", "EAN-8 takes no add-on: '+12'"},
        {Kind::UpcA, "725272702706", "wrong check digit: the 12th digit of UPC-A 725272702706 is 6, 72527270270 needs 3"},
        {Kind::UpcE, "06543210", "wrong check digit: the 8th digit of UPC-E 06543210 is 0, 0654321 needs 7"},
        {Kind::UpcE, "2654321", "UPC-E is number system 0 or 1: 2654321 begins with 2"},
        {Kind::UpcE, "12345", "UPC-E takes 6 digits, 7 with its number system (0 or 1) or 8 with its check digit: 5 given"},
        {Kind::UpcE, "65432é", "UPC-E takes digits only: 'é' at character 6 is not one"},
        {Kind::Isbn, "0-306-40615-3", "wrong check digit: the 10th character of ISBN 0306406153 is 3, 030640615 needs 2"},
        {Kind::Isbn, "9780306406158", "wrong check digit: the 13th digit of ISBN 9780306406158 is 8, 978030640615 needs 7"},
        {Kind::Isbn, "9770306406157", "an ISBN-13 begins with 978 or 979, not 977"},
        {Kind::Isbn, "03064061", "an ISBN is 10 characters (ISBN-10) or 13 digits (ISBN-13): 8 given"},
        {Kind::Itf14, "00012345678906", "wrong check digit: the 14th digit of ITF-14 00012345678906 is 6, 0001234567890 needs 5"},
        {Kind::Itf, "12345", "Interleaved 2 of 5 encodes digits in pairs: 5 digits given (add a leading 0)"},
        {Kind::Itf, "12 34", "Interleaved 2 of 5 takes digits only: ' ' at character 3 is not one"},
        {Kind::Qr, "", "the text is empty"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        // Messages are compared whole, so a change of wording in the checks has to be made here
        // too.
        const symbols::Checked checked = symbols::CheckLibraryText(r.kind, r.text);
        EXPECT_EQ(checked.error, r.says);
        // The label says the same, and there is none.
        const symbols::Made made = symbols::LibraryLabel(r.kind, r.text, {});
        EXPECT_FALSE(made.label);
        EXPECT_EQ(made.error, r.says);
    }
}

// These texts break a limit of the symbol or a rule inside the data, and the refusal must still
// come back as an error beside an empty label.
TEST(LibraryText, WhatOnlyTheEncoderRefusesIsRefusedInTheSymbologysName)
{
    symbols::Look tiny;
    // A set version is kept and not enlarged to fit. Version 1 holds at most 17 bytes, far fewer
    // than these 100 lower-case letters.
    tiny.qrVersion = 1;
    const symbols::Made qr = symbols::LibraryLabel(Kind::Qr, std::string(100, 'x'), tiny);
    EXPECT_FALSE(qr.label);
    EXPECT_EQ(qr.error, "QR Code: the text does not fit in version 1 (21 x 21 modules); a larger --qr-version holds "
                        "more, and without one the smallest that holds it is chosen");
    // Beyond the largest Aztec symbol, which holds about 3000 letters. Only the start of the
    // message is pinned, so the rest may change.
    const symbols::Made aztec = symbols::LibraryLabel(Kind::Aztec, std::string(4000, 'x'), {});
    EXPECT_FALSE(aztec.label);
    EXPECT_TRUE(aztec.error.starts_with("Aztec Code: ")) << aztec.error;
    // Identifier 01 takes 14 digits and gets three. The message has to name the identifier,
    // wherever in the sentence it stands.
    const symbols::Made gs1 = symbols::LibraryLabel(Kind::Gs1DataMatrix, "(01)123", {});
    EXPECT_FALSE(gs1.label);
    EXPECT_NE(gs1.error.find("(01)"), std::string::npos) << gs1.error;
}

} // namespace
