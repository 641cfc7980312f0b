#include "Labels.h"
#include "TempFolder.h"

#include "export/Print.h"
#include "export/Scene.h"
#include "export/Sheet.h"
#include "export/Stock.h"
#include "surface/QtBridge.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using labeltest::Code128Label;
using labeltest::Loaded;
using labeltest::RunProgram;
using labeltest::WriteFile;
using testsupport::ReadSymbol;
using testsupport::Symbology;

constexpr int kDpi = 300;
constexpr double kTolerance = 0.1; // mm

double Px(double mm) { return mm * kDpi / 25.4; }
double Mm(double px) { return px * 25.4 / kDpi; }

// A sheet as its maker publishes it: label size, count, margins and pitch, in millimetres.
struct Published {
    const char* name;
    double pageWidth, pageHeight;
    int columns, rows;
    double width, height, left, top, pitchX, pitchY;
};

constexpr double kIn = 25.4;
const Published kPublished[] = {
    {"a4-3x7-63.5x38.1", 210, 297, 3, 7, 63.5, 38.1, 7.25, 15.15, 66.0, 38.1},
    {"a4-3x8-63.5x33.9", 210, 297, 3, 8, 63.5, 33.9, 7.25, 12.9, 66.0, 33.9},
    {"a4-2x7-99.1x38.1", 210, 297, 2, 7, 99.1, 38.1, 4.65, 15.15, 101.6, 38.1},
    {"a4-4x10-48.5x25.4", 210, 297, 4, 10, 48.5, 25.4, 8.0, 21.5, 48.5, 25.4},
    {"a4-5x13-38.1x21.2", 210, 297, 5, 13, 38.1, 21.2, 4.75, 10.7, 40.6, 21.2},
    {"letter-3x10-2.625x1", 8.5 * kIn, 11 * kIn, 3, 10, 2.625 * kIn, 1 * kIn, 0.1875 * kIn, 0.5 * kIn, 2.75 * kIn,
     1 * kIn},
    {"letter-2x10-4x1", 8.5 * kIn, 11 * kIn, 2, 10, 4 * kIn, 1 * kIn, 0.15625 * kIn, 0.5 * kIn, 4.1875 * kIn,
     1 * kIn},
    {"letter-4x20-1.75x0.5", 8.5 * kIn, 11 * kIn, 4, 20, 1.75 * kIn, 0.5 * kIn, 0.28125 * kIn, 0.5 * kIn,
     2.0625 * kIn, 0.5 * kIn},
};

// A Code 128 label small enough for the smallest cells: no caption, bars 1/4 inch high, printed
// in dots as barcodegen prints it.
label::Label Compact(const std::string& text)
{
    code128::BarcodeRequest r = fixtures::WindowRequest(text, 1);
    r.Caption.clear();
    r.BarHeight = 24;
    return label::Printed(symbols::LabelOf(code128::LayoutBarcode128(r)), label::PrintOptions{});
}

label::Sheet SheetOf(const std::string& name)
{
    std::string error;
    const std::optional<label::Sheet> sheet = label::SheetNamed(name, error);
    EXPECT_TRUE(sheet) << error;
    return sheet.value_or(label::Sheet{});
}

// The PDF of `labels` on `sheet`, after `skip` empty cells; empty when finish() failed.
std::string SheetBytes(const label::Sheet& sheet, const std::vector<label::Label>& labels, long skip = 0,
                       bool outline = true)
{
    std::string bytes;
    label::SheetPdf pdf(sheet, outline, [&](const char* data, std::size_t size) {
        bytes.append(data, size);
        return true;
    });
    pdf.skip(skip);
    for (const label::Label& l : labels)
        EXPECT_TRUE(pdf.add(l));
    return pdf.finish() ? bytes : std::string();
}

// Page `page` (1 first) of the PDF at kDpi, in grey.
QImage Page(const std::string& pdf, int page)
{
    const QString p = QString::number(page), path = QString::fromStdString(pdf);
    const QString stem = path + "-page" + p;
    EXPECT_EQ(RunProgram("pdftoppm", {"-r", QString::number(kDpi), "-gray", "-png", "-f", p, "-l", p, "-singlefile",
                                      path, stem}),
              0);
    return Loaded(stem.toStdString() + ".png").convertToFormat(QImage::Format_Grayscale8);
}

int Grey(const QImage& image, int x, int y) { return image.constScanLine(y)[x]; }

