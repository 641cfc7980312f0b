#include "TempFolder.h"

#include "export/Stock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

constexpr double kPt = 25.4 / 72;

// A template folder of one product of each shape, as the format describes them: lengths in
// several units (a bare number is points), a page by its paper size's name, one of its own size,
// a product that is the same as another, a disc on two grids.
const char* const kTemplates = R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Test" part="R-1" size="A4" _description="Rounded rectangles">
    <Meta category="label"/>
    <Meta category="rectangle-label"/>
    <Label-rectangle id="0" width="1in" height="36" round="2mm" x_waste="0" y_waste="0">
      <Markup-margin size="1mm"/>
      <Layout nx="2" ny="3" x0="10mm" y0="1cm" dx="30mm" dy="15mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="R-2" equiv="R-1"/>
  <Template brand="Test" part="Round 40" size="US-Letter" _description="Small round stickers">
    <Label-round id="0" radius="20mm"><Layout nx="4" ny="5" x0="10mm" y0="10mm" dx="50mm" dy="50mm"/></Label-round>
  </Template>
  <Template brand="Test" part="OVAL" size="Other" width="100mm" height="60mm" _description="Ovals">
    <Label-ellipse id="0" width="80mm" height="40mm"><Layout nx="1" ny="1" x0="10mm" y0="10mm"/></Label-ellipse>
  </Template>
  <Template brand="Test" part="CD" size="A5" _description="Disc labels">
    <Meta category="media"/>
    <Label-cd id="0" radius="58.5mm" hole="20.5mm">
      <Layout nx="1" ny="1" x0="15mm" y0="5mm"/>
      <Layout nx="1" ny="1" x0="15mm" y0="90mm"/>
    </Label-cd>
  </Template>
  <Template brand="Test" part="BAD" size="A4" _description="A typing error">
    <Label-rectangle id="0" width="1inch" height="20mm"><Layout nx="1" ny="1"/></Label-rectangle>
  </Template>
  <Template brand="Test" part="LOST" equiv="NONE"/>
</Glabels-templates>
)";

const char* const kPapers = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A5" _name="A5" pwg_size="iso_a5" width="148mm" height="210mm"/>
</Glabels-paper-sizes>
)";

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class StockFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        Write(folder.file("test-templates.xml"), kTemplates);
        Write(folder.file("paper-sizes.xml"), kPapers);
        // Cut off in the middle of a product: the products before it still count.
        Write(folder.file("broken-templates.xml"),
              "<?xml version=\"1.0\"?>\n<Glabels-templates>\n  <Template brand=\"Cut\" part=\"C1\" size=\"A4\">\n"
              "    <Label-round id=\"0\" radius=\"10mm\"><Layout nx=\"1\" ny=\"1\"/></Label-round>\n  </Template>\n"
              "  <Template brand=\"Cut\" part=\"C2\" size=\"A4\">\n    <Label-round id=\"0\" radi");
        stock = label::Stock::Load({folder.path().string(), folder.file("no-such-folder")});
    }

    // The product is not in the stock, and the reason it was left out says `why`.
    void expectLeftOut(const char* product, const char* why)
    {
        SCOPED_TRACE(product);
        EXPECT_FALSE(stock.find(product));
        const std::string* told = stock.whyLeftOut(product);
        ASSERT_TRUE(told);
        EXPECT_NE(told->find(why), std::string::npos) << *told;
    }

    const label::Sheet& sheet(const std::string& name)
    {
        const label::Product* p = stock.find(name);
        EXPECT_TRUE(p) << name;
        static const label::Sheet none;
        return p ? p->sheet : none;
    }

    testsupport::TempFolder folder;
    label::Stock stock;
};

