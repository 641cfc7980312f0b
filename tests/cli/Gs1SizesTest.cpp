// The default label of each GS1 symbology in each application's table, as barcodegen writes it
// at 203, 300 and 600 dpi: its X-dimension, bar height and quiet zones measured in the PNG and in
// the SVG as rsvg-convert draws it, against the table.
#include "CommandLine.h"
#include "Renderer.h"

#include "symbols/SymbolSizes.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace symbols {

// The application by its name in a test's name.
void PrintTo(const ApplicationName& application, std::ostream* out) { *out << application.name; }

} // namespace symbols

namespace {

// The dark pixels of a picture, black on white as our labels are.
class Ink {
public:
    explicit Ink(const QImage& image) : image_(image.convertToFormat(QImage::Format_Grayscale8)) {}

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool at(int x, int y) const { return image_.constScanLine(y)[x] < 128; }

    // Runs of one colour along a row: start and length, dark ones when `dark`.
    std::vector<std::pair<int, int>> runs(int y, bool dark) const
    {
        std::vector<std::pair<int, int>> out;
        for (int x = 0; x < width();) {
            int end = x;
            while (end < width() && at(end, y) == at(x, y))
                ++end;
            if (at(x, y) == dark)
                out.emplace_back(x, end - x);
            x = end;
        }
        return out;
    }

    // The pixels of one colour above and below (x, y), itself included.
    int columnRun(int x, int y) const
    {
        const bool dark = at(x, y);
        int top = y, bottom = y;
        while (top > 0 && at(x, top - 1) == dark)
            --top;
        while (bottom + 1 < height() && at(x, bottom + 1) == dark)
            ++bottom;
        return bottom - top + 1;
    }