// The middle of the ink of a thin line crossing the run of pixels from `from` to `to` (along x
// in row `at`, or along y in column `at`), in pixels; nothing when there is no ink.
std::optional<double> LineCentre(const QImage& image, bool alongX, int at, int from, int to)
{
    double weight = 0, sum = 0;
    for (int i = from; i <= to; ++i) {
        const int ink = 255 - (alongX ? Grey(image, i, at) : Grey(image, at, i));
        weight += ink;
        sum += ink * (i + 0.5);
    }
    if (weight < 100)
        return std::nullopt;
    return sum / weight;
}

// The box of pixels darker than mid grey inside [x0, x1) x [y0, y1); empty when none.
QRect DarkBox(const QImage& image, int x0, int y0, int x1, int y1)
{
    QRect box;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Grey(image, x, y) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(SheetPdf, EveryLabelReadsBackFromItsPublishedCellWithSkipAndPageBreak)
{
    testsupport::TempFolder folder;
    for (const Published& p : kPublished) {
        SCOPED_TRACE(p.name);
        const label::Sheet sheet = SheetOf(p.name);
        const int perPage = p.columns * p.rows;
        // Two cells used already, then a sheet and three labels more: the last ones on page 2.
        const int skip = 2, count = perPage + 1;
        std::vector<std::string> texts;
        std::vector<label::Label> labels;
        for (int i = 0; i < count; ++i) {
            texts.push_back("S" + std::to_string(i));
            labels.push_back(Compact(texts.back()));
        }
        const std::string path = folder.file("sheet.pdf");
        WriteFile(path, SheetBytes(sheet, labels, skip));
        const QImage pages[] = {Page(path, 1), Page(path, 2)};
        for (const QImage& page : pages) {
            EXPECT_NEAR(Mm(page.width()), p.pageWidth, 0.5);
            EXPECT_NEAR(Mm(page.height()), p.pageHeight, 0.5);
        }
        for (int position = 0; position < 2 * perPage; ++position) {
            SCOPED_TRACE(position);
            const QImage& page = pages[position / perPage];
            const int within = position % perPage;
            const double left = p.left + (within % p.columns) * p.pitchX;
            const double top = p.top + (within / p.columns) * p.pitchY;
            // The outline's grey line sits on the cell's published edges.
            const int middleX = int(Px(left + p.width / 2)), middleY = int(Px(top + p.height / 2));
            const std::optional<double> leftEdge = LineCentre(page, true, middleY, int(Px(left - 1)), int(Px(left + 1)));
            const std::optional<double> topEdge = LineCentre(page, false, middleX, int(Px(top - 1)), int(Px(top + 1)));
            ASSERT_TRUE(leftEdge && topEdge);
            EXPECT_NEAR(Mm(*leftEdge), left, kTolerance);
            EXPECT_NEAR(Mm(*topEdge), top, kTolerance);

            // Inside the outline: the label's ink alone.
            const int x0 = int(Px(left + 0.5)), y0 = int(Px(top + 0.5));
            const int x1 = int(Px(left + p.width - 0.5)), y1 = int(Px(top + p.height - 0.5));
            const QRect ink = DarkBox(page, x0, y0, x1, y1);
            const int index = position - skip;
            if (index < 0 || index >= count) {
                EXPECT_TRUE(ink.isEmpty());
                continue;
            }
            const label::Label& l = labels[std::size_t(index)];
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_GT(ink.left(), x0);
            EXPECT_GT(ink.top(), y0);
            EXPECT_LT(ink.right(), x1 - 1);
            EXPECT_LT(ink.bottom(), y1 - 1);
            // The bars where a label centred in the cell has them.
            const double labelLeft = left + (p.width - label::WidthMm(l)) / 2;
            const double labelTop = top + (p.height - label::HeightMm(l)) / 2;
            const double unit = 25.4 / l.unitsPerInch;
            EXPECT_NEAR(Mm(ink.left()), labelLeft + l.bars.front().x * unit, kTolerance);
            const int barRow = int(Px(labelTop + (l.barTop + l.barHeight / 2.0) * unit));
            const std::optional<double> firstBar =
                LineCentre(page, true, barRow, ink.left() - 2, int(Px(labelLeft + (l.bars.front().x + l.bars.front().width) * unit)));
            ASSERT_TRUE(firstBar);
            EXPECT_NEAR(Mm(*firstBar), labelLeft + (l.bars.front().x + l.bars.front().width / 2.0) * unit, kTolerance);
            const surface::Image cell = surface::FromQImage(page.copy(x0, y0, x1 - x0, y1 - y0));
            EXPECT_EQ(ReadSymbol(cell, Symbology::Code128, 0), texts[std::size_t(index)]);
        }
    }
}

// Products of the system's label stock, their geometry as the template files publish it.
TEST(SheetPdf, StockProductsPutEveryLabelInsideItsPublishedShape)
{
    if (!label::Stock::System().installed())
        GTEST_SKIP() << "no label stock database here (Debian's glabels-data)";
    constexpr double pt = 25.4 / 72, in = 25.4;
    const struct {
        const char* product;
        label::LabelShape shape;
        double width, height, hole; // a disc's hole radius
        int columns, rows;
        double left, top, pitchX, pitchY;
    } products[] = {
        {"avery l7160", label::LabelShape::Rectangle, 181.4 * pt, 108 * pt, 0, 3, 7, 21.2 * pt, 43.9 * pt, 187.2 * pt,
         108 * pt},
        {"Avery 3274.3", label::LabelShape::Round, 2.5 * in, 2.5 * in, 0, 3, 3, 0.3125 * in, 1.25 * in, 2.6875 * in,
         3 * in},
        {"AVERY L6015", label::LabelShape::Disc, 2 * 165.827 * pt, 2 * 165.827 * pt, 58.1102 * pt, 1, 2, 131.811 * pt,
         60.6614 * pt, 349.795 * pt, 392.4 * pt},
    };
    testsupport::TempFolder folder;
    for (const auto& p : products) {
        SCOPED_TRACE(p.product);
        const label::Sheet sheet = SheetOf(p.product);
        ASSERT_EQ(sheet.shape, p.shape);
        std::vector<label::Label> labels;
        for (int i = 0; i < p.columns * p.rows; ++i)
            labels.push_back(Compact("S" + std::to_string(i)));
        const std::string path = folder.file("stock.pdf");
        WriteFile(path, SheetBytes(sheet, labels));
        const QImage page = Page(path, 1);
        for (int i = 0; i < p.columns * p.rows; ++i) {
            SCOPED_TRACE(i);
            const double left = p.left + (i % p.columns) * p.pitchX, top = p.top + (i / p.columns) * p.pitchY;
            const double centreX = left + p.width / 2, centreY = top + p.height / 2;
            // The outline touches the published box at its left and top, through the middle.
            const std::optional<double> leftEdge =
                LineCentre(page, true, int(Px(centreY)), int(Px(left - 1)), int(Px(left + 1)));
            const std::optional<double> topEdge =
                LineCentre(page, false, int(Px(centreX)), int(Px(top - 1)), int(Px(top + 1)));
            ASSERT_TRUE(leftEdge && topEdge);
            EXPECT_NEAR(Mm(*leftEdge), left, kTolerance);
            EXPECT_NEAR(Mm(*topEdge), top, kTolerance);
            if (p.shape != label::LabelShape::Rectangle) {
                // A circle, not its box: nothing in the box's corner, the line where the circle is.
                EXPECT_TRUE(DarkBox(page, int(Px(left)), int(Px(top)), int(Px(left + 5)), int(Px(top + 5))).isEmpty());
                const double d = p.width / 2 / std::sqrt(2.0);
                const std::optional<double> diagonal = LineCentre(page, true, int(Px(centreY - d)),
                                                                  int(Px(centreX - d - 1)), int(Px(centreX - d + 1)));
                ASSERT_TRUE(diagonal);
                EXPECT_NEAR(Mm(*diagonal), centreX - d, 2 * kTolerance);
            }
            if (p.hole > 0) {
                const std::optional<double> hole = LineCentre(page, true, int(Px(centreY)), int(Px(centreX - p.hole - 1)),
                                                              int(Px(centreX - p.hole + 1)));
                ASSERT_TRUE(hole);
                EXPECT_NEAR(Mm(*hole), centreX - p.hole, kTolerance);
            }
            // The label: centred across, every corner of its ink inside the shape, clear of a hole.
            const QRect ink = DarkBox(page, int(Px(left)), int(Px(top)), int(Px(left + p.width)), int(Px(top + p.height)));
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_NEAR(Mm((ink.left() + ink.right() + 1) / 2.0), centreX, kTolerance);
            for (const QPoint corner : {ink.topLeft(), ink.topRight(), ink.bottomLeft(), ink.bottomRight()}) {
                const double dx = Mm(corner.x()) - centreX, dy = Mm(corner.y()) - centreY;
                if (p.shape != label::LabelShape::Rectangle) {
                    EXPECT_LT(std::hypot(dx, dy), p.width / 2);
                }
                if (p.hole > 0) {
                    EXPECT_GT(dy, p.hole);
                }
            }
            const surface::Image cell = surface::FromQImage(page.copy(ink));
            EXPECT_EQ(ReadSymbol(cell, Symbology::Code128, 30), "S" + std::to_string(i));
        }
    }
}

TEST(SheetPdf, CaptionsAreTextInInputOrderInEmbeddedFontsAndTheBytesRepeat)
{
    testsupport::TempFolder folder;
    std::vector<label::Label> labels;
    std::string expected;
    for (const char* text : {"Zeta 9", "Alpha 1", "Mid 5", "Beta 2", "Last 0"}) {
        labels.push_back(Code128Label(text, 2));
        expected += std::string(text) + "\n";
    }
    // Two a page, so the order crosses a page break.
    const label::Sheet sheet = SheetOf("custom:page=a4,label=100x40,grid=1x2");
    const std::string first = SheetBytes(sheet, labels, 0, false);
    const std::string path = folder.file("captions.pdf");
    WriteFile(path, first);
    QByteArray text;
    ASSERT_EQ(RunProgram("pdftotext", {"-raw", QString::fromStdString(path), "-"}, &text), 0);
    EXPECT_EQ(text.replace('\f', "").toStdString(), expected);

    QByteArray fonts;
    ASSERT_EQ(RunProgram("pdffonts", {QString::fromStdString(path)}, &fonts), 0);
    const QStringList rows = QString::fromUtf8(fonts).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty());
    for (const QString& row : rows)
        EXPECT_TRUE(row.contains(QRegularExpression(R"(\s+yes\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$)"))) << row.toStdString();

    QByteArray info;
    ASSERT_EQ(RunProgram("pdfinfo", {QString::fromStdString(path)}, &info), 0);
    EXPECT_TRUE(info.contains("Pages:           3")) << info.toStdString();

    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(SheetBytes(sheet, labels, 0, false), first);
    EXPECT_EQ(first.find("/CreationDate"), std::string::npos);
}