TEST_F(StockFolder, EveryShapeAndGridAsTheFileDescribesIt)
{
    ASSERT_TRUE(stock.installed());
    const label::Sheet& r1 = sheet("test r-1");
    EXPECT_EQ(r1.name, "Test R-1");
    EXPECT_EQ(r1.shape, label::LabelShape::Rectangle);
    EXPECT_EQ(r1.paper, "A4");
    EXPECT_DOUBLE_EQ(r1.pageWidth, 210);
    EXPECT_NEAR(r1.cellWidth, 25.4, 1e-9);
    EXPECT_NEAR(r1.cellHeight, 36 * kPt, 1e-9);
    EXPECT_NEAR(r1.radius, 2, 1e-9);
    EXPECT_EQ(r1.perPage(), 6);
    const label::CellPlace last = label::PlaceOf(r1, 5);
    EXPECT_NEAR(last.x, 40, 1e-9);
    EXPECT_NEAR(last.y, 40, 1e-9);

    // The same as R-1, named and found as itself, its description taken from R-1.
    const label::Product* r2 = stock.find("  TEST   r-2 ");
    ASSERT_TRUE(r2);
    EXPECT_EQ(r2->sheet.name, "Test R-2");
    EXPECT_EQ(r2->description, "Rounded rectangles");
    label::Sheet same = r2->sheet;
    same.name = r1.name;
    EXPECT_EQ(same, r1);

    // A part alone when no other maker has it.
    const label::Sheet& round = sheet("round 40");
    EXPECT_EQ(round.shape, label::LabelShape::Round);
    EXPECT_NEAR(round.cellWidth, 40, 1e-9);
    EXPECT_NEAR(round.pageHeight, 279.4, 1e-9);

    const label::Sheet& oval = sheet("Test OVAL");
    EXPECT_EQ(oval.shape, label::LabelShape::Ellipse);
    EXPECT_NEAR(oval.pageWidth, 100, 1e-9);
    EXPECT_NEAR(oval.pageHeight, 60, 1e-9);
    EXPECT_EQ(oval.paper, "");

    const label::Sheet& cd = sheet("Test CD");
    EXPECT_EQ(cd.shape, label::LabelShape::Disc);
    EXPECT_NEAR(cd.pageWidth, 148, 1e-9); // A5 from the folder's paper sizes
    EXPECT_NEAR(cd.radius, 58.5, 1e-9);
    EXPECT_NEAR(cd.hole, 20.5, 1e-9);
    EXPECT_NEAR(cd.cellWidth, 117, 1e-9);
    EXPECT_EQ(cd.perPage(), 2);
    const label::CellPlace second = label::PlaceOf(cd, 3); // the second grid's disc on page 2
    EXPECT_EQ(second.page, 1);
    EXPECT_NEAR(second.x, 15, 1e-9);
    EXPECT_NEAR(second.y, 90, 1e-9);

    EXPECT_TRUE(stock.find("Cut C1")) << "a product before a file's fault still counts";
}

TEST_F(StockFolder, FaultsNameTheirFileAndLineAndLeaveOnlyTheirProductOut)
{
    ASSERT_EQ(stock.problems().size(), 1u);
    EXPECT_NE(stock.problems()[0].find(folder.file("broken-templates.xml") + ":"), std::string::npos)
        << stock.problems()[0];
    EXPECT_FALSE(stock.find("Cut C2"));

    const struct {
        const char* product;
        const char* why;
    } leftOut[] = {{"Test BAD", "test-templates.xml:26: width '1inch' is not a length"},
                   {"test lost", "test-templates.xml:28: the same as NONE, which no file describes"}};
    for (const auto& l : leftOut)
        expectLeftOut(l.product, l.why);
}

// Glabels' own database has them: Herma 10801 is the same as 4608, which is the same as 4102.
TEST_F(StockFolder, APartTheSameAsOneThatIsTheSameAsAThirdIsTheThirds)
{
    Write(folder.file("chain-templates.xml"), R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Test" part="R-3" equiv="R-2"/>
  <Template brand="Test" part="LOOP-A" equiv="LOOP-B"/>
  <Template brand="Test" part="LOOP-B" equiv="LOOP-A"/>
  <Template brand="Test" part="GONE" equiv="LOST"/>
</Glabels-templates>
)");
    stock = label::Stock::Load({folder.path().string()});
    const label::Product* r1 = stock.find("Test R-1");
    const label::Product* r3 = stock.find("Test R-3");
    ASSERT_TRUE(r1 && r3);
    EXPECT_EQ(r3->description, "Rounded rectangles");
    EXPECT_EQ(r3->categories, r1->categories);
    label::Sheet same = r3->sheet;
    EXPECT_EQ(same.name, "Test R-3");
    same.name = r1->sheet.name;
    EXPECT_EQ(same, r1->sheet);

    const struct {
        const char* product;
        const char* why;
    } leftOut[] = {
        {"Test LOOP-A", "chain-templates.xml:4: the same as LOOP-B, and so on round a loop of parts each the same as another"},
        {"Test GONE", "chain-templates.xml:6: the same as LOST, the same as NONE, which no file describes"},
    };
    for (const auto& l : leftOut)
        expectLeftOut(l.product, l.why);
}

