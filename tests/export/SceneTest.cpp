#include "Labels.h"
#include "TempFolder.h"

#include "export/PaintAtSize.h"
#include "export/Print.h"
#include "export/Scene.h"
#include "export/Sheet.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using labeltest::Code128Label;

// A printed Code 128 label without its caption: bars only, every pixel of it exact.
label::Label Bars(const std::string& text, int dpi, int rotation = 0)
{
    label::PrintOptions options;
    options.dpi = dpi;
    options.caption = false;
    options.rotation = rotation;
    return label::Printed(Code128Label(text, 2), options);
}

QImage PngOf(const label::Scene& scene)
{
    QImage image;
    image.loadFromData(QByteArray::fromStdString(label::FileBytes(scene, label::Format::Png)), "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(Scene, ASymbolAnywhereOnAScenePaintsTheDotsOfItsLabelAlone)
{
    for (const int rotation : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotation);
        const label::Label bars = Bars("SCENE-7", 203, rotation);
        const label::Scene alone = label::SceneOf(bars);
        label::Scene scene;
        scene.unitsPerInch = 203;
        scene.width = alone.width + 37;
        scene.height = alone.height + 23;
        scene.background = 0xCCEEFF;
        scene.items.push_back({0, label::SymbolItem{bars, 30, 11, "code128", "SCENE-7"}});
        const QImage one = PngOf(alone), placed = PngOf(scene);
        ASSERT_EQ(one.size(), QSize(alone.width, alone.height));
        ASSERT_EQ(placed.size(), QSize(scene.width, scene.height));
        for (int y = 0; y < placed.height(); ++y)
            for (int x = 0; x < placed.width(); ++x) {
                const bool inside = x >= 30 && x < 30 + one.width() && y >= 11 && y < 11 + one.height();
                ASSERT_EQ(placed.pixel(x, y), inside ? one.pixel(x - 30, y - 11) : qRgb(0xFF, 0xEE, 0xCC))
                    << x << "," << y;
            }
    }
}

TEST(Scene, AOneSymbolSceneIsItsLabelsFile)
{
    // Every format, so that today's labels keep their bytes wherever they go through a scene.
    const label::Label bars = Bars("ONE", 300, 90);
    for (const label::Format format : {label::Format::Png, label::Format::Svg, label::Format::Pdf})
        EXPECT_EQ(label::FileBytes(label::SceneOf(bars), format), label::FileBytes(bars, format));
}

// A small scene of every shape, at 100 dpi: a box with a 3-dot outline and a fill, an ellipse,
// a rule each way and a slanted line.
label::Scene Shapes()
{
    label::Scene scene;
    scene.unitsPerInch = 100;
    scene.width = 120;
    scene.height = 80;
    scene.items.push_back({0, label::ShapeItem{{10, 10, 40, 30}, false, 3, surface::kBlack, surface::Rgb(255, 0, 0)}});
    scene.items.push_back({1, label::ShapeItem{{60, 10, 50, 30}, true, 4, surface::Rgb(0, 0, 255), std::nullopt}});
    scene.items.push_back({2, label::LineItem{10, 60, 110, 60, 4, surface::kBlack}});
    scene.items.push_back({3, label::LineItem{5, 45, 5, 75, 3, surface::kBlack}});
    scene.items.push_back({4, label::LineItem{60, 45, 110, 75, 2, surface::kBlack}});
    return scene;
}

TEST(Scene, BoxesEllipsesAndRulesFillTheirDotsInPngSvgAndPdf)
{
    const label::Scene scene = Shapes();
    testsupport::TempFolder folder;
    const QImage png = PngOf(scene);
    labeltest::WriteFile(folder.file("shapes.svg"), label::FileBytes(scene, label::Format::Svg));
    labeltest::WriteFile(folder.file("shapes.pdf"), label::FileBytes(scene, label::Format::Pdf));
    ASSERT_EQ(labeltest::RunProgram("rsvg-convert", {"-w", "120", "-h", "80", "-o", QString::fromStdString(folder.file("svg.png")),
                                                     QString::fromStdString(folder.file("shapes.svg"))}),
              0);
    ASSERT_EQ(labeltest::RunProgram("pdftoppm", {"-r", "100", "-png", "-singlefile",
                                                 QString::fromStdString(folder.file("shapes.pdf")),
                                                 QString::fromStdString(folder.file("pdf"))}),
              0);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    const struct {
        int x, y;
        QRgb colour;
    } dots[] = {
        // The box: outline rows 10-12 and columns 10-12 and 47-49, red inside, white outside.
        {10, 10, black}, {12, 25, black}, {30, 12, black}, {47, 25, black}, {49, 39, black},
        {13, 13, red}, {30, 25, red}, {46, 36, red}, {9, 25, white}, {50, 25, white}, {30, 9, white}, {30, 40, white},
        // The ellipse: blue ring, clear middle and corners.
        {85, 12, blue}, {62, 25, blue}, {108, 25, blue}, {85, 37, blue}, {85, 25, white}, {61, 11, white},
        // The rules: 4 dots high from row 58, 3 wide from column 4; the slanted line's middle.
        {10, 58, black}, {109, 61, black}, {60, 57, white}, {60, 62, white}, {110, 60, white},
        {4, 45, black}, {6, 74, black}, {3, 60, white}, {7, 60, white}, {5, 44, white},
        {85, 60, black}, {85, 52, white},
    };
    for (const std::string& name : {std::string("png"), std::string("svg"), std::string("pdf")}) {
        SCOPED_TRACE(name);
        const QImage image = name == "png" ? png : labeltest::Loaded(folder.file(name + ".png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), QSize(120, 80));
        for (const auto& d : dots) {
            const QRgb got = image.pixel(d.x, d.y);
            // Another program's edges may blend a shade; ours are exact.
            const int slack = name == "png" ? 0 : 60;
            EXPECT_LE(std::abs(qRed(got) - qRed(d.colour)) + std::abs(qGreen(got) - qGreen(d.colour)) +
                          std::abs(qBlue(got) - qBlue(d.colour)),
                      slack)
                << d.x << "," << d.y;
        }
    }
    // The pixels a canvas or a printer's graphic field takes are the PNG's.
    const surface::Image pixels = label::Pixels(scene);
    for (const auto& d : dots)
        EXPECT_EQ(pixels.pixel(d.x, d.y), surface::Rgb(std::uint8_t(qRed(d.colour)), std::uint8_t(qGreen(d.colour)),
                                                      std::uint8_t(qBlue(d.colour))));
}

TEST(Scene, TextLinesAreRealTextInTheirTurnedBox)
{
    label::Scene scene;
    scene.unitsPerInch = 300;
    scene.width = 600;
    scene.height = 400;
    label::TextItem text;
    text.box = {100, 50, 120, 300};
    text.rotation = 90;
    text.text = "TURNED";
    label::Caption line;
    line.text = "TURNED";
    line.font.lfHeight = -60;
    std::copy_n("Liberation Sans", 15, line.font.lfFaceName.begin());
    line.width = label::Measure(line).advance;
    line.ascent = label::Measure(line).above;
    text.lines.push_back(line);
    scene.items.push_back({0, text});
    testsupport::TempFolder folder;
    labeltest::WriteFile(folder.file("text.pdf"), label::FileBytes(scene, label::Format::Pdf));
    QByteArray out;
    ASSERT_EQ(labeltest::RunProgram("pdftotext", {QString::fromStdString(folder.file("text.pdf")), "-"}, &out), 0);
    EXPECT_TRUE(out.contains("TURNED")) << out.toStdString();
    // Turned clockwise: the ink runs down the box, nothing of it outside.
    const QImage png = PngOf(scene);
    int top = png.height(), bottom = 0, left = png.width(), right = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            if (qGray(png.pixel(x, y)) < 128) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    EXPECT_GE(left, 100);
    EXPECT_LT(right, 220);
    EXPECT_GE(top, 50);
    EXPECT_LT(bottom, 350);
    EXPECT_GT(bottom - top, 2 * (right - left));
}

TEST(SheetPdf, ScenesGoIntoCellsAsLabelsDo)
{
    std::string error;
    const std::optional<label::Sheet> sheet = label::SheetNamed("a4-3x7-63.5x38.1", error);
    ASSERT_TRUE(sheet) << error;
    label::Scene scene = Shapes();
    std::string bytes;
    label::SheetPdf pdf(*sheet, false, [&](const char* data, std::size_t size) {
        bytes.append(data, size);
        return true;
    });
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(pdf.add(scene));
    ASSERT_TRUE(pdf.finish());
    testsupport::TempFolder folder;
    labeltest::WriteFile(folder.file("sheet.pdf"), bytes);
    ASSERT_EQ(labeltest::RunProgram("pdftoppm", {"-r", "100", "-png", "-singlefile",
                                                 QString::fromStdString(folder.file("sheet.pdf")),
                                                 QString::fromStdString(folder.file("sheet"))}),
              0);
    const QImage page = labeltest::Loaded(folder.file("sheet.png"));
    // The fourth label is the second row's first: its box's red middle where its cell puts it.
    const double cellX = 7.25 / 25.4 * 100, cellY = (15.15 + 38.1) / 25.4 * 100;
    const double x = cellX + (63.5 / 25.4 * 100 - 120) / 2, y = cellY + (38.1 / 25.4 * 100 - 80) / 2;
    EXPECT_EQ(page.pixel(int(x + 30), int(y + 25)), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(int(x + 85), int(y + 25)), qRgb(255, 255, 255));
}

} // namespace