TEST(SheetPdf, LabelLargerThanItsCellIsRefusedAndTakesNoCell)
{
    const label::Sheet sheet = SheetOf("custom:page=a4,label=30x15,grid=5x10,margin=10x10,pitch=40x20");
    const label::Label small = Compact("A1"), wide = Compact("WIDER THAN THE CELL"), tall = Code128Label("A1", 1);
    EXPECT_TRUE(label::Fits(small, sheet));
    EXPECT_GT(label::WidthMm(wide), 30);
    EXPECT_LT(label::HeightMm(wide), 15);
    EXPECT_FALSE(label::Fits(wide, sheet));
    EXPECT_LT(label::WidthMm(tall), 30);
    EXPECT_GT(label::HeightMm(tall), 15);
    EXPECT_FALSE(label::Fits(tall, sheet));

    testsupport::TempFolder folder;
    std::string bytes;
    label::SheetPdf pdf(sheet, false, [&](const char* data, std::size_t size) {
        bytes.append(data, size);
        return true;
    });
    EXPECT_FALSE(pdf.add(wide));
    EXPECT_TRUE(pdf.add(small));
    EXPECT_FALSE(pdf.add(tall));
    EXPECT_TRUE(pdf.add(Compact("B2")));
    EXPECT_EQ(pdf.placed(), 2);
    ASSERT_TRUE(pdf.finish());
    const std::string path = folder.file("refused.pdf");
    WriteFile(path, bytes);
    const QImage page = Page(path, 1);
    // The second label placed is in the second cell.
    const surface::Image second = surface::FromQImage(page.copy(int(Px(10 + 40)), int(Px(10)), int(Px(30)), int(Px(15))));
    EXPECT_EQ(ReadSymbol(second, Symbology::Code128, 0), "B2");
}

