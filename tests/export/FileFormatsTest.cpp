/*
 * Checks label files by giving them to programs other than the writer. Symbols() lays out six
 * labels, two symbologies at three sizes, and label::FileBytes turns each into PNG, SVG or PDF. Qt
 * reads the PNG, rsvg-convert and Poppler's tools render the others, and the barcode reader then
 * decodes each picture between black bands, so the label's own quiet zones must suffice. Two
 * further tests require equal bytes from worker threads and from a PDF made later. The SVG and PDF
 * rendering tests need the external programs to be installed.
 */
#include "Labels.h"
#include "TempFolder.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <fstream>
#include <chrono>
#include <thread>

namespace {

using labeltest::BetweenBlackBands;
using labeltest::Code128Label;
using labeltest::Code39Label;
using labeltest::Loaded;
using labeltest::RunProgram;
using labeltest::WriteFile;
using testsupport::ReadSymbol;
using testsupport::Symbology;

// One label with what it was made from. The worker test lays it out again from symbology, text and
// size, so these must stay in step with the label.
struct Symbol {
    const char* name;
    Symbology symbology;
    std::string text;
    int size;
    std::string decoded; // what a reader must find
    label::Label label;
};

label::Label LabelOf(Symbology symbology, const std::string& text, int size)
{
    return symbology == Symbology::Code128 ? Code128Label(text, size) : Code39Label(text, size);
}

std::vector<Symbol> Symbols()
{
    std::vector<Symbol> symbols = {
        {"128 small", Symbology::Code128, "www.quillmarsh.co.uk", 1, "www.quillmarsh.co.uk", {}},
        {"128 medium", Symbology::Code128, "Hello 128", 2, "Hello 128", {}},
        {"128 large", Symbology::Code128, "A1b2", 3, "A1b2", {}},
        {"39 small", Symbology::Code39, "code 39", 1, "CODE 39", {}},
        {"39 medium", Symbology::Code39, "WWW-1.2", 2, "WWW-1.2", {}},
        {"39 large", Symbology::Code39, "a$b", 3, "A$B", {}},
    };
    // The table leaves the labels empty; they are filled in here from the other fields, by
    // reference so that the vector itself changes.
    for (Symbol& s : symbols)
        s.label = LabelOf(s.symbology, s.text, s.size);
    return symbols;
}

// The content of the SVG's text element, read by an XML parser; "not XML" when it is none.
QString TextElementOf(const std::string& svg)
{
    // The loop ends at a parse error as well as at the end of the document, so hasError() decides
    // afterwards which it was. If there were several text elements, the last would win.
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    QString text;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            text = xml.readElementText();
    return xml.hasError() ? QStringLiteral("not XML: ") + xml.errorString() : text;
}

TEST(LabelPng, QtReadsFourPixelsAWindowPixelAt384DpiWithWholePixelModules)
{
    for (const Symbol& s : Symbols()) {
        SCOPED_TRACE(s.name);
        const std::string bytes = label::FileBytes(s.label, label::Format::Png);
        QImage png;
        ASSERT_TRUE(png.loadFromData(QByteArray::fromStdString(bytes), "PNG"));
        EXPECT_EQ(png.width(), 4 * s.label.width);
        EXPECT_EQ(png.height(), 4 * s.label.height);
        // PNG stores whole pixels per metre: 384 dpi is about 15118.1, stored as 15118, which
        // reads back as 383.997. Hence the tolerance.
        EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 384, 0.1);
        EXPECT_NEAR(png.dotsPerMeterY() * 0.0254, 384, 0.1);
        // Across the middle of the bars every pixel is pure black or pure white, and the black
        // runs are the bars at four times their window columns.
        const int y = 4 * (s.label.barTop + s.label.barHeight / 2);
        std::string row, expected(std::size_t(png.width()), '0');
        for (int x = 0; x < png.width(); ++x) {
            // The mask drops the alpha byte. A grey pixel, such as a smoothed bar edge, becomes
            // '?' and fails the comparison.
            const QRgb p = png.pixel(x, y) & 0xFFFFFF;
            row += p == 0 ? '1' : p == 0xFFFFFF ? '0' : '?';
        }
        // A bar at x = 10 that is 2 wide covers columns 40 to 47 here.
        for (const label::Bar& bar : s.label.bars)
            expected.replace(std::size_t(4 * bar.x), std::size_t(4 * bar.width), std::size_t(4 * bar.width), '1');
        EXPECT_EQ(row, expected);
        EXPECT_EQ(ReadSymbol(BetweenBlackBands(png), s.symbology, 0), s.decoded);
    }
}

