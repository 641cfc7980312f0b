// ZPL streams drawn by an independent renderer: the dots of every label as the PNG painter's at
// the printer's resolution, a format a label with its size and copies, sheets of several labels
// across, and graphic fields that stay small.
#include "Labels.h"
#include "TempFolder.h"
#include "ZplRender.h"

#include "export/Print.h"
#include "export/Zpl.h"
#include "surface/QtBridge.h"

#include <QImage>
#include <QRegularExpression>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

using labeltest::Code128Label;
using labeltest::Code39Label;
using testsupport::ReadSymbol;
using testsupport::Symbology;

// Darker than mid grey, as a printer's dot is set.
bool Ink(QRgb p) { return (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p)) / 1000 < 128; }

std::string Stream(const std::vector<label::Label>& labels, const label::Sheet& sheet, int dpi, int copies = 1,
                   const std::vector<int>& each = {})
{
    std::string bytes;
    label::ZplStream zpl(sheet, dpi, copies, [&](const char* data, std::size_t size) {
        bytes.append(data, size);
        return true;
    });
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_TRUE(zpl.add(labels[i], i < each.size() ? each[i] : 1));
    EXPECT_TRUE(zpl.finish());
    return bytes;
}

label::Sheet Roll()
{
    std::string error;
    return *label::SheetNamed("roll", error);
}

// Every value of a command in the stream, in order: ^PW812 -> 812.
std::vector<int> Values(const std::string& zpl, const char* command)
{
    std::vector<int> values;
    const QRegularExpression re(QString("\\^%1(\\d+)").arg(command));
    for (auto m = re.globalMatch(QString::fromStdString(zpl)); m.hasNext();)
        values.push_back(m.next().captured(1).toInt());
    return values;
}

// ZPL's hex compression worked by hand: G-Y count 1-19 of the next digit, g-z 20-400 in
// twenties, ',' a row's blank end, '!' its black end, ':' the row above again.
TEST(ZplGraphic, RowsAreCompressedAsTheFormatCountsThem)
{
    const auto bars = [](int width, int height, std::vector<label::Bar> at, int barHeight) {
        label::Label l;
        l.width = width, l.height = height, l.unitsPerInch = 203, l.rasterScale = 1, l.moduleWidth = 1;
        l.bars = std::move(at), l.barTop = 0, l.barHeight = barHeight;
        return l;
    };
    const struct {
        const char* what;
        label::Label label;
        std::string expected;
    } cases[] = {
        {"two bars, a row again, a blank row", bars(12, 3, {{0, 4}, {8, 2}}, 2), "^FO5,7^GFA,6,6,2,F0C,:,^FS\n"},
        {"forty blank digits then a black end", bars(200, 1, {{160, 40}}, 1), "^FO5,7^GFA,25,25,25,h0!^FS\n"},
        {"a run of 23 digits", bars(100, 1, {{0, 92}, {96, 4}}, 1), "^FO5,7^GFA,13,13,13,gIF0F,^FS\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(label::ZplGraphic(c.label, 5, 7), c.expected);
    }
}

class Zpl : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!zpltest::RendererPresent())
            GTEST_SKIP() << "no ZPL renderer (Node and zpl-renderer-js, installed by scripts/setup.sh and configure)";
    }
    // The stream's formats, each drawn at the size its ^PW and ^LL give.
    std::vector<QImage> render(const std::string& zpl, int dpi)
    {
        std::vector<QImage> pages;
        for (std::size_t from = 0; from < zpl.size();) {
            const std::size_t end = zpl.find("^XZ", from);
            if (end == std::string::npos)
                break;
            const std::string format = zpl.substr(from, end + 3 - from);
            from = end + 3;
            const std::vector<int> width = Values(format, "PW"), height = Values(format, "LL");
            EXPECT_EQ(width.size(), 1u);
            EXPECT_EQ(height.size(), 1u);
            if (width.size() != 1 || height.size() != 1)
                return {};
            std::string error;
            std::optional<std::vector<QImage>> drawn =
                zpltest::Render(format, width[0], height[0], dpi, folder.path().string(), &error);
            EXPECT_TRUE(drawn) << error;
            if (drawn)
                pages.insert(pages.end(), drawn->begin(), drawn->end());
        }
        return pages;
    }
    testsupport::TempFolder folder;
};