// A document's label cut with rounded corners goes into cells with corners as round, or rounder
// ones of its size; its square corners do not. Avery L7160's cells are 63.994 x 38.1 mm, their
// corners rounded 1.764 mm: the shelf label of 63.5 x 38.1 mm, rounded 1.5 mm, goes in.
TEST(SheetFits, ALabelsOwnRoundedCornersCountAgainstTheCellsShape)
{
    label::Sheet rounded;
    rounded.pageWidth = 210;
    rounded.pageHeight = 297;
    rounded.cellWidth = rounded.pitchX = 63.994;
    rounded.cellHeight = rounded.pitchY = 38.1;
    rounded.radius = 1.764;
    label::Sheet round = rounded;
    round.shape = label::LabelShape::Round;
    round.cellWidth = round.cellHeight = round.pitchX = round.pitchY = 40;
    const struct {
        const label::Sheet& sheet;
        double width, height, radius;
        bool fits;
    } rows[] = {
        {rounded, 63.5, 38.1, 1.5, true},   {rounded, 63.5, 38.1, 1.764, true}, {rounded, 63.5, 38.1, 0, false},
        {rounded, 63.994, 38.1, 1.0, false}, {rounded, 63.994, 38.1, 1.764, true}, {rounded, 60, 34, 0, true},
        {rounded, 64.5, 38.1, 5, false},    {round, 40, 40, 20, true},          {round, 40, 40, 0, false},
        {round, 28, 28, 0, true},           {round, 40, 30, 15, true},           {round, 40, 30, 5, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.width << " x " << r.height << " rounded " << r.radius);
        EXPECT_EQ(label::Fits(r.width, r.height, r.sheet, r.radius), r.fits);
    }

    // What a refused scene is told: its corners, not a size it does not have.
    label::Scene square;
    square.unitsPerInch = 300;
    square.width = int(std::lround(63.5 / 25.4 * 300));
    square.height = int(std::lround(38.1 / 25.4 * 300));
    ASSERT_TRUE(label::WhyNotInCell(square, rounded));
    EXPECT_EQ(*label::WhyNotInCell(square, rounded),
              "the label's corners (63.5 x 38.1 mm, rounded 0.00 mm) stand outside the sheet's 64.0 x 38.1 mm labels, "
              "rounded 1.764 mm");
    label::Scene cut = square;
    cut.radius = int(std::lround(1.5 / 25.4 * 300));
    EXPECT_FALSE(label::WhyNotInCell(cut, rounded));
}