TEST(LabelSvg, ValidXmlWithTheCaptionAsTextRenderedByRsvgAtTwoZooms)
{
    testsupport::TempFolder folder;
    for (const Symbol& s : Symbols()) {
        SCOPED_TRACE(s.name);
        const std::string svg = label::FileBytes(s.label, label::Format::Svg);
        EXPECT_EQ(TextElementOf(svg), QString::fromStdString(s.label.caption->text));

        const std::string path = folder.file("label.svg");
        WriteFile(path, svg);
        for (const int zoom : {1, 3}) {
            SCOPED_TRACE(zoom);
            const std::string png = folder.file("svg.png");
            // The same file name serves each zoom and symbol, so a failed run must stop here, or
            // the previous picture would be read in its place.
            ASSERT_EQ(RunProgram("rsvg-convert", {"-z", QString::number(zoom), "-o", QString::fromStdString(png),
                                           QString::fromStdString(path)}),
                      0);
            const QImage rendered = Loaded(png);
            EXPECT_EQ(rendered.width(), zoom * s.label.width);
            EXPECT_EQ(rendered.height(), zoom * s.label.height);
            EXPECT_EQ(ReadSymbol(BetweenBlackBands(rendered), s.symbology, 0), s.decoded);
        }
    }
}

TEST(LabelSvg, CaptionsOfControlCharactersBrokenBytesAndMarkupStayWellFormed)
{
    code128::BarcodeRequest r = fixtures::WindowRequest("A", 2);
    // XML 1.0 does not allow the control character \x10, and \xC3 without a continuation byte is
    // not UTF-8, so each is expected as U+FFFD. \x7F is allowed and stays. The spaces also end the
    // hex escapes.
    r.Caption = "a<b & \"c\" \x10 \xC3 \x7F \u20AC";
    const std::string svg = label::FileBytes(symbols::LabelOf(code128::LayoutBarcode128(r)), label::Format::Svg);
    EXPECT_EQ(TextElementOf(svg), QString::fromUtf8("a<b & \"c\" \uFFFD \uFFFD \x7F \u20AC"));
}

TEST(LabelPdf, PopplerRendersItAt96And300DpiAndFindsTheCaptionText)
{
    testsupport::TempFolder folder;
    for (const Symbol& s : Symbols()) {
        SCOPED_TRACE(s.name);
        const std::string path = folder.file("label.pdf");
        WriteFile(path, label::FileBytes(s.label, label::Format::Pdf));
        for (const int dpi : {96, 300}) {
            SCOPED_TRACE(dpi);
            const std::string stem = folder.file("pdf" + std::to_string(dpi));
            ASSERT_EQ(RunProgram("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", QString::fromStdString(path),
                                       QString::fromStdString(stem)}),
                      0);
            // With -singlefile, pdftoppm adds the extension to the stem itself.
            const QImage rendered = Loaded(stem + ".png");
            // A window pixel is 1/96 inch, so a label 100 wide comes to 312.5 pixels at 300 dpi.
            // Such fractions are why one pixel of difference is accepted.
            EXPECT_NEAR(rendered.width(), s.label.width * dpi / 96.0, 1.0);
            EXPECT_NEAR(rendered.height(), s.label.height * dpi / 96.0, 1.0);
            EXPECT_EQ(ReadSymbol(BetweenBlackBands(rendered), s.symbology, 0), s.decoded);
        }
        QByteArray text;
        ASSERT_EQ(RunProgram("pdftotext", {QString::fromStdString(path), "-"}, &text), 0);
        // pdftotext ends its output with a line break and a form feed, which trimmed() removes.
        EXPECT_EQ(text.trimmed().toStdString(), s.label.caption->text);
    }
}

TEST(LabelFiles, WorkerThreadsMakeTheSameBytesAsOneThread)
{
    const std::vector<Symbol> symbols = Symbols();
    constexpr label::Format kFormats[] = {label::Format::Png, label::Format::Svg, label::Format::Pdf};
    std::vector<std::string> expected;
    for (const Symbol& s : symbols)
        for (const auto format : kFormats)
            expected.push_back(label::FileBytes(s.label, format));
    // Each worker appends only to its own inner vector, so no lock is needed as long as the outer
    // vector keeps its size while they run.
    std::vector<std::vector<std::string>> results(4);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < results.size(); ++t)
        workers.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round)
                for (const Symbol& s : symbols) {
                    // Laid out on the worker too: measuring is as thread-safe as painting.
                    const label::Label fresh = LabelOf(s.symbology, s.text, s.size);
                    for (const auto format : kFormats)
                        results[t].push_back(label::FileBytes(fresh, format));
                }
        });
    // The joins come before any ASSERT, because returning with a thread still joinable would
    // terminate the program.
    for (std::thread& w : workers)
        w.join();
    for (const auto& r : results) {
        ASSERT_EQ(r.size(), 3 * expected.size());
        // Three rounds of 18 files make 54 results per worker, in the order of expected. Result 40
        // is compared with entry 4: symbol 13 % 6 = 1, format 40 % 3 = 1, the SVG of "128 medium".
        for (std::size_t i = 0; i < r.size(); ++i)
            EXPECT_EQ(r[i], expected[i % expected.size()]) << symbols[(i / 3) % symbols.size()].name << " " << i % 3;
    }
}

TEST(LabelPdf, SameLabelSameBytesWhenMadeLater)
{
    // The writer's own clock would otherwise go into the file.
    const label::Label l = Code128Label("AB", 2);
    const std::string first = label::FileBytes(l, label::Format::Pdf);
    // PDF dates count whole seconds, so waiting longer than one second guarantees that a date
    // taken from the clock would differ.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(label::FileBytes(l, label::Format::Pdf), first);
    EXPECT_EQ(first.find("/CreationDate"), std::string::npos);
}

} // namespace
