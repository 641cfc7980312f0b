// Labels printed in physical terms: modules of whole dots at 203, 300 and 600 dpi, bar edges on
// the module grid in the SVG and in the PDF as poppler renders it, bar width reduction, colours,
// transparency, the caption clear of bars and edges, and rotation in every format.
#include "Labels.h"
#include "TempFolder.h"
#include "export/Print.h"
#include "symbols/LabelOf.h"

#include "surface/QtBridge.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTransform>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using labeltest::BetweenBlackBands;
using labeltest::Code128Label;
using labeltest::Code39Label;
using testsupport::ReadSymbol;
using testsupport::Symbology;

struct Stretch {
    bool dark;
    int length;
    bool operator==(const Stretch&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Stretch& s)
    {
        return out << (s.dark ? "bar " : "space ") << s.length;
    }
};

bool Dark(QRgb p) { return qGray(p) < 128; }

// The runs of dark and light pixels along row y.
std::vector<Stretch> RunsOf(const QImage& image, int y)
{
    std::vector<Stretch> runs;
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = Dark(image.pixel(x, y));
        if (runs.empty() || runs.back().dark != dark)
            runs.push_back({dark, 0});
        ++runs.back().length;
    }
    return runs;
}

// The symbol's elements in modules, bar first, as the window's label has them.
std::vector<int> ModulesOf(const label::Label& source)
{
    std::vector<int> modules;
    for (std::size_t i = 0; i < source.bars.size(); ++i) {
        if (i > 0)
            modules.push_back((source.bars[i].x - source.bars[i - 1].x - source.bars[i - 1].width) / source.moduleWidth);
        modules.push_back(source.bars[i].width / source.moduleWidth);
    }
    return modules;
}

QImage Png(const label::Label& label)
{
    QImage image;
    image.loadFromData(QByteArray::fromStdString(label::FileBytes(label, label::Format::Png)), "PNG");
    return image;
}

int RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

// The file rendered by poppler at `dpi`.
QImage RenderedPdf(const std::string& pdf, int dpi)
{
    testsupport::TempFolder folder;
    const std::string path = folder.file("label.pdf");
    std::ofstream(path, std::ios::binary) << pdf;
    const std::string stem = folder.file("out");
    if (RunProgram("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", QString::fromStdString(path),
                                QString::fromStdString(stem)}) != 0)
        return {};
    return QImage(QString::fromStdString(stem + ".png"));
}

QImage RenderedSvg(const std::string& svg, int zoom)
{
    testsupport::TempFolder folder;
    const std::string path = folder.file("label.svg");
    std::ofstream(path, std::ios::binary) << svg;
    const std::string png = folder.file("out.png");
    if (RunProgram("rsvg-convert", {"-z", QString::number(zoom), "-o", QString::fromStdString(png),
                                    QString::fromStdString(path)}) != 0)
        return {};
    return QImage(QString::fromStdString(png));
}

struct SvgRect {
    double x, y, width, height;
};

// The SVG's root size attributes and the rectangles of its bar group, read by an XML parser.
struct ParsedSvg {
    QString width, height, barFill;
    bool background = false;
    std::vector<SvgRect> bars;
};