TEST_F(StockFolder, AFileThatCannotBeOpenedIsNamed)
{
    const std::string locked = folder.file("locked-templates.xml");
    Write(locked, kTemplates);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    if (std::ifstream(locked).good())
        GTEST_SKIP() << "running as root: every file can be read";
    const label::Stock again = label::Stock::Load({folder.path().string()});
    ASSERT_EQ(again.problems().size(), 2u);
    EXPECT_NE(again.problems()[1].find(locked + ": "), std::string::npos) << again.problems()[1];
}

TEST_F(StockFolder, SearchNeedsEveryWordInMakerPartDescriptionPaperOrCategory)
{
    const auto names = [&](const std::vector<std::string>& words) {
        std::vector<std::string> found;
        for (const label::Product* p : stock.search(words))
            found.push_back(p->sheet.name);
        return found;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names({"ROUND"}), (Names{"Test R-1", "Test R-2", "Test Round 40"}));
    EXPECT_EQ(names({"round", "stickers"}), (Names{"Test Round 40"}));
    EXPECT_EQ(names({"a4", "rectangle-label"}), (Names{"Test R-1", "Test R-2"}));
    EXPECT_EQ(names({"media"}), (Names{"Test CD"}));
    EXPECT_EQ(names({"test", "nothing"}), Names{});
    EXPECT_EQ(names({}).size(), 6u);
}

TEST(LabelShapes, ALabelFitsOnlyInsideItsCellsShape)
{
    label::Sheet rounded;
    rounded.cellWidth = 25.4, rounded.cellHeight = 12.7, rounded.radius = 2;
    label::Sheet circle;
    circle.shape = label::LabelShape::Round, circle.cellWidth = circle.cellHeight = 40;
    label::Sheet ellipse;
    ellipse.shape = label::LabelShape::Ellipse, ellipse.cellWidth = 80, ellipse.cellHeight = 40;
    label::Sheet disc;
    disc.shape = label::LabelShape::Disc, disc.cellWidth = disc.cellHeight = 117, disc.radius = 58.5, disc.hole = 20.5;
    const struct {
        const label::Sheet& sheet;
        double width, height;
        bool fits;
    } cases[] = {
        {rounded, 25.4, 12.7, false}, // its corners cut off
        {rounded, 25.4, 8.7, true},   // clear of the rounding
        {rounded, 21.4, 12.7, true},
        {circle, 28, 28, true},       // a diagonal of 39.6 mm
        {circle, 30, 30, false},      // 42.4 mm: its corners outside the circle, inside the cell
        {circle, 39, 5, true},
        {ellipse, 56, 28, true},      // (28/40)^2 + (14/20)^2 = 0.98
        {ellipse, 60, 28, false},
        {disc, 30, 15, true},
        {disc, 60, 38, false},        // from the hole down, 58.5 mm wide at its foot
        {disc, 117, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(label::Fits(c.width, c.height, c.sheet), c.fits);
    }
    // On a disc the label sits across the middle, in the ring under the hole.
    const label::CellOffset below = label::OffsetInCell(30, 15, disc);
    EXPECT_NEAR(below.x, (117 - 30) / 2.0, 1e-9);
    EXPECT_GT(below.y, 58.5 + 20.5);
    const double foot = below.y + 15 - 58.5, side = 15;
    EXPECT_LT(std::hypot(foot, side), 58.5);
}

} // namespace
