#include "Rendering.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

using namespace document;

// A row for each example document, as its CSV would give it.
Row RowFor(const std::string& example)
{
    Row row;
    if (example == "shelf") {
        row.names = {"name", "price", "ean", "unit"};
        row.values = {"Organic oat drink, barista edition", "1.99", "400638133393", "£1.99 per litre"};
    } else if (example == "logistics") {
        row.names = {"ship_name", "ship_street", "ship_city", "product", "gtin", "best_before", "date_text",
                     "batch", "count", "sscc"};
        row.values = {"Corner Shop Ltd", "12 High Street", "Cambridge CB2 1TN", "Oat drink 12 x 1 l",
                      "09501101530003", "251231", "31.12.25", "B-7", "12", "35012345000000001"};
    } else {
        row.names = {"name"};
        row.values = {"Laptop, ThinkPad X1 (IT)"};
        row.number = 42;
    }
    row.now = {2025, 3, 9};
    return row;
}

Document Example(const std::string& name)
{
    std::string error;
    std::optional<Document> d = LoadDocument(std::string(BCG_EXAMPLES_DIR) + "/" + name + ".bclabel", error);
    if (!d)
        ADD_FAILURE() << error;
    return d.value_or(Document{});
}

// A symbol's data as a reader reports it: GS1 element strings run together, the brackets of
// their written form and the separators between them left out.
std::string Plain(const std::string& data, bool gs1)
{
    std::string out;
    for (const char c : data)
        if (!gs1 || (c != '(' && c != ')' && c != '\x1d'))
            out += c;
    return out;
}

// The first dark pixel from the left and from the top inside a rectangle: where ink starts.
std::pair<int, int> InkStart(const QImage& image, int left, int top, int right, int bottom)
{
    int x0 = right, y0 = bottom;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = std::max(0, left); x < std::min(right, image.width()); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
            }
    return {x0, y0};
}

// Where a symbol's first bar or module starts in its printed label.
std::pair<int, int> FirstInk(const label::Label& label)
{
    if (!label.bars.empty())
        return {label.bars.front().x, label.barTop};
    int x = label.width, y = label.height;
    for (const label::Box& b : label.boxes) {
        x = std::min(x, b.x);
        y = std::min(y, b.y);
    }
    return {x, y};
}

struct Case {
    std::string example;
    int dpi;
};

class Examples : public testing::TestWithParam<Case> {};

