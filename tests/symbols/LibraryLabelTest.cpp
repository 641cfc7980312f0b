#include "BarcodeReader.h"
#include "Labels.h"
#include "TempFolder.h"

#include "export/Label.h"
#include "surface/QtBridge.h"
#include "symbols/LibrarySymbol.h"

#include <QImage>

#include <gtest/gtest.h>


namespace {

using symbols::Kind;

struct Case {
    Kind kind;
    std::string text;
    std::string read;       // what the reader gets back
    std::string identifier; // and the symbology identifier it reports
};

// Lot numbers enough for a Data Matrix of 132 x 132 modules: rows of more than two 64-module
// words, where a run may begin in one word and end in the next.
std::string ManyLots()
{
    std::string text;
    for (int i = 0; text.size() < 1400; ++i)
        text += "Lot " + std::to_string(4711 * i % 100000) + "/";
    return text;
}

// Data for every symbology with the edge cases of each standard. The reader checks the check
// digits itself: a wrong one computed here is a symbol it does not read.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {Kind::Ean13, "400638133393", "4006381333931", "]E0"},        // check digit computed
        {Kind::Ean13, "4006381333931", "4006381333931", "]E0"},       // and given
        {Kind::Ean13, "0000000000000", "000000000000", "]E0"}, // the first digit 0: the same bars as UPC-A 000000000000
        {Kind::Ean13, "9501101530003+12", "9501101530003 12", "]E3"}, // 2-digit add-on
        {Kind::Ean13, "978030640615+90000", "9780306406157 90000", "]E3"},
        {Kind::Ean8, "9638507", "96385074", "]E4"},
        {Kind::Ean8, "00000000", "00000000", "]E4"},
        {Kind::UpcA, "03600029145", "036000291452", "]E0"},
        {Kind::UpcA, "036000291452+54321", "036000291452 54321", "]E3"},
        // UPC-E: each last digit writes the UPC-A number out differently, so each check digit
        // comes from a different expansion.
        {Kind::UpcE, "123450", "01234505", "]E0"},  // 0: manufacturer 12 0 00, item 345
        {Kind::UpcE, "123451", "01234514", "]E0"},
        {Kind::UpcE, "123452", "01234523", "]E0"},
        {Kind::UpcE, "123453", "01234531", "]E0"},  // 3: 123 00 000 45
        {Kind::UpcE, "123454", "01234543", "]E0"},  // 4: 1234 0 0000 5
        {Kind::UpcE, "123457", "01234572", "]E0"},  // 5-9: 12345 0000 7
        {Kind::UpcE, "1654321", "16543214", "]E0"}, // number system 1: 1 65100 00432
        {Kind::UpcE, "04252614+12", "04252614 12", "]E3"},
        {Kind::Isbn, "0-306-40615-2", "9780306406157", "]E0"},
        {Kind::Isbn, "080442957X", "9780804429573", "]E0"}, // check value 10
        {Kind::Isbn, "9791032305690", "9791032305690", "]E0"},
        {Kind::Itf14, "1540014128876", "15400141288763", "]I1"}, // the reader verified its check digit
        {Kind::Itf14, "00012345678905", "00012345678905", "]I1"},
        {Kind::Itf, "123456", "123456", "]I0"},
        {Kind::Itf, "00123456", "00123456", "]I0"}, // leading zeros kept
        {Kind::Qr, "https://www.quillmarsh.co.uk/", "https://www.quillmarsh.co.uk/", "]Q1"},
        {Kind::Qr, "Grüße, Ελλάδα, 日本", "Grüße, Ελλάδα, 日本", "]Q1"}, // UTF-8 behind its ECI
        {Kind::Qr, "0123456789012345678901234567890123456789", "0123456789012345678901234567890123456789", "]Q1"},
        {Kind::DataMatrix, "Part 4711-B", "Part 4711-B", "]d1"},
        {Kind::DataMatrix, "café €5", "café €5", "]d1"},
        {Kind::DataMatrix, ManyLots(), ManyLots(), "]d1"},
        {Kind::Gs1DataMatrix, "(01)09501101530003(17)251231(10)ABC123", "010950110153000317251231" "10ABC123", "]d2"},
        {Kind::Gs1DataMatrix, "(01)09501101530003(10)AB12(21)XY", "0109501101530003" "10AB12\x1D" "21XY", "]d2"},
        // libzint's own table would end (235) with no FNC1; ours places every one.
        {Kind::Gs1DataMatrix, "(235)A(01)09501101530003", "235A\x1D" "0109501101530003", "]d2"},
        {Kind::Pdf417, "Quillmarsh labels, 20 per sheet", "Quillmarsh labels, 20 per sheet", "]L2"},
        {Kind::Pdf417, "Ünïcödé ✓", "Ünïcödé ✓", "]L2"},
        {Kind::Aztec, "Aztec 1234567890", "Aztec 1234567890", "]z0"},
        {Kind::Aztec, "Łódź", "Łódź", "]z0"},
    };
    return cases;
}