ParsedSvg ParseSvg(const std::string& svg)
{
    ParsedSvg out;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    bool inBars = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"g")
            inBars = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"svg") {
            out.width = a.value("width").toString();
            out.height = a.value("height").toString();
        } else if (xml.name() == u"g" && a.hasAttribute("fill")) {
            inBars = true;
            out.barFill = a.value("fill").toString();
        } else if (xml.name() == u"rect") {
            if (inBars)
                out.bars.push_back({a.value("x").toDouble(), a.value("y").toDouble(), a.value("width").toDouble(),
                                    a.value("height").toDouble()});
            else
                out.background = true;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

double PointsOf(const QString& size)
{
    EXPECT_TRUE(size.endsWith("pt")) << size.toStdString();
    return size.chopped(2).toDouble();
}

// The row through the middle of the bars.
int MiddleRow(const label::Label& l) { return l.barTop + l.barHeight / 2; }

struct Case {
    const char* name;
    Symbology symbology;
    const char* text;
    const char* decoded;
    double xdimMm;
    int dpi;
    int dots; // the module, worked out by hand: xdimMm / 25.4 * dpi, rounded
};

// Modules that do and do not fall on whole dots at label printers' and office printers' resolutions.
constexpr Case kCases[] = {
    {"128 0.33 mm at 203 dpi (2.64 dots)", Symbology::Code128, "Hello 128", "Hello 128", 0.33, 203, 3},
    {"128 0.25 mm at 203 dpi (2.00 dots)", Symbology::Code128, "A1b2-c3", "A1b2-c3", 0.25, 203, 2},
    {"39 10 mils at 300 dpi (3 dots)", Symbology::Code39, "CODE 39", "CODE 39", 0.254, 300, 3},
    {"39 0.33 mm at 300 dpi (3.90 dots)", Symbology::Code39, "WWW-1.2", "WWW-1.2", 0.33, 300, 4},
    {"128 0.169 mm at 600 dpi (3.99 dots)", Symbology::Code128, "www.quillmarsh.co.uk", "www.quillmarsh.co.uk", 0.169,
     600, 4},
    // 858 dots are 102.96 points exactly: a page size that ends within its decimals.
    {"128 10 mils at 600 dpi (6 dots)", Symbology::Code128, "SHIP-600", "SHIP-600", 0.254, 600, 6},
    {"39 0.19 mm at 600 dpi (4.49 dots)", Symbology::Code39, "A$B", "A$B", 0.19, 600, 4},
    {"128 0.5 mm at 384 dpi (7.56 dots)", Symbology::Code128, "AB", "AB", 0.5, 384, 8},
};

label::Label SourceOf(const Case& c)
{
    return c.symbology == Symbology::Code128 ? Code128Label(c.text, 2) : Code39Label(c.text, 2);
}

TEST(PrintedLabel, EveryElementIsWholeModulesOfWholeDotsInEveryFormat)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const label::Label source = SourceOf(c);
        label::PrintOptions options;
        options.dpi = c.dpi;
        options.xdimMm = c.xdimMm;
        const label::XDimension x = label::XDimensionOf(source.moduleWidth, source.unitsPerInch, options);
        ASSERT_EQ(x.dots, c.dots);
        const label::Label printed = label::Printed(source, options);
        const int X = c.dots;

        // Expected runs across the bars: the quiet zone, then each element at its modules' dots.
        std::vector<Stretch> expected;
        bool dark = true;
        for (const int modules : ModulesOf(source)) {
            expected.push_back({dark, modules * X});
            dark = !dark;
        }

        // PNG: its resolution is the dpi, every run whole modules, at least 10 of quiet zone.
        const QImage png = Png(printed);
        ASSERT_FALSE(png.isNull());
        EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, c.dpi, 0.01);
        EXPECT_NEAR(png.dotsPerMeterY() * 0.0254, c.dpi, 0.01);
        std::vector<Stretch> runs = RunsOf(png, MiddleRow(printed));
        ASSERT_GE(runs.size(), 3u);
        EXPECT_FALSE(runs.front().dark);
        EXPECT_GE(runs.front().length, 10 * X);
        EXPECT_GE(runs.back().length, 10 * X);
        EXPECT_EQ(std::vector<Stretch>(runs.begin() + 1, runs.end() - 1), expected);
        EXPECT_EQ(ReadSymbol(BetweenBlackBands(png), c.symbology, 0), c.decoded);

        // SVG: the size in points is the dots' at the dpi; every bar edge on the module grid.
        const ParsedSvg svg = ParseSvg(label::FileBytes(printed, label::Format::Svg));
        EXPECT_NEAR(PointsOf(svg.width), png.width() * 72.0 / c.dpi, 1e-6);
        EXPECT_NEAR(PointsOf(svg.height), png.height() * 72.0 / c.dpi, 1e-6);
        ASSERT_EQ(svg.bars.size(), source.bars.size());
        const double first = svg.bars.front().x;
        for (const SvgRect& r : svg.bars) {
            EXPECT_EQ(std::fmod(r.x - first, X), 0) << r.x;
            EXPECT_EQ(std::fmod(r.width, X), 0) << r.width;
        }
        EXPECT_EQ(first, runs.front().length);

        // PDF rendered at the dpi: the page is the label's dots, the runs the PNG's.
        const QImage pdf = RenderedPdf(label::FileBytes(printed, label::Format::Pdf), c.dpi);
        ASSERT_FALSE(pdf.isNull());
        EXPECT_EQ(pdf.width(), png.width());
        EXPECT_EQ(pdf.height(), png.height());
        EXPECT_EQ(RunsOf(pdf, MiddleRow(printed)), runs);
        EXPECT_EQ(ReadSymbol(BetweenBlackBands(pdf), c.symbology, 0), c.decoded);
    }
}