TEST_F(Zpl, EveryDotIsThePngPaintersAtThePrintersResolutionAndTheLabelReadsBack)
{
    struct Case {
        const char* what;
        label::Label source;
        int dpi;
        int rotation;
        Symbology symbology;
        std::string text;
    };
    const Case cases[] = {
        {"Code 128 with ZPL's own characters at 203 dpi", Code128Label("^XZ~JR_", 2), 203, 0, Symbology::Code128, "^XZ~JR_"},
        {"Code 39 at 300 dpi", Code39Label("ZPL 300", 2), 300, 0, Symbology::Code39, "ZPL 300"},
        {"Code 128 turned at 600 dpi", Code128Label("Turn 600", 1), 600, 90, Symbology::Code128, "Turn 600"},
        {"Code 128 upside down at 203 dpi", Code128Label("r180", 3), 203, 180, Symbology::Code128, "r180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label::PrintOptions options;
        options.dpi = c.dpi;
        options.rotation = c.rotation;
        const label::Label l = label::Printed(c.source, options);
        const std::string zpl = Stream({l}, Roll(), c.dpi);
        QImage png;
        ASSERT_TRUE(png.loadFromData(QByteArray::fromStdString(label::FileBytes(l, label::Format::Png)), "PNG"));
        EXPECT_EQ(Values(zpl, "PW"), std::vector<int>{png.width()});
        EXPECT_EQ(Values(zpl, "LL"), std::vector<int>{png.height()});
        const std::vector<QImage> pages = render(zpl, c.dpi);
        ASSERT_EQ(pages.size(), 1u);
        const QImage& page = pages[0];
        ASSERT_EQ(page.size(), png.size());
        long differ = 0, inked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const bool want = x < png.width() && y < png.height() && Ink(png.pixel(x, y));
                const bool got = Ink(page.pixel(x, y));
                differ += want != got;
                inked += want;
            }
        EXPECT_GT(inked, 0);
        EXPECT_EQ(differ, 0);
        // The reader takes the symbol upright.
        const QImage upright = page.transformed(QTransform().rotate(-c.rotation));
        EXPECT_EQ(ReadSymbol(surface::FromQImage(upright), c.symbology, 10), c.text);
    }
}

TEST_F(Zpl, ABatchIsAFormatALabelWithItsCopiesAndABigLabelStaysSmall)
{
    label::PrintOptions options;
    options.dpi = 203;
    std::vector<label::Label> labels;
    const char* texts[] = {"BATCH-1", "BATCH-22", "BATCH-333"};
    for (const char* t : texts)
        labels.push_back(label::Printed(Code128Label(t, 2), options));
    const std::string zpl = Stream(labels, Roll(), 203, 2, {1, 3, 1});
    EXPECT_EQ(Values(zpl, "PQ"), (std::vector<int>{2, 6, 2}));
    EXPECT_EQ(QString::fromStdString(zpl).count("^XA"), 3);
    EXPECT_EQ(QString::fromStdString(zpl).count("^XZ"), 3);
    const std::vector<QImage> pages = render(zpl, 203);
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ReadSymbol(surface::FromQImage(pages[i]), Symbology::Code128, 10), texts[i]);

    // A 4 x 6 inch shipping label's worth of bars: 50 000 bytes of dots, 100 000 hex digits.
    options.xdimMm = 0.5;
    options.heightMm = 140;
    const label::Label big = label::Printed(Code128Label("SHIP-4X6", 2), options);
    ASSERT_GT(long(big.width) * big.height / 8, 50000);
    const std::string large = Stream({big}, Roll(), 203);
    EXPECT_LT(large.size(), 4000u) << large.size();
    const std::vector<QImage> bigPage = render(large, 203);
    ASSERT_EQ(bigPage.size(), 1u);
    EXPECT_EQ(ReadSymbol(surface::FromQImage(bigPage[0]), Symbology::Code128, 10), "SHIP-4X6");
}