TEST(SheetPdf, RollPagesAreEachLabelsSize)
{
    testsupport::TempFolder folder;
    const std::vector<label::Label> labels = {Code128Label("R1", 1), Code128Label("ROLL-22", 2),
                                              Code128Label("r333333", 3)};
    const std::string path = folder.file("roll.pdf");
    WriteFile(path, SheetBytes(SheetOf("roll"), labels));
    QByteArray info;
    ASSERT_EQ(RunProgram("pdfinfo", {"-f", "1", "-l", "3", QString::fromStdString(path)}, &info), 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const label::Label& l = labels[std::size_t(i)];
        // Labels are sized in steps of 4 window pixels, 3 points.
        const QString size = QString("Page    %1 size:  %2 x %3 pts").arg(i + 1).arg(l.width * 3 / 4).arg(l.height * 3 / 4);
        EXPECT_TRUE(QString::fromUtf8(info).contains(size)) << size.toStdString() << "\n" << info.toStdString();
        const QImage page = Page(path, i + 1);
        EXPECT_EQ(ReadSymbol(surface::FromQImage(page), Symbology::Code128, 0), l.caption->text);
    }
}

TEST(SheetPdf, FailedWriteOrNoLabelGivesNoFile)
{
    const label::Sheet sheet = SheetOf("a4-3x7-63.5x38.1");
    int writes = 0;
    label::SheetPdf failing(sheet, false, [&](const char*, std::size_t) {
        ++writes;
        return false;
    });
    EXPECT_TRUE(failing.add(Code128Label("A", 1)));
    EXPECT_FALSE(failing.finish());
    EXPECT_EQ(writes, 1); // nothing more is offered once a write failed

    label::SheetPdf empty(sheet, true, [](const char*, std::size_t) { return true; });
    empty.skip(3);
    EXPECT_FALSE(empty.finish());
}