TEST(PrintedLabel, BarHeightInMillimetresAndQuietZoneInModules)
{
    const struct {
        double heightMm;
        int quiet;
        int dpi;
        int barDots; // worked out by hand: heightMm / 25.4 * dpi, rounded
        int moduleDots; // 0.33 mm likewise
    } rows[] = {
        {10, 10, 203, 80, 3},    // 79.9; 2.64
        {15, 20, 300, 177, 4},   // 177.2; 3.90
        {6.35, 12, 600, 150, 8}, // a quarter inch; 7.80
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.dpi);
        label::PrintOptions options;
        options.dpi = r.dpi;
        options.xdimMm = 0.33;
        options.heightMm = r.heightMm;
        options.quietModules = r.quiet;
        const label::Label l = label::Printed(Code39Label("H-1", 2), options);
        const QImage png = Png(l);
        // Down the first bar: its dark rows, and nothing else dark in that column (the caption
        // is under the symbol's middle, not its start).
        int dark = 0;
        for (int y = 0; y < png.height(); ++y)
            dark += Dark(png.pixel(l.bars.front().x, y));
        EXPECT_EQ(dark, r.barDots);
        const std::vector<Stretch> runs = RunsOf(png, MiddleRow(l));
        EXPECT_EQ(runs.front().length, r.quiet * r.moduleDots);
        EXPECT_EQ(runs.back().length, r.quiet * r.moduleDots);
        EXPECT_EQ(ReadSymbol(BetweenBlackBands(png), Symbology::Code39, 0), "H-1");
    }
}

TEST(PrintedLabel, BarWidthReductionNarrowsBarsAndWidensSpacesByExactlyItsDots)
{
    const label::Label source = Code128Label("Hello 128", 2);
    label::PrintOptions options;
    options.dpi = 600;
    options.xdimMm = 0.508; // 12 dots
    const label::Label plain = label::Printed(source, options);
    for (const int reduction : {1, 2, 3}) {
        SCOPED_TRACE(reduction);
        options.barReductionDots = reduction;
        const label::Label reduced = label::Printed(source, options);
        const QImage before = Png(plain), after = Png(reduced);
        ASSERT_EQ(after.size(), before.size());
        const std::vector<Stretch> a = RunsOf(before, MiddleRow(plain)), b = RunsOf(after, MiddleRow(reduced));
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            const bool outer = i == 0 || i + 1 == a.size(); // the quiet zones take half each
            const int change = a[i].dark ? -reduction : outer ? (i == 0 ? reduction / 2 : reduction - reduction / 2)
                                                              : reduction;
            EXPECT_EQ(b[i].length - a[i].length, change);
        }
        EXPECT_EQ(ReadSymbol(BetweenBlackBands(after), Symbology::Code128, 0), "Hello 128");

        // A vector file takes a fraction of a dot as it is: half off each edge.
        options.barReductionDots = reduction * 0.5;
        const ParsedSvg svg = ParseSvg(label::FileBytes(label::Printed(source, options), label::Format::Svg));
        const ParsedSvg full = ParseSvg(label::FileBytes(plain, label::Format::Svg));
        ASSERT_EQ(svg.bars.size(), full.bars.size());
        for (std::size_t i = 0; i < svg.bars.size(); ++i) {
            EXPECT_DOUBLE_EQ(svg.bars[i].x, full.bars[i].x + reduction * 0.25);
            EXPECT_DOUBLE_EQ(svg.bars[i].width, full.bars[i].width - reduction * 0.5);
        }
        options.barReductionDots = 0;
    }
}