surface::Image ImageOf(const QImage& image) { return surface::FromQImage(image.convertToFormat(QImage::Format_RGB32)); }

TEST(LibraryLabel, EverySymbologyReadsBackAsItsDataFromPngSvgAndPdf)
{
    testsupport::TempFolder folder;
    for (const Case& c : Cases()) {
        const symbols::Made made = symbols::LibraryLabel(c.kind, c.text, {});
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(made.label) << made.error;
        for (const auto format : {label::Format::Png, label::Format::Svg, label::Format::Pdf}) {
            SCOPED_TRACE(int(format));
            const QImage image = labeltest::Rendered(*made.label, format, folder, 4, 384);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.width(), 4 * made.label->width);
            // The label's own quiet zones only: the reader gets no margin.
            const std::optional<testsupport::Decoded> read = testsupport::ReadAnySymbol(ImageOf(image), 0);
            if (!read) {
                ADD_FAILURE() << "no symbol found";
                continue;
            }
            EXPECT_EQ(read->text, c.read);
            EXPECT_EQ(read->identifier, c.identifier);
            if (c.kind == Kind::DataMatrix || c.kind == Kind::Gs1DataMatrix) {
                EXPECT_EQ(made.label->width, made.label->height) << "square, as every reader knows them";
            }
        }
    }
}

surface::Image PngOf(const label::Label& label)
{
    QImage image;
    image.loadFromData(QByteArray::fromStdString(label::FileBytes(label, label::Format::Png)), "PNG");
    return ImageOf(image);
}

TEST(LibraryLabel, QrCodeErrorCorrectionAndVersionAreWhatTheReaderFinds)
{
    for (const auto& [level, letter] : {std::pair{symbols::ErrorCorrection::L, "L"}, {symbols::ErrorCorrection::M, "M"},
                                        {symbols::ErrorCorrection::Q, "Q"}, {symbols::ErrorCorrection::H, "H"}}) {
        SCOPED_TRACE(letter);
        symbols::Look look;
        look.errorCorrection = level;
        look.qrVersion = 5; // 37 x 37 modules
        look.moduleWidth = 3;
        const symbols::Made made = symbols::LibraryLabel(Kind::Qr, "QUILLMARSH", look);
        ASSERT_TRUE(made.label) << made.error;
        const auto read = testsupport::ReadAnySymbol(PngOf(*made.label), 0);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->errorCorrection, letter);
        // The symbol and its four-module quiet zone all round, rounded up to the label's 4 pixels.
        EXPECT_EQ(made.label->width, 136);
        EXPECT_EQ(made.label->height, 136);
        int left = made.label->width, top = made.label->height;
        for (const label::Box& b : made.label->boxes) {
            left = std::min(left, b.x);
            top = std::min(top, b.y);
        }
        EXPECT_EQ(left, 4 * 3) << "the one pixel rounding adds goes right";
        EXPECT_EQ(top, 4 * 3);
    }
}

// The mask and error correction letter a QR Code label's format information names (its copy
// beside the top-left finder), read from the label's pixels.
std::pair<int, char> QrFormat(const QImage& image, int module)
{
    const int quiet = 4 * module;
    const auto dark = [&](int row, int column) {
        return qGray(image.pixel(quiet + column * module + module / 2, quiet + row * module + module / 2)) < 128;
    };
    // Bits 0 to 7 down column 8, past the timing row; 8 to 14 leftwards along row 8.
    const std::pair<int, int> at[15] = {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {7, 8}, {8, 8},
                                        {8, 7}, {8, 5}, {8, 4}, {8, 3}, {8, 2}, {8, 1}, {8, 0}};
    int bits = 0;
    for (int i = 0; i < 15; ++i)
        bits |= int(dark(at[i].first, at[i].second)) << i;
    bits ^= 0x5412;
    return {(bits >> 10) & 7, "MLHQ"[(bits >> 13) & 3]};
}

