// What barcodegen encodes is the text as it was given: a caret is a caret unless --escape asks
// for function characters, and a caption's line break is a line break.
#include "Program.h"
#include "TempFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace programtest;
using testsupport::Symbology;

TEST(TextAsGiven, CaretsAreDataUnlessEscapeAsksForFunctionCharacters)
{
    const struct {
        QStringList arguments;
        const char* decoded; // nullptr: refused, with `message`
        const char* message;
    } rows[] = {
        {{"x^1y"}, "x^1y", ""},
        {{"A^B"}, "A^B", ""},
        {{"^^"}, "^^", ""},
        // The reader leaves an FNC1 inside the data out.
        {{"--escape", "x^1y"}, "xy", ""},
        {{"--escape", "A^^B"}, "A^B", ""},
        {{"--escape", "A^B"}, nullptr,
         "barcodegen: '^' must be followed by 1, 2 or 3 (FNC1 to FNC3) or by another '^' (character 2)\n"},
    };
    testsupport::TempFolder folder;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arguments.join(' ').toStdString());
        const QString file = QString::fromStdString(folder.file("t.png"));
        QFile::remove(file);
        const Result result = RunProgram(QStringList(r.arguments) << "-o" << file, QString::fromStdString(folder.path()));
        if (!r.decoded) {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err.toStdString(), r.message);
            EXPECT_FALSE(QFile::exists(file));
            continue;
        }
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_EQ(Decode(file, Symbology::Code128), r.decoded);
    }
    // Only the automatic Code 128 label has function characters to write.
    for (const QStringList& arguments :
         {QStringList{"-s", "qr", "-f", "png"}, QStringList{"-s", "code128b", "-f", "png"}, QStringList{"--layout", "window"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Result result = RunProgram(QStringList(arguments) << "--escape" << "A" << "-o" << "t.gif",
                                         QString::fromStdString(folder.path()));
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.startsWith("barcodegen: --escape (^1 ^2 ^3 for FNC1-FNC3, ^^ a caret) is for code128 "
                                          "labels, not "))
            << result.err.toStdString();
    }
}

} // namespace

namespace {

// A 2D symbol takes as much text as its largest symbol holds, not the linear symbols' cap; past
// that the length is refused with the symbology's own limit.
TEST(TextAsGiven, TwoDimensionalSymbolsTakeTheirCapacity)
{
    const struct {
        const char* symbology;
        int digits;       // more than the linear symbols' 1000
        const char* most; // the longest text taken
    } rows[] = {
        {"qr", 5000, "7089"}, {"datamatrix", 2500, "3116"}, {"pdf417", 2000, "2710"}, {"aztec", 3000, "3832"},
    };
    testsupport::TempFolder folder;
    const QString at = QString::fromStdString(folder.path());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.symbology);
        QString digits;
        for (int i = 0; i < r.digits; ++i)
            digits += QChar('0' + (i * 7) % 10);
        const Result made = RunProgram({"--force", "-s", r.symbology, digits, "-o", "big.png"}, at);
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
        const std::optional<testsupport::Decoded> read = testsupport::ReadAnySymbol(Load(at + "/big.png"), 10);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text, digits.toStdString());
        const Result tooLong = RunProgram({"--force", "-s", r.symbology, QString(8000, '1'), "-o", "no.png"}, at);
        EXPECT_EQ(tooLong.status, 1);
        EXPECT_EQ(tooLong.err.toStdString(), std::string("barcodegen: text too long: 8000 characters, at most ") + r.most + "\n");
    }
}

} // namespace

namespace {

// The text rows of a picture below (or above) its bars: runs of rows with ink between rows of none.
int InkBands(const surface::Image& image, bool belowBars)
{
    const auto dark = [&](int x, int y) { return surface::RedOf(image.pixel(x, y)) < 128; };
    const auto inked = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (dark(x, y))
                return true;
        return false;
    };
    // The bars are the rows whose ink spans the most of the width.
    int widest = 0, barRow = 0;
    for (int y = 0; y < image.height(); ++y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += dark(x, y);
        if (n > widest)
            widest = n, barRow = y;
    }
    int y = barRow;
    const int step = belowBars ? 1 : -1;
    while (y >= 0 && y < image.height() && inked(y))
        y += step; // past the bars
    int bands = 0;
    for (bool inBand = false; y >= 0 && y < image.height(); y += step) {
        const bool ink = inked(y);
        bands += ink && !inBand;
        inBand = ink;
    }
    return bands;
}

// A caption's line break is printed as a break: two lines of text, in the PDF's text too, below
// the bars or above them, on Code 128 labels of both kinds.
TEST(TextAsGiven, ACaptionsLineBreakPrintsTwoLines)
{
    testsupport::TempFolder folder;
    const QString at = QString::fromStdString(folder.path());
    QFile csv(at + "/rows.csv");
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("data,caption\nP-6,\"Washer\r\nsteel 6 mm\"\n");
    csv.close();
    for (const QStringList& options : {QStringList{}, QStringList{"--caption", "above"}, QStringList{"-s", "code128b"}}) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const QString out = "out" + options.join("");
        const Result png = RunProgram(QStringList{"--batch", "rows.csv", "-d", out} + options, at);
        ASSERT_EQ(png.status, 0) << png.err.toStdString();
        const surface::Image image = Load(at + "/" + out + "/00002.png");
        EXPECT_EQ(InkBands(image, !options.contains("above")), 2);
        EXPECT_EQ(Decode(at + "/" + out + "/00002.png", Symbology::Code128), "P-6");
        const Result pdf = RunProgram(QStringList{"--batch", "rows.csv", "-d", out + "pdf", "-f", "pdf"} + options, at);
        ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();
        QProcess text;
        text.start("pdftotext", {"-raw", at + "/" + out + "pdf/00002.pdf", "-"});
        ASSERT_TRUE(text.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(text.readAllStandardOutput()).trimmed().toStdString(), "Washer\nsteel 6 mm");
    }
}

} // namespace