TEST(PrintedLabel, ColoursAndTransparencyAsAsked)
{
    const label::Label source = Code39Label("AB-1", 2);
    constexpr surface::Color kNavy = surface::Rgb(0x00, 0x00, 0x80), kCream = surface::Rgb(0xFF, 0xF8, 0xDC),
                             kGreen = surface::Rgb(0x00, 0x64, 0x00);
    const auto argb = [](surface::Color c) {
        return qRgb(surface::RedOf(c), surface::GreenOf(c), surface::BlueOf(c));
    };
    label::PrintOptions options;
    options.dpi = 203;
    options.xdimMm = 0.375;
    options.foreground = kNavy;
    options.background = kCream;
    options.textColour = kGreen;
    const label::Label l = label::Printed(source, options);
    const QImage png = Png(l);
    const int y = MiddleRow(l);
    EXPECT_EQ(png.pixel(0, y), argb(kCream));
    EXPECT_EQ(png.pixel(l.bars.front().x, y), argb(kNavy));
    // The caption's darkest pixel is its colour.
    QRgb darkest = qRgb(255, 255, 255);
    for (int cy = l.caption->y; cy < png.height(); ++cy)
        for (int cx = 0; cx < png.width(); ++cx)
            if (qGray(png.pixel(cx, cy)) < qGray(darkest))
                darkest = png.pixel(cx, cy);
    EXPECT_EQ(darkest, argb(kGreen));
    const ParsedSvg svg = ParseSvg(label::FileBytes(l, label::Format::Svg));
    EXPECT_EQ(svg.barFill, "#000080");
    EXPECT_TRUE(svg.background);
    EXPECT_NE(label::FileBytes(l, label::Format::Svg).find("fill=\"#006400\""), std::string::npos);

    // Clear: the PNG's background has no alpha, its bars full; the SVG has no background; a PDF
    // page cannot be clear, so there is no PDF.
    options.transparent = true;
    const label::Label clear = label::Printed(source, options);
    const QImage clearPng = Png(clear);
    EXPECT_EQ(qAlpha(clearPng.pixel(0, y)), 0);
    EXPECT_EQ(clearPng.pixel(clear.bars.front().x, y), argb(kNavy));
    // The caption is its colour or clear, never the background's colour painted in, which would
    // ring the letters on whatever the label is laid over. At 203 dpi its edges are two-tone; at
    // 150 dpi, where a smoothed edge shows, they are the colour part clear.
    const auto partlyClear = [&](const label::Label& printed, const QImage& picture) {
        int partly = 0;
        for (int cy = printed.barTop + printed.barHeight; cy < picture.height(); ++cy)
            for (int cx = 0; cx < picture.width(); ++cx) {
                const QRgb p = picture.pixel(cx, cy);
                if (qAlpha(p) == 0)
                    continue;
                EXPECT_EQ(p | 0xFF000000u, argb(kGreen)) << cx << "," << cy;
                partly += qAlpha(p) < 255;
            }
        return partly;
    };
    EXPECT_EQ(partlyClear(clear, clearPng), 0);
    options.dpi = 150;
    const label::Label coarse = label::Printed(source, options);
    EXPECT_GT(partlyClear(coarse, Png(coarse)), 0);
    EXPECT_FALSE(ParseSvg(label::FileBytes(clear, label::Format::Svg)).background);
    EXPECT_EQ(label::FileBytes(clear, label::Format::Pdf), "");

    // By default the caption is black, not the window's red.
    const label::Label byDefault = label::Printed(Code128Label("AB", 2), {});
    EXPECT_EQ(byDefault.caption->color, surface::kBlack);
    EXPECT_EQ(byDefault.barColor, surface::kBlack);
}

TEST(PrintedLabel, ColourPairsUnderFortyPercentSymbolContrastWarn)
{
    const struct {
        const char* name;
        surface::Color bars, background;
        bool transparent;
        bool warns;
    } rows[] = {
        {"black on white", surface::kBlack, surface::kWhite, false, false},
        {"navy on white", surface::Rgb(0, 0, 0x80), surface::kWhite, false, false},
        {"dark grey on white", surface::Rgb(0x55, 0x55, 0x55), surface::kWhite, false, false},
        {"black on clear paper", surface::kBlack, surface::kWhite, true, false},
        {"red on white: red light sees none", surface::Rgb(0xFF, 0, 0), surface::kWhite, false, true},
        {"yellow on white", surface::Rgb(0xFF, 0xFF, 0), surface::kWhite, false, true},
        {"light grey on white", surface::Rgb(0xD0, 0xD0, 0xD0), surface::kWhite, false, true},
        {"white on black (inverted)", surface::kWhite, surface::kBlack, false, true},
        {"black on dark blue", surface::kBlack, surface::Rgb(0, 0, 0x60), false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        label::PrintOptions options;
        options.foreground = r.bars;
        options.background = r.background;
        options.transparent = r.transparent;
        const label::XDimension x = label::XDimensionOf(2, 96, options);
        const std::vector<std::string> warnings = label::PrintWarnings(x, {}, options);
        ASSERT_EQ(warnings.size(), r.warns ? 1u : 0u);
        if (r.warns) {
            EXPECT_NE(warnings.front().find("contrast"), std::string::npos) << warnings.front();
        }
    }

    // "0 %" alone would puzzle whoever asked for white on black: the warning names the inversion.
    label::PrintOptions inverted;
    inverted.foreground = surface::kWhite;
    inverted.background = surface::kBlack;
    const std::vector<std::string> warnings =
        label::PrintWarnings(label::XDimensionOf(2, 96, inverted), {}, inverted);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.front(), "bars lighter than their background (an inverted symbol) have no contrast for "
                                "a reader that looks for dark bars, as most do");
}