TEST(LibraryLabel, QrCodeMaskIsTheOneOfLeastPenalty)
{
    using symbols::ErrorCorrection;
    std::string digits, words;
    for (int i = 0; digits.size() < 300; ++i)
        digits += std::to_string(7919 * i % 1000);
    for (int i = 0; words.size() < 1100; ++i)
        words += "Lot " + std::to_string(i) + ", best before 2027-0" + std::to_string(1 + i % 9) + "-15; ";
    // Symbols of one, two and three 64-module words a row, with and without version information;
    // the masks are the ones the labels have always had.
    const struct {
        std::string text;
        ErrorCorrection level;
        int version;
        int mask;
        char letter;
    } cases[] = {
        {"QUILLMARSH", ErrorCorrection::H, 0, 1, 'H'},
        {"12345", ErrorCorrection::L, 1, 7, 'L'},
        {"https://www.quillmarsh.co.uk/p/100000", ErrorCorrection::Default, 0, 6, '?'},
        {"PART-4712-B/REV1", ErrorCorrection::M, 0, 7, 'M'},
        {"Grüße, Ελλάδα, 日本", ErrorCorrection::Q, 0, 4, 'Q'},
        {digits, ErrorCorrection::L, 0, 4, 'L'},
        {digits, ErrorCorrection::H, 0, 0, 'H'},
        {words, ErrorCorrection::M, 0, 2, 'M'},
        {words, ErrorCorrection::L, 0, 2, 'L'},
        {"SN3000000021", ErrorCorrection::Q, 40, 0, 'Q'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        symbols::Look look;
        look.errorCorrection = c.level;
        look.qrVersion = c.version;
        look.moduleWidth = 2;
        const symbols::Made made = symbols::LibraryLabel(Kind::Qr, c.text, look);
        ASSERT_TRUE(made.label) << made.error;
        QImage image;
        ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(label::FileBytes(*made.label, label::Format::Png)), "PNG"));
        const auto [mask, letter] = QrFormat(image, look.moduleWidth * made.label->rasterScale);
        EXPECT_EQ(mask, c.mask);
        if (c.letter != '?') {
            EXPECT_EQ(letter, c.letter);
        }
        const auto read = testsupport::ReadAnySymbol(ImageOf(image), 0);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text, c.text);
    }
}

TEST(LibraryLabel, LinearSymbolsKeepTheirStandardsQuietZonesAndDigitsOutsideThem)
{
    const struct {
        Kind kind;
        const char* text;
        int left, right; // quiet zones in modules
    } rows[] = {
        {Kind::Ean13, "4006381333931", 11, 7}, {Kind::Ean8, "96385074", 7, 7},   {Kind::UpcA, "036000291452", 9, 9},
        {Kind::UpcE, "01234505", 9, 7},        {Kind::Itf, "123456", 10, 10},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        symbols::Look look;
        look.moduleWidth = 1;
        const symbols::Made made = symbols::LibraryLabel(r.kind, r.text, look);
        ASSERT_TRUE(made.label);
        int first = made.label->width, last = 0;
        for (const label::Box& b : made.label->boxes) {
            first = std::min(first, b.x);
            last = std::max(last, b.x + b.width);
        }
        EXPECT_GE(first, r.left);
        EXPECT_GE(made.label->width - last, r.right);
        EXPECT_LE(first + (made.label->width - last) - r.left - r.right, 3) << "no more than rounding adds";
        // Every digit is on the label, and none over the bars' quiet zones' outer edges.
        for (const label::Caption& t : made.label->texts) {
            EXPECT_GE(t.x, 0);
            EXPECT_LE(t.x + t.width, made.label->width);
        }
    }
    // EAN-13's first digit stands in the quiet zone, left of the bars; UPC-A's outer digits are smaller.
    const label::Label ean = *symbols::LibraryLabel(Kind::Ean13, "4006381333931", {}).label;
    ASSERT_EQ(ean.texts.size(), 3u);
    EXPECT_EQ(ean.texts[0].text, "4");
    int firstBar = ean.width;
    for (const label::Box& b : ean.boxes)
        firstBar = std::min(firstBar, b.x);
    EXPECT_LT(ean.texts[0].x + ean.texts[0].width, firstBar);
    const label::Label upc = *symbols::LibraryLabel(Kind::UpcA, "036000291452", {}).label;
    ASSERT_EQ(upc.texts.size(), 4u);
    EXPECT_EQ(upc.texts[0].text, "0");
    EXPECT_EQ(upc.texts[3].text, "2");
    EXPECT_LT(-upc.texts[0].font.lfHeight, -upc.texts[1].font.lfHeight);
    EXPECT_EQ(upc.texts[0].font.lfHeight, upc.texts[3].font.lfHeight);

    symbols::Look bare;
    bare.caption = false;
    for (const Kind kind : {Kind::Ean13, Kind::Isbn, Kind::Itf14}) {
        const label::Label l = *symbols::LibraryLabel(kind, kind == Kind::Itf14 ? "1540014128876" : "9780306406157+12", bare).label;
        EXPECT_TRUE(l.texts.empty() && !l.caption);
    }
}

} // namespace