TEST_P(Examples, EveryObjectIsWhereItWasPutInPngAndPdf)
{
    const Case c = GetParam();
    const Document document = Example(c.example);
    RenderOptions options;
    options.dpi = c.dpi;
    const Built built = BuildScene(document, RowFor(c.example), options);
    ASSERT_TRUE(built.ok()) << *built.error();
    // An example is a label a trading partner takes: no print warning at any resolution.
    for (const std::string& warning : built.warnings())
        ADD_FAILURE() << warning;
    ASSERT_EQ(built.scene.items.size(), document.objects.size());
    const int tolerance = std::max(1, int(std::lround(0.1 / 25.4 * c.dpi))); // 0.1 mm in dots
    const double dot = 72.0 / c.dpi; // in points

    testsupport::TempFolder folder;
    // BCG_RENDERS=DIR keeps the files, for a person to look at.
    if (const char* keep = std::getenv("BCG_RENDERS"))
        for (const auto& [format, extension] : {std::pair{label::Format::Png, "png"}, {label::Format::Pdf, "pdf"},
                                                {label::Format::Svg, "svg"}})
            doctest::WriteFile(std::string(keep) + "/" + c.example + "-" + std::to_string(c.dpi) + "." + extension,
                               label::FileBytes(built.scene, format));
    for (const label::Format format : {label::Format::Png, label::Format::Pdf}) {
        SCOPED_TRACE(format == label::Format::Png ? "png" : "pdf");
        const QImage image = doctest::Drawn(built.scene, format, folder);
        ASSERT_FALSE(image.isNull());
        ASSERT_NEAR(image.width(), built.scene.width, 1);
        ASSERT_NEAR(image.height(), built.scene.height, 1);
        const surface::Image pixels = doctest::ImageOf(image);
        // The PNG's pixels are the scene painted, whichever way the file made them.
        if (format == label::Format::Png) {
            const surface::Image painted = label::Pixels(built.scene);
            ASSERT_EQ(painted.width(), pixels.width());
            ASSERT_EQ(painted.height(), pixels.height());
            for (int y = 0; y < painted.height(); ++y)
                for (int x = 0; x < painted.width(); ++x)
                    ASSERT_EQ(pixels.pixel(x, y), painted.pixel(x, y)) << x << "," << y;
        }
        for (const label::Item& item : built.scene.items) {
            SCOPED_TRACE("objects[" + std::to_string(item.object) + "]");
            if (const auto* symbol = std::get_if<label::SymbolItem>(&item.content)) {
                // Cut out where it should be, a tenth of a millimetre to spare: it reads as its data.
                const int left = symbol->x - tolerance, top = symbol->y - tolerance;
                const int right = symbol->x + symbol->label.width + tolerance;
                const int bottom = symbol->y + symbol->label.height + tolerance;
                const std::optional<testsupport::Decoded> read =
                    testsupport::ReadAnySymbol(testsupport::Crop(pixels, std::max(0, left), std::max(0, top),
                                                                 std::min(right, pixels.width()),
                                                                 std::min(bottom, pixels.height())),
                                               10);
                ASSERT_TRUE(read) << symbol->symbology << " " << symbol->data;
                const bool gs1 = symbol->symbology.rfind("gs1", 0) == 0;
                EXPECT_EQ(Plain(read->text, gs1), Plain(symbol->data, gs1));
                // Its first bar where it was put: along a row through the bars, down a column
                // through the first bar.
                const auto [barX, barY] = FirstInk(symbol->label);
                const int rowY = symbol->y + barY + 2 * tolerance, columnX = symbol->x + barX + tolerance;
                EXPECT_NEAR(InkStart(image, left, rowY, right, rowY + 1).first, symbol->x + barX, tolerance);
                EXPECT_NEAR(InkStart(image, columnX, top, columnX + 1, bottom).second, symbol->y + barY, tolerance);
            } else if (const auto* shape = std::get_if<label::ShapeItem>(&item.content)) {
                // The outline's middle is ink; a dot inside it, past its width, is not.
                const int y = shape->box.y + shape->box.height / 2;
                EXPECT_LT(qGray(image.pixel(shape->box.x + shape->line / 2, y)), 100);
                EXPECT_LT(qGray(image.pixel(shape->box.x + shape->box.width - 1 - shape->line / 2, y)), 100);
                EXPECT_GT(qGray(image.pixel(shape->box.x + shape->line + tolerance, y)), 200);
            } else if (const auto* line = std::get_if<label::LineItem>(&item.content)) {
                const int x = (line->x1 + line->x2) / 2, y = (line->y1 + line->y2) / 2;
                EXPECT_LT(qGray(image.pixel(x, y)), 100);
                // Clear beyond its width on both sides.
                const int off = line->width / 2 + tolerance + 1;
                if (line->y1 == line->y2) {
                    EXPECT_GT(qGray(image.pixel(x, y - off)), 200);
                    EXPECT_GT(qGray(image.pixel(x, y + off)), 200);
                } else {
                    EXPECT_GT(qGray(image.pixel(x - off, y)), 200);
                    EXPECT_GT(qGray(image.pixel(x + off, y)), 200);
                }
            }
        }
    }

    // Every text object's words, found by pdftotext inside its box.
    const std::vector<doctest::Word> words = doctest::WordsOf(label::FileBytes(built.scene, label::Format::Pdf), folder);
    for (const label::Item& item : built.scene.items) {
        const auto* text = std::get_if<label::TextItem>(&item.content);
        if (!text)
            continue;
        SCOPED_TRACE("objects[" + std::to_string(item.object) + "]: " + text->text);
        for (const label::Caption& line : text->lines) {
            std::size_t from = 0;
            bool first = true;
            while (from < line.text.size()) {
                std::size_t end = line.text.find(' ', from);
                if (end == std::string::npos)
                    end = line.text.size();
                const std::string word = line.text.substr(from, end - from);
                from = end + 1;
                if (word.empty())
                    continue;
                // The word at its line: inside the box, on the line's baseline.
                const double baseline = (text->box.y + line.y + line.ascent) * dot;
                const auto found = std::find_if(words.begin(), words.end(), [&](const doctest::Word& w) {
                    return w.text == word && w.xMin >= text->box.x * dot - 1 && w.xMax <= (text->box.x + text->box.width) * dot + 1 &&
                           w.yMin < baseline && w.yMax > baseline - 1;
                });
                ASSERT_NE(found, words.end()) << word;
                if (first) { // the line starts where it was set (left, centred or right)
                    EXPECT_NEAR(found->xMin, (text->box.x + line.x) * dot, 0.1 / 25.4 * 72 + 1.5);
                }
                first = false;
            }
        }
    }
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const char* example : {"shelf", "logistics", "asset"})
        for (const int dpi : {203, 300, 600})
            cases.push_back({example, dpi});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Documents, Examples, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& param) {
                             return param.param.example + "_" + std::to_string(param.param.dpi);
                         });

} // namespace
