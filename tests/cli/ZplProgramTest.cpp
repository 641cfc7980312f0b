// barcodegen's ZPL drawn by an independent renderer and read back: every symbology as graphic
// fields and as the printer's own commands, a CSV batch with its copies, and text that holds
// ZPL's own command characters.
#include "Program.h"
#include "TempFolder.h"
#include "ZplRender.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using programtest::Bytes;
using programtest::RunProgram;

class ZplProgram : public ::testing::Test {
public:
    void SetUp() override
    {
        if (!zpltest::RendererPresent())
            GTEST_SKIP() << "no ZPL renderer (Node and zpl-renderer-js, installed by scripts/setup.sh and configure)";
    }

    // The formats of the stream in `name`, each at the size its ^PW and ^LL give.
    std::vector<QImage> render(const QString& name, int dpi)
    {
        const std::string zpl = Bytes(dir + "/" + name).toStdString();
        std::vector<QImage> pages;
        const QRegularExpression format(R"(\^XA.*?\^PW(\d+).*?\^LL(\d+).*?\^XZ)",
                                        QRegularExpression::DotMatchesEverythingOption);
        for (auto m = format.globalMatch(QString::fromStdString(zpl)); m.hasNext();) {
            const QRegularExpressionMatch one = m.next();
            std::string error;
            auto drawn = zpltest::Render(one.captured(0).toStdString(), one.captured(1).toInt(), one.captured(2).toInt(),
                                         dpi, folder.path().string(), &error);
            EXPECT_TRUE(drawn) << error;
            if (drawn)
                pages.insert(pages.end(), drawn->begin(), drawn->end());
        }
        return pages;
    }

    testsupport::TempFolder folder;
    const QString dir = QString::fromStdString(folder.path().string());
};

// Every symbology's label in `mode`, drawn and read back.
void EverySymbologyReadsBack(ZplProgram& test, const char* mode)
{
    struct Case {
        const char* symbology;
        const char* text;
        const char* read;
    };
    const Case cases[] = {
        {"code128", "Caret^tilde~", "Caret^tilde~"},
        {"code128b", "Set B 42", "Set B 42"},
        {"gs1-128", "(01)09501101530003(10)AB-12", "010950110153000310AB-12"},
        {"code39", "ZPL-39", "ZPL-39"},
        {"ean13", "400638133393", "4006381333931"},
        {"ean8", "9638507", "96385074"},
        {"upca", "03600029145", "036000291452"},
        {"itf", "12345678", "12345678"},
        {"itf14", "1540014128876", "15400141288763"},
        {"isbn", "978-3-16-148410-0", "9783161484100"},
        {"qr", "Grüße ^XZ~JR_", "Grüße ^XZ~JR_"},
        {"datamatrix", "DM ^FS é", "DM ^FS é"},
        {"pdf417", "PDF417 ~ text", "PDF417 ~ text"},
        {"aztec", "Aztec ^", "Aztec ^"},
    };
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mode) + " " + c.symbology);
            // The renderer draws no bars for ^B8 and ^BU, EAN-8's and UPC-A's commands, only
            // their digits.
            if (std::string(mode) == "native" && (std::string(c.symbology) == "ean8" || std::string(c.symbology) == "upca"))
                continue;
            const programtest::Result r = RunProgram({"-s", c.symbology, "--zpl", mode, "--dpi", "300", "--xdim", "0.34",
                                                      "--force", "-o", "label.zpl", "--", c.text},
                                                     test.dir);
            ASSERT_EQ(r.status, 0) << r.err.toStdString();
            const QByteArray zpl = Bytes(test.dir + "/label.zpl");
            EXPECT_EQ(zpl.count("^XA"), 1);
            EXPECT_EQ(zpl.count("^XZ"), 1);
            const std::vector<QImage> pages = test.render("label.zpl", 300);
            ASSERT_EQ(pages.size(), 1u);
            const std::optional<testsupport::Decoded> read =
                testsupport::ReadAnySymbol(zpltest::ImageOf(pages[0]), 20);
            ASSERT_TRUE(read) << zpl.left(400).toStdString();
            EXPECT_EQ(read->text, c.read);
        }
    }
}

TEST_F(ZplProgram, EverySymbologyReadsBackAsGraphicFields) { EverySymbologyReadsBack(*this, "graphic"); }

// The data, ^ ~ _ and UTF-8 included, reaches the printer's own command as data.
TEST_F(ZplProgram, EverySymbologyReadsBackAsThePrintersOwnCommand) { EverySymbologyReadsBack(*this, "native"); }

TEST_F(ZplProgram, ABatchIsOneStreamOfAFormatARowWithItsCopies)
{
    QFile csv(dir + "/rows.csv");
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("data,copies\nROW-1,2\nROW-2,1\nROW-3,4\n");
    csv.close();
    const programtest::Result r =
        RunProgram({"--batch", "rows.csv", "--copies", "2", "--xdim", "0.25", "-o", "batch.zpl"}, dir);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString zpl = QString::fromUtf8(Bytes(dir + "/batch.zpl"));
    QStringList copies;
    for (auto m = QRegularExpression(R"(\^PQ(\d+))").globalMatch(zpl); m.hasNext();)
        copies << m.next().captured(1);
    EXPECT_EQ(copies, (QStringList{"4", "2", "8"}));
    const std::vector<QImage> pages = render("batch.zpl", 203);
    ASSERT_EQ(pages.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(testsupport::ReadSymbol(zpltest::ImageOf(pages[std::size_t(i)]), testsupport::Symbology::Code128, 10),
                  "ROW-" + std::to_string(i + 1));
}

TEST_F(ZplProgram, OptionsThatZplCannotTakeAreRefused)
{
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--dpi", "384", "A", "-o", "a.zpl"}, "for --dpi (a ZPL printer's: 203, 300 or 600)"},
        {{"--zpl", "fancy", "A", "-o", "a.zpl"}, "invalid value 'fancy' for --zpl"},
        {{"--copies", "0", "A", "-o", "a.zpl"}, "invalid value '0' for --copies"},
        {{"--zpl", "native", "A", "-o", "a.png"}, "--zpl is for ZPL"},
        {{"--bg", "transparent", "A", "-o", "a.zpl"}, "a printer's dots are ink or none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const programtest::Result r = RunProgram(c.arguments, dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

} // namespace