TEST(PrintedLabel, XDimensionRoundingAndRangeWarn)
{
    const struct {
        double xdimMm;
        int dpi;
        label::XRange range;
        std::vector<std::string> words; // one a warning
    } rows[] = {
        {0.25, 203, {}, {}},                     // 1.998 dots: 2
        {0.33, 203, {}, {"14 % off"}},           // 2.64 dots: 3, 0.375 mm
        {0.33, 300, {}, {}},                     // 3.90 dots: 4, 0.339 mm, 3 % off
        {0.1, 203, {0.19, 0}, {"25 % off", "under"}}, // 0.80 dots: 1, 0.125 mm
        {1.2, 600, {0.19, 1.016}, {"over"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.xdimMm);
        label::PrintOptions options;
        options.dpi = r.dpi;
        options.xdimMm = r.xdimMm;
        const std::vector<std::string> warnings =
            label::PrintWarnings(label::XDimensionOf(2, 96, options), r.range, options);
        ASSERT_EQ(warnings.size(), r.words.size());
        for (std::size_t i = 0; i < warnings.size(); ++i)
            EXPECT_NE(warnings[i].find(r.words[i]), std::string::npos) << warnings[i];
    }
}

// Every row through the bars, quiet zones included, is the middle one: no caption ink among the
// bars or in the quiet zone. The caption's ink sits wholly in other rows, and touches no edge.
void ExpectCaptionClear(const QImage& png, const label::Label& l, bool hasCaption)
{
    const QRgb ground = png.pixel(0, 0);
    const int middle = MiddleRow(l);
    int inkRows = 0;
    for (int y = 0; y < png.height(); ++y) {
        const bool barRow = y >= l.barTop && y < l.barTop + l.barHeight;
        bool ink = false;
        for (int x = 0; x < png.width(); ++x) {
            if (barRow) {
                ASSERT_EQ(png.pixel(x, y), png.pixel(x, middle)) << "ink among the bars at " << x << "," << y;
                continue;
            }
            if (png.pixel(x, y) == ground)
                continue;
            ink = true;
            ASSERT_TRUE(x > 0 && y > 0 && x + 1 < png.width() && y + 1 < png.height()) << "clipped at " << x << "," << y;
        }
        inkRows += ink;
    }
    EXPECT_EQ(inkRows > 0, hasCaption);
}

label::Label CaptionAbove(const std::string& text)
{
    code128::BarcodeRequest r = fixtures::WindowRequest(text, 2);
    r.CaptionPosition = 2; // TOP
    return symbols::LabelOf(code128::LayoutBarcode128(r));
}

TEST(PrintedLabel, CaptionInAnyFaceAndSizeNeverTouchesBarsQuietZoneOrEdges)
{
    const struct {
        const char* name;
        label::Label source;
        std::optional<std::string> family;
        std::optional<double> points;
        bool caption;
    } rows[] = {
        {"window's face", Code128Label("Hello 128", 2), {}, {}, true},
        {"serif 6 pt", Code128Label("gjpq|y", 2), "DejaVu Serif", 6, true},
        {"sans 28 pt wider than the symbol", Code128Label("Wide WWW", 1), "Liberation Sans", 28, true},
        {"mono 14 pt, caption above", CaptionAbove("Top"), "Liberation Mono", 14, true},
        {"window's face, caption above", CaptionAbove("Top"), {}, {}, true},
        {"Code 39 in 20 pt", Code39Label("A-1", 2), "DejaVu Sans", 20, true},
        {"none", Code39Label("A-1", 2), {}, {}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        label::PrintOptions options;
        options.dpi = 300;
        options.xdimMm = 0.254;
        options.fontFamily = r.family;
        options.fontPoints = r.points;
        options.caption = r.caption;
        const label::Label l = label::Printed(r.source, options);
        const QImage png = Png(l);
        ExpectCaptionClear(png, l, r.caption);
        EXPECT_EQ(ReadSymbol(BetweenBlackBands(png), r.source.caption->text == "A-1" ? Symbology::Code39
                                                                                    : Symbology::Code128,
                             0),
                  r.source.caption->text);
    }
}

TEST(PrintedLabel, LargeCaptionsLookAsTheRasterEngineDrawsThemStraight)
{
    // Captions past the size the engine keeps glyph pictures of are drawn from glyphs drawn once;
    // the engine's own drawText of the same line is the reference, to a few levels of rounding,
    // put to two tones as a 600-dpi caption is: dark red (green 0) where its green is at most half.
    const struct {
        const char* text;
        std::optional<std::string> family;
        double points;
    } rows[] = {
        {"AVAWAY To.Ty", {}, 14},
        {"Serif WAVE fj", "DejaVu Serif", 20},
        {"Mono 0O1l", "Liberation Mono", 12},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        label::PrintOptions options;
        options.dpi = 600;
        options.fontFamily = r.family;
        options.fontPoints = r.points;
        options.textColour = surface::Rgb(0x80, 0, 0);
        const label::Label l = label::Printed(Code128Label(r.text, 2), options);
        const QImage png = Png(l).convertToFormat(QImage::Format_RGB32);

        QImage reference(png.size(), QImage::Format_RGB32);
        reference.fill(Qt::white);
        QPainter painter(&reference);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        QFont font = surface::RealisedFont(l.caption->font);
        ASSERT_GT(font.pixelSize(), 64);
        font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferMatch));
        painter.setFont(font);
        painter.setPen(QColor(0x80, 0, 0));
        const QString text = QString::fromUtf8(l.caption->text.c_str());
        const int advance = QFontMetrics(font, &reference).horizontalAdvance(text);
        painter.drawText(QPoint((2 * l.caption->x + l.caption->width - advance) / 2, l.caption->y + l.caption->ascent),
                         text);
        painter.end();

        int wrong = 0, inked = 0;
        for (int y = l.barTop + l.barHeight; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) {
                const QRgb a = png.pixel(x, y), b = reference.pixel(x, y);
                const bool ink = 2 * (255 - qGreen(b)) >= 255;
                const bool rounding = std::abs(2 * (255 - qGreen(b)) - 255) <= 2 * 3;
                wrong += !rounding && a != (ink ? qRgb(0x80, 0, 0) : qRgb(255, 255, 255));
                inked += ink;
            }
        EXPECT_GT(inked, 1000);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PrintedLabel, RotationTurnsEveryFormatClockwise)
{
    label::PrintOptions options;
    options.dpi = 203;
    options.xdimMm = 0.25;
    const label::Label upright = label::Printed(Code128Label("Turn 1", 2), options);
    const QImage base = Png(upright);
    const std::vector<Stretch> row = RunsOf(base, MiddleRow(upright));
    for (const int degrees : {90, 180, 270}) {
        SCOPED_TRACE(degrees);
        options.rotation = degrees;
        const label::Label turned = label::Printed(Code128Label("Turn 1", 2), options);
        // The PNG: Qt's own quarter turn of the upright one, pixel for pixel.
        EXPECT_EQ(Png(turned), base.transformed(QTransform().rotate(degrees)));
        // SVG and PDF as their readers draw them, turned back: the bars' row is the PNG's.
        const QTransform back = QTransform().rotate(-degrees);
        const QImage svg = RenderedSvg(label::FileBytes(turned, label::Format::Svg), 1).transformed(back);
        const QImage pdf = RenderedPdf(label::FileBytes(turned, label::Format::Pdf), 203).transformed(back);
        EXPECT_EQ(pdf.size(), base.size()) << pdf.width() << "x" << pdf.height();
        EXPECT_EQ(RunsOf(pdf, MiddleRow(upright)), row);
        // rsvg at 96 dpi: the same symbol, a third the size.
        EXPECT_NEAR(svg.width(), base.width() * 96.0 / 203, 1);
        EXPECT_NEAR(svg.height(), base.height() * 96.0 / 203, 1);
        const QImage svgFine = RenderedSvg(label::FileBytes(turned, label::Format::Svg), 3).transformed(back);
        EXPECT_EQ(ReadSymbol(BetweenBlackBands(svgFine), Symbology::Code128, 0), "Turn 1");
    }
}

} // namespace