TEST_F(Zpl, ASheetOfLabelsAcrossIsAFormatAPageWithEachLabelInItsCell)
{
    std::string error;
    const label::Sheet twoUp = *label::SheetNamed("custom:page=104x30,label=50x30,grid=2x1,margin=1x0,pitch=52x30", error);
    label::PrintOptions options;
    options.dpi = 300;
    options.xdimMm = 0.25;
    std::vector<label::Label> labels;
    for (const char* t : {"L1", "L2", "L3"})
        labels.push_back(label::Printed(Code128Label(t, 1), options));
    const std::string zpl = Stream(labels, twoUp, 300);
    EXPECT_EQ(Values(zpl, "PW"), (std::vector<int>{1228, 1228}));
    EXPECT_EQ(Values(zpl, "LL"), (std::vector<int>{354, 354}));
    const std::vector<QImage> pages = render(zpl, 300);
    ASSERT_EQ(pages.size(), 2u);
    const auto cell = [&](const QImage& page, int column) {
        const int left = int(std::lround((1 + 52 * column) * 300 / 25.4)), width = int(std::lround(50 * 300 / 25.4));
        return surface::FromQImage(page.copy(left, 0, width, page.height()));
    };
    EXPECT_EQ(ReadSymbol(cell(pages[0], 0), Symbology::Code128, 10), "L1");
    EXPECT_EQ(ReadSymbol(cell(pages[0], 1), Symbology::Code128, 10), "L2");
    EXPECT_EQ(ReadSymbol(cell(pages[1], 0), Symbology::Code128, 10), "L3");
    EXPECT_EQ(ReadSymbol(cell(pages[1], 1), Symbology::Code128, 10), std::nullopt);
}

// A label document's scene: two symbols (one turned), a box and a rule on a 60 x 40 mm label.
label::Scene Document(int dpi)
{
    label::PrintOptions options;
    options.dpi = dpi;
    options.xdimMm = 0.34;
    const label::Label code128 = label::Printed(Code128Label("DOC-128", 2), options);
    options.rotation = 90;
    options.caption = false;
    const label::Label turned = label::Printed(Code128Label("T9", 2), options);
    label::Scene scene;
    scene.unitsPerInch = dpi;
    scene.width = int(std::lround(60 * dpi / 25.4));
    scene.height = int(std::lround(40 * dpi / 25.4));
    scene.items.resize(4);
    scene.items[0].content = label::SymbolItem{code128, 10, 10, "code128", "DOC-128"};
    scene.items[1].content = label::SymbolItem{turned, scene.width - turned.height - 10, 10, "code128", "T9"};
    scene.items[2].content = label::ShapeItem{{4, 4, scene.width - 8, scene.height - 8}, false, 3, surface::kBlack, {}};
    scene.items[3].content = label::LineItem{10, scene.height - 30, scene.width / 2, scene.height - 30, 4, surface::kBlack};
    for (int i = 0; i < 4; ++i)
        scene.items[std::size_t(i)].object = i;
    return scene;
}

TEST_F(Zpl, ADocumentsSceneIsItsPngDotsAndNativeKeepsItsShapesBesideThePrintersSymbols)
{
    const label::Scene scene = Document(300);
    const label::Item& first = scene.items[0];
    const auto& code128 = std::get<label::SymbolItem>(first.content);
    for (const bool native : {false, true}) {
        SCOPED_TRACE(native ? "native" : "graphic");
        std::string zpl;
        label::ZplStream stream(Roll(), 300, 1, [&](const char* data, std::size_t size) {
            zpl.append(data, size);
            return true;
        });
        ASSERT_TRUE(stream.add(scene, 1, native));
        ASSERT_TRUE(stream.finish());
        EXPECT_EQ(QString::fromStdString(zpl).count("^BC"), native ? 1 : 0); // the turned one stays a graphic
        const std::vector<QImage> pages = render(zpl, 300);
        ASSERT_EQ(pages.size(), 1u);
        const QImage& page = pages[0];
        ASSERT_EQ(page.size(), QSize(scene.width, scene.height));
        const surface::Image dots = label::Pixels(scene);
        long differ = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const surface::Color p = dots.pixel(x, y);
                const bool want = (299 * surface::RedOf(p) + 587 * surface::GreenOf(p) + 114 * surface::BlueOf(p)) / 1000 < 128;
                differ += want != Ink(page.pixel(x, y));
            }
        if (!native) {
            EXPECT_EQ(differ, 0);
        }
        // The box's line and the rule where they were put, in both forms.
        EXPECT_TRUE(Ink(page.pixel(5, scene.height / 2)));
        EXPECT_TRUE(Ink(page.pixel(scene.width / 4, scene.height - 30)));
        const QImage symbol = page.copy(code128.x, code128.y, code128.label.width, code128.label.height);
        EXPECT_EQ(ReadSymbol(surface::FromQImage(symbol), Symbology::Code128, 10), "DOC-128");
    }
}

} // namespace