    // The row through the bars: of the rows as their neighbours a few rows up and down are (as no
    // row of text is), the one with the most bars.
    int barRow() const
    {
        constexpr int kSpan = 6;
        int best = 0;
        std::size_t most = 0;
        for (int y = kSpan; y + kSpan < height(); ++y) {
            const auto same = [&](int other) {
                return std::equal(image_.constScanLine(y), image_.constScanLine(y) + width(), image_.constScanLine(other));
            };
            if (!same(y - kSpan) || !same(y + kSpan))
                continue;
            if (const std::size_t n = runs(y, true).size(); n > most) {
                most = n;
                best = y;
            }
        }
        return best;
    }

private:
    QImage image_;
};

struct Measured {
    int x = 0;      // the narrowest bar, in dots
    int height = 0; // the bars', in dots
    int quietLeft = 0, quietRight = 0;
    int length = 0; // the symbol with its quiet zones
};

// A linear symbol: the narrowest bar on the row through the bars; the shortest bar (EAN/UPC's
// guards reach further down); the light from the edge, or from ITF-14's bearer, to the bars.
Measured MeasureLinear(const Ink& ink, bool bearers)
{
    Measured m;
    const int y = ink.barRow();
    std::vector<std::pair<int, int>> bars = ink.runs(y, true);
    int left = 0, right = ink.width();
    if (bearers) {
        left = bars.front().first + bars.front().second;
        right = bars.back().first;
        bars = {bars.begin() + 1, bars.end() - 1};
        // Between the bearers the light of the quiet zone is as high as the bars.
        m.height = ink.columnRun(left + 1, y);
    } else {
        m.height = ink.height();
        for (const auto& [start, width] : bars)
            m.height = std::min(m.height, ink.columnRun(start + width / 2, y));
    }
    m.x = ink.width();
    for (const auto& bar : bars)
        m.x = std::min(m.x, bar.second);
    m.quietLeft = bars.front().first - left;
    m.quietRight = right - (bars.back().first + bars.back().second);
    m.length = right - left;
    return m;
}

// A matrix symbol: the narrowest dark run in any row, the light round the symbol.
Measured MeasureMatrix(const Ink& ink)
{
    Measured m;
    m.x = ink.width();
    int left = ink.width(), right = 0, top = ink.height(), bottom = 0;
    for (int y = 0; y < ink.height(); ++y)
        for (const auto& [start, width] : ink.runs(y, true)) {
            m.x = std::min(m.x, width);
            left = std::min(left, start);
            right = std::max(right, start + width);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    m.quietLeft = std::min(left, top);
    m.quietRight = std::min(ink.width() - right, ink.height() - bottom);
    return m;
}

struct Symbol {
    const char* name;
    const char* text;
};

constexpr Symbol kSymbols[] = {
    {"ean13", "400638133393"}, {"ean8", "9638507"},        {"upca", "03600029145"},
    {"upce", "0425261"},       {"isbn", "978-0-306-40615-7"}, {"itf14", "0950110153000"},
    {"gs1-128", "(01)09501101530003(17)251231(10)ABC123"},   {"gs1-datamatrix", "(01)09501101530003(10)ABC123"},
};

class Gs1Sizes : public testing::TestWithParam<symbols::ApplicationName> {};

TEST_P(Gs1Sizes, DefaultLabelsMeetTheTableInPngAndSvg)
{
    const symbols::Application application = GetParam().application;
    QTemporaryDir dir;
    int measured = 0;
    for (const Symbol& symbol : kSymbols) {
        const symbols::SymbologyName* named = symbols::SymbologyNamed(symbol.name);
        ASSERT_NE(named, nullptr);
        const std::optional<symbols::SymbolSizes> sizes = symbols::SizesOf(named->symbology, named->kind, application);
        if (!sizes)
            continue;
        for (const int dpi : {203, 300, 600}) {
            for (const char* format : {"png", "svg"}) {
                SCOPED_TRACE(std::string(symbol.name) + " at " + std::to_string(dpi) + " dpi, " + format);
                const QString file = dir.filePath(QString("label.") + format);
                const cli::ParsedCommandLine parsed =
                    cli::ParseCommandLine({"barcodegen", "--force", "--application", GetParam().name, "-s",
                                           symbol.name, "--dpi", QString::number(dpi), symbol.text, "-o", file},
                                          1);
                ASSERT_TRUE(std::holds_alternative<cli::Settings>(parsed));
                const cli::Settings& settings = std::get<cli::Settings>(parsed);
                cli::Renderer renderer(settings);
                EXPECT_EQ(renderer.printWarnings(), std::vector<std::string>{});
                ASSERT_EQ(renderer.make(settings.text, settings.output), std::nullopt);
                EXPECT_EQ(renderer.warning(), std::nullopt);
                QImage picture(file);
                if (std::string(format) == "svg") {
                    const QString png = dir.filePath("svg.png");
                    QProcess render;
                    render.start("rsvg-convert", {"-d", QString::number(dpi), "-p", QString::number(dpi), "-b",
                                                  "white", "-o", png, file});
                    ASSERT_TRUE(render.waitForFinished(60000));
                    ASSERT_EQ(render.exitCode(), 0);
                    picture = QImage(png);
                }
                ASSERT_FALSE(picture.isNull());
                const Ink ink(picture);
                const bool matrix = named->kind == symbols::Kind::Gs1DataMatrix && named->symbology == symbols::Symbology::Library;
                const Measured m = matrix ? MeasureMatrix(ink) : MeasureLinear(ink, named->kind == symbols::Kind::Itf14 &&
                                                                                        named->symbology == symbols::Symbology::Library);
                const double dot = 25.4 / dpi;
                const double x = m.x * dot;
                // Within the table's range, and the whole number of dots nearest its target there.
                EXPECT_GE(x, sizes->x.minimumMm - 1e-9);
                if (sizes->x.maximumMm > 0) {
                    EXPECT_LE(x, sizes->x.maximumMm + 1e-9);
                }
                EXPECT_LT(std::abs(x - sizes->x.targetMm), dot);
                if (!matrix) {
                    EXPECT_GE(m.height * dot, sizes->minimumHeightAt(x) - 1e-9) << m.height << " dots";
                }
                EXPECT_GE(m.quietLeft, sizes->quietLeftModules * m.x);
                EXPECT_GE(m.quietRight, sizes->quietRightModules * m.x);
                if (sizes->maximumLengthMm > 0) {
                    EXPECT_LE(m.length * dot, sizes->maximumLengthMm);
                }
                ++measured;
            }
        }
    }
    EXPECT_GT(measured, 0);
}

INSTANTIATE_TEST_SUITE_P(Applications, Gs1Sizes, testing::ValuesIn(symbols::ApplicationNames()));

} // namespace