TEST(SheetNamed, CustomGridsAndTheirRefusals)
{
    struct Good {
        const char* sheet;
        label::Sheet expected; // name aside
    };
    const Good good[] = {
        // Centred without margins; cells touching without pitch.
        {"custom:page=100x50,label=40x20,grid=2x2", {"", 100, 50, 10, 5, 40, 20, 40, 20, 2, 2, false}},
        {"custom:page=a4,label=63.5x38.1,grid=3x7,margin=7.25x15.15,pitch=66x38.1",
         {"", 210, 297, 7.25, 15.15, 63.5, 38.1, 66, 38.1, 3, 7, false}},
        {"custom:page=4x6in,label=2x1in,grid=2x6,margin=0x0",
         {"", 101.6, 152.4, 0, 0, 50.8, 25.4, 50.8, 25.4, 2, 6, false}},
        {"custom:grid=1x1,label=62x29mm,page=letter", {"", 215.9, 279.4, 76.95, 125.2, 62, 29, 62, 29, 1, 1, false}},
        // The largest page a PDF holds: 200 inches.
        {"custom:page=200x10in,label=1x1in,grid=1x1,margin=0x0",
         {"", 5080, 254, 0, 0, 25.4, 25.4, 25.4, 25.4, 1, 1, false}},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.sheet);
        std::string error;
        const std::optional<label::Sheet> s = label::SheetNamed(g.sheet, error);
        ASSERT_TRUE(s) << error;
        label::Sheet expected = g.expected;
        expected.name = g.sheet;
        for (const auto& [got, want] : {std::pair{s->pageWidth, expected.pageWidth}, {s->pageHeight, expected.pageHeight},
                                        {s->left, expected.left}, {s->top, expected.top},
                                        {s->cellWidth, expected.cellWidth}, {s->cellHeight, expected.cellHeight},
                                        {s->pitchX, expected.pitchX}, {s->pitchY, expected.pitchY}})
            EXPECT_NEAR(got, want, 1e-9);
        EXPECT_EQ(s->columns, expected.columns);
        EXPECT_EQ(s->rows, expected.rows);
    }

    const std::pair<const char*, const char*> bad[] = {
        {"a4-3x7", "unknown sheet 'a4-3x7'"},
        {"custom:page=a4,label=63.5x38.1", "needs page=WxH, label=WxH and grid=CxR"},
        {"custom:page=a4,label=63.5x38.1,grid=4x7", "do not fit on the page"},
        {"custom:page=a4,label=63.5x38.1,grid=3x7,pitch=60x38.1", "labels overlap"},
        {"custom:page=a4,label=63.5x38.1,grid=3x7,margin=150x0", "do not fit on the page"},
        {"custom:page=a4,label=0x38.1,grid=3x7", "invalid 'label=0x38.1'"},
        {"custom:page=a4,label=63.5x38.1,grid=2.5x7", "invalid 'grid=2.5x7'"},
        {"custom:page=a4,label=nanxinf,grid=3x7", "invalid 'label=nanxinf'"},
        {"custom:page=a4,label=63.5x38.1,grid=3x7,gap=2x2", "unknown part 'gap=2x2'"},
        // Past what a PDF page holds, a reader gets a page of nothing or of garbage numbers.
        {"custom:page=1e10x1e10,label=50x30,grid=1x1",
         "a page of 1e+10 x 1e+10 mm is outside what a PDF holds (each side 1.058 to 5080 mm, 200 inches)"},
        {"custom:page=201x10in,label=1x1in,grid=1x1", "a page of 5105.4 x 254 mm is outside what a PDF holds"},
        {"custom:page=1x1,label=0.5x0.5,grid=1x1", "a page of 1 x 1 mm is outside what a PDF holds"},
        // A page is drawn whole: a million labels on one would take gigabytes.
        {"custom:page=5000x5000,label=5x5,grid=1000x1000",
         "grid=1000x1000 is 1000000 labels a page, more than the 10000 a page may hold"},
    };
    for (const auto& [sheet, message] : bad) {
        SCOPED_TRACE(sheet);
        std::string error;
        EXPECT_FALSE(label::SheetNamed(sheet, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(SheetList, NamesEverySheetWithItsGeometry)
{
    const std::string list = label::SheetList();
    for (const Published& p : kPublished) {
        SCOPED_TRACE(p.name);
        const std::size_t at = list.find(std::string(p.name) + "  " + std::to_string(p.columns * p.rows) + " labels");
        EXPECT_NE(at, std::string::npos) << list;
    }
    EXPECT_NE(list.find("roll  one label a page"), std::string::npos);
}

} // namespace
