#include "Rendering.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using namespace document;

Object BarcodeAt(Frame box, Barcode b, int rotate = 0) { return {box, rotate, std::move(b)}; }

Barcode Symbol(const char* symbology, const char* data)
{
    Barcode b;
    b.symbology = symbology;
    b.data = data;
    return b;
}

Frame At(double x, double y, double w, double h) { return {Mm(x), Mm(y), Mm(w), Mm(h)}; }

Row OneRow(std::vector<std::string> names, std::vector<std::string> values)
{
    Row row;
    row.names = std::move(names);
    row.values = std::move(values);
    return row;
}

// A label of a text object first and the object under test second: whatever the second one
// does, the first is still made.
TEST(Scene, AnObjectThatMakesNothingSaysWhyAndTheRestOfTheLabelIsMade)
{
    Text name;
    name.text = "Oat drink";
    const Object first{At(1, 1, 40, 6), 0, name};
    Barcode qrCaption = Symbol("qr", "x");
    qrCaption.caption = "x";
    Barcode eanEcc = Symbol("ean13", "400638133393");
    eanEcc.ecc = Ecc::H;
    Barcode qrHeight = Symbol("qr", "x");
    qrHeight.barHeight = Mm(10);
    Barcode eanQuiet = Symbol("ean13", "400638133393");
    eanQuiet.quiet = 12;
    Barcode code39Above = Symbol("code39", "AB");
    code39Above.textPosition = TextPosition::Above;
    Barcode bigX = Symbol("code128", "PART-0042");
    bigX.xdim = Mm(1);
    Barcode justTaller = Symbol("code128", "PART");
    justTaller.xdim = Mm(0.25);
    justTaller.barHeight = Mm(16.76);
    Text wide;
    wide.text = "A name far too long for a box of ten millimetres";
    Text wideWrapped = wide;
    wideWrapped.overflow = Overflow::Wrap;
    Text oneWord;
    oneWord.text = "Supercalifragilistic";
    oneWord.overflow = Overflow::Wrap;
    Text tall;
    tall.text = "one\ntwo\nthree";
    Image missing{"no-such-logo.png"};
    Image notAPicture{"."};
    const struct {
        Object object;
        Row row;
        const char* error;
    } cases[] = {
        {BarcodeAt(At(1, 8, 45, 20), Symbol("ean13", "123")), {},
         "objects[1].data: EAN-13 takes 12 digits, or 13 with its check digit: 3 given"},
        {BarcodeAt(At(1, 8, 45, 20), Symbol("ean13", "4006381333932")), {},
         "objects[1].data: wrong check digit: the 13th digit of EAN-13 4006381333932 is 2, 400638133393 needs 1"},
        {BarcodeAt(At(1, 8, 45, 20), Symbol("ean13", "{ean}")), OneRow({"ean"}, {"12ab"}),
         "objects[1].data: EAN-13 takes digits only: 'a' at character 3 is not one"},
        {BarcodeAt(At(1, 8, 45, 20), Symbol("ean13", "{gtin}")), OneRow({"ean"}, {"1"}),
         "objects[1].data: no column gtin for {gtin}"},
        {BarcodeAt(At(1, 8, 45, 20), Symbol("gs1-128", "(01){gtin}(10){batch}")),
         OneRow({"gtin", "batch"}, {"09501101530003", "AB\\"}),
         R"(objects[1].data: {batch} is "AB\": a backslash is not a character of GS1 data)"},
        {BarcodeAt(At(1, 8, 45, 20), Symbol("gs1-128", "(01)09501101530004")), {},
         "objects[1].data: (01): 09501101530004 has check digit 4, 3 expected"},
        {BarcodeAt(At(1, 8, 45, 20), Symbol("code39", "a#b")), {},
         "objects[1].data: Code 39 has no symbol for a character of this text (0-9, A-Z or a-z, space and - . $ / + % only)"},
        {BarcodeAt(At(1, 8, 45, 20), Symbol("qr", "")), {}, "objects[1].data: the text is empty"},
        {BarcodeAt(At(1, 8, 20, 20), bigX), {},
         "objects[1]: the symbol is 145.3 mm x 20.1 mm with its quiet zones, larger than its box of 20.0 mm x 20.1 mm "
         "(fit: true chooses the largest module that fits)"},
        {BarcodeAt(At(1, 8, 45, 20.15), justTaller), {}, // one dot over: told in hundredths, not "20.2 than 20.2"
         "objects[1]: the symbol is 25.15 mm x 20.24 mm with its quiet zones, larger than its box of 44.96 mm x 20.15 mm "
         "(fit: true chooses the largest module that fits)"},
        {BarcodeAt(At(1, 8, 45, 2), Symbol("code128", "PART")), {},
         "objects[1].height: the box is 2.0 mm high: the symbol's quiet zones and text alone take 6.8 mm"},
        {BarcodeAt(At(1, 8, 20, 20), qrCaption), {},
         "objects[1].caption: qr is printed without a caption: a caption is for code128"},
        {BarcodeAt(At(1, 8, 45, 20), eanEcc), {}, "objects[1].ecc: ecc is for qr and aztec, not ean13"},
        {BarcodeAt(At(1, 8, 20, 20), qrHeight), {},
         "objects[1].bar_height: qr is a matrix of square modules: it has no bar height"},
        {BarcodeAt(At(1, 8, 45, 20), eanQuiet), {},
         "objects[1].quiet: ean13 has its standard's quiet zones (they scale with xdim): quiet is for the Code 128 "
         "family and code39"},
        {BarcodeAt(At(1, 8, 45, 20), code39Above), {},
         "objects[1].text_position: Code 39 always has its text below, in its own font: text_position and "
         "text_style are for the Code 128 family"},
        {{At(1, 8, 10, 6), 0, wide}, {},
         "objects[1].text: the text is 73.5 mm wide, more than its box's 10.0 mm (overflow: wrap or shrink)"},
        {{At(1, 8, 30, 6), 0, wideWrapped}, {},
         "objects[1].text: its 3 lines are 12.1 mm high, more than its box's 6.0 mm"},
        {{At(1, 8, 10, 20), 0, oneWord}, {},
         "objects[1].text: \"Supercalifragilistic\" is 28.4 mm wide, more than its box's 10.0 mm (overflow: shrink)"},
        {{At(1, 8, 30, 6), 0, tall}, {}, "objects[1].text: its 3 lines are 12.1 mm high, more than its box's 6.0 mm (overflow: shrink)"},
        {{At(45, 8, 10, 6), 0, name}, {}, "objects[1].width: the box ends 5.0 mm past the label's right edge"},
        {{At(-1, 8, 10, 6), 0, name}, {}, "objects[1].x: the box starts 1.0 mm left of the label"},
        {{At(1, 28, 10, 6), 0, name}, {}, "objects[1].height: the box ends 4.0 mm past the label's bottom edge"},
        {{At(1, 8, 10, 6), 0, missing}, {}, "objects[1].file: cannot read ./no-such-logo.png: No such file or directory"},
        {{At(1, 8, 10, 6), 0, notAPicture}, {}, "objects[1].file: cannot read ./.: Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Document d;
        d.folder = ".";
        d.objects = {first, c.object};
        const Built built = BuildScene(d, c.row, RenderOptions{});
        EXPECT_FALSE(built.ok());
        EXPECT_EQ(built.error(), c.error);
        ASSERT_EQ(built.objects.size(), 2u);
        EXPECT_FALSE(built.objects[0].error);
        // The label is made without the object.
        ASSERT_EQ(built.scene.items.size(), 1u);
        EXPECT_EQ(built.scene.items[0].object, 0);
    }
}

// The symbol of a barcode object as its label alone would be: where the object put it.
const label::SymbolItem& SymbolOf(const Built& built, std::size_t at = 0)
{
    return std::get<label::SymbolItem>(built.scene.items.at(at).content);
}

std::pair<int, int> TurnedSize(const label::Label& l)
{
    return l.rotation % 180 ? std::pair{l.height, l.width} : std::pair{l.width, l.height};
}

TEST(Scene, FitChoosesTheLargestWholeDotModuleThatFits)
{
    for (const char* symbology : {"code128", "ean13", "qr", "itf14", "datamatrix"}) {
        for (const int rotate : {0, 90}) {
            SCOPED_TRACE(std::string(symbology) + " " + std::to_string(rotate));
            Barcode b = Symbol(symbology, std::string(symbology) == "ean13" ? "400638133393"
                                          : std::string(symbology) == "itf14" ? "1540014128876" : "PART-42");
            b.fit = true;
            Document d;
            d.width = Mm(80);
            d.height = Mm(60);
            d.objects = {BarcodeAt(At(2, 3, 70, 50), b, rotate)};
            const Built built = BuildScene(d, {}, RenderOptions{});
            ASSERT_TRUE(built.ok()) << *built.error();
            const label::SymbolItem& item = SymbolOf(built);
            const int dots = item.label.moduleWidth;
            // One dot more no longer fits.
            b.fit = false;
            b.xdim = Mm((dots + 1) * 25.4 / 300);
            d.objects = {BarcodeAt(At(2, 3, 70, 50), b, rotate)};
            const Built larger = BuildScene(d, {}, RenderOptions{});
            ASSERT_FALSE(larger.ok());
            EXPECT_NE(larger.error()->find("larger than its box"), std::string::npos) << *larger.error();
            // Centred in its box, which holds it whole; a linear symbol as high as the box.
            const auto [w, h] = TurnedSize(item.label);
            const label::Place box{24, 35, 850 - 24, 626 - 35};
            EXPECT_EQ(item.x, box.x + (box.width - w) / 2);
            EXPECT_EQ(item.y, box.y + (box.height - h) / 2);
            EXPECT_EQ(item.label.rotation, rotate);
            if (std::string(symbology) == "code128" || std::string(symbology) == "ean13") {
                EXPECT_EQ(rotate == 0 ? h : w, rotate == 0 ? box.height : box.width);
            }
        }
    }
}

TEST(Scene, ARotatedSymbolReadsBackInItsBox)
{
    Document d;
    d.width = Mm(30);
    d.height = Mm(70);
    Barcode b = Symbol("code128", "{n:05}");
    b.xdim = Mm(0.25);
    d.objects = {BarcodeAt(At(5, 3, 20, 64), b, 270)};
    Row row;
    row.number = 7;
    const Built built = BuildScene(d, row, RenderOptions{});
    ASSERT_TRUE(built.ok()) << *built.error();
    const label::SymbolItem& item = SymbolOf(built);
    const auto [w, h] = TurnedSize(item.label);
    EXPECT_EQ(w, 236); // the box's width in dots: the bars run its whole width
    EXPECT_LE(h, 756);
    const surface::Image pixels = label::Pixels(built.scene);
    const std::optional<testsupport::Decoded> read = testsupport::ReadAnySymbol(pixels, 10);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, "00007");
    EXPECT_EQ(item.data, "00007");
}

TEST(Scene, AFieldInGs1DataIsDataBracketsIncluded)
{
    Document d;
    Barcode b = Symbol("gs1-128", "(01){gtin}(10){batch}");
    b.fit = true;
    d.objects = {BarcodeAt(At(1, 1, 48, 28), b)};
    const Built built = BuildScene(d, OneRow({"gtin", "batch"}, {"09501101530003", "AB(21)X"}), RenderOptions{});
    ASSERT_TRUE(built.ok()) << *built.error();
    const std::optional<testsupport::Decoded> read = testsupport::ReadAnySymbol(label::Pixels(built.scene), 10);
    ASSERT_TRUE(read);
    // One batch of seven characters, no element (21).
    EXPECT_EQ(read->text, "0109501101530003" "10AB(21)X");
}

TEST(Scene, PrintWarningsPointAtTheirKey)
{
    Document d;
    Barcode b = Symbol("code128", "X1");
    b.xdim = Mm(0.3);       // 3.5 dots at 300 dpi: rounded 15 % away
    b.colour = 0xD0D0D0;    // light grey bars
    d.objects = {BarcodeAt(At(1, 1, 48, 28), b)};
    const Built built = BuildScene(d, {}, RenderOptions{});
    ASSERT_TRUE(built.ok()) << *built.error();
    ASSERT_EQ(built.objects[0].warnings.size(), 2u);
    EXPECT_EQ(built.objects[0].warnings[0].key, "xdim");
    EXPECT_EQ(built.objects[0].warnings[1].key, "colour");
    EXPECT_EQ(built.objects[0].xdim->dots, 4);
    EXPECT_EQ(built.warnings()[0].rfind("objects[0].xdim: the X-dimension 0.300 mm becomes 4 dots at 300 dpi", 0), 0u)
        << built.warnings()[0];
}

TEST(Scene, TextIsSetInItsBoxAsAligned)
{
    Document d;
    d.width = Mm(60);
    d.height = Mm(40);
    Text right;
    right.text = "Price {price}";
    right.align = Align::Right;
    right.valign = VerticalAlign::Bottom;
    Text wrapped;
    wrapped.text = "one two three four five six";
    wrapped.overflow = Overflow::Wrap;
    Text shrunk;
    shrunk.text = "A rather long product name";
    shrunk.size = 30;
    shrunk.overflow = Overflow::Shrink;
    d.objects = {{At(0, 0, 50, 10), 0, right}, {At(0, 10, 15, 20), 0, wrapped}, {At(0, 30, 30, 10), 0, shrunk}};
    const Built built = BuildScene(d, OneRow({"price"}, {"1.99"}), RenderOptions{});
    ASSERT_TRUE(built.ok()) << *built.error();
    const auto& r = std::get<label::TextItem>(built.scene.items[0].content);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.text, "Price 1.99");
    EXPECT_EQ(r.lines[0].x + r.lines[0].width, r.box.width); // flush right
    EXPECT_GT(r.lines[0].y, r.box.height / 2);                 // at the bottom

    const auto& w = std::get<label::TextItem>(built.scene.items[1].content);
    ASSERT_GT(w.lines.size(), 1u);
    std::string joined;
    for (const label::Caption& line : w.lines) {
        EXPECT_LE(line.width, w.box.width) << line.text;
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, wrapped.text);
    for (std::size_t i = 1; i < w.lines.size(); ++i)
        EXPECT_GT(w.lines[i].y, w.lines[i - 1].y);

    const auto& s = std::get<label::TextItem>(built.scene.items[2].content);
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_LE(s.lines[0].width, s.box.width);
    EXPECT_LT(-s.lines[0].font.lfHeight, 125); // 30 pt at 300 dpi, made smaller
    EXPECT_GT(s.lines[0].width, s.box.width * 9 / 10); // but no smaller than it must
}

TEST(Scene, PicturesKeepTheirAspectCentredInTheirBox)
{
    testsupport::TempFolder folder;
    // A 4 x 2 PNG, red left half, blue right half.
    QImage png(4, 2, QImage::Format_RGB32);
    png.fill(Qt::red);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            png.setPixel(x, y, qRgb(0, 0, 255));
    png.save(QString::fromStdString(folder.file("logo.png")));
    doctest::WriteFile(folder.file("mark.svg"),
                       R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#00FF00"/></svg>)");
    Document d;
    d.folder = folder.path().string();
    d.width = Mm(25.4);
    d.height = Mm(25.4);
    d.objects = {{At(0, 0, 25.4, 25.4), 0, Image{"logo.png"}}, {At(0, 20.32, 5.08, 5.08), 0, Image{folder.file("mark.svg")}}};
    RenderOptions options;
    options.dpi = 100;
    const Built built = BuildScene(d, {}, options);
    ASSERT_TRUE(built.ok()) << *built.error();
    const auto& logo = std::get<label::ImageItem>(built.scene.items[0].content);
    EXPECT_EQ(logo.box, (label::Place{0, 25, 100, 50}));
    for (const label::Format format : {label::Format::Png, label::Format::Pdf}) {
        const QImage drawn = doctest::Drawn(built.scene, format, folder);
        ASSERT_FALSE(drawn.isNull());
        // Smoothed while scaled: a shade either way.
        const auto near = [&](int x, int y, QRgb want) {
            const QRgb got = drawn.pixel(x, y);
            return std::abs(qRed(got) - qRed(want)) <= 2 && std::abs(qGreen(got) - qGreen(want)) <= 2 &&
                   std::abs(qBlue(got) - qBlue(want)) <= 2;
        };
        EXPECT_TRUE(near(25, 50, qRgb(255, 0, 0)));
        EXPECT_TRUE(near(75, 50, qRgb(0, 0, 255)));
        EXPECT_TRUE(near(50, 10, qRgb(255, 255, 255))); // above the picture: the label
        EXPECT_TRUE(near(10, 90, qRgb(0, 255, 0)));     // the SVG
    }
}

TEST(Scene, AOneSymbolDocumentBuildsItsOwnSceneAgainAndSurvivesItsFile)
{
    struct Case {
        const char* symbology;
        const char* data;
        int rotate;
        int dpi;
    };
    const Case cases[] = {{"code128", "Part {42}", 0, 300},  {"code128b", "ABC", 90, 203}, {"ean13", "400638133393", 180, 600},
                          {"itf14", "1540014128876", 270, 300}, {"qr", "https://x.test/", 90, 203},
                          {"code39", "AB-1", 0, 300},         {"gs1-128", "(01)09501101530003", 0, 300},
                          {"upca", "03600029145", 0, 203}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbology);
        Barcode b = Symbol(c.symbology, Literal(c.data).c_str());
        b.background = surface::kWhite;
        RenderOptions options;
        options.dpi = c.dpi;
        Problem problem;
        const std::optional<SymbolLabel> one = SymbolDocument(b, c.rotate, options, problem);
        ASSERT_TRUE(one) << problem.message;
        EXPECT_EQ(BuildScene(one->document, {}, options).scene, one->built.scene);
        std::string error;
        const std::optional<Document> back = ReadDocument(WriteDocument(one->document), "one.bclabel", error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(BuildScene(*back, {}, options).scene, one->built.scene);
        // Its data as it stands, braces and all.
        EXPECT_EQ(std::get<label::SymbolItem>(one->built.scene.items.front().content).data.find("{{"),
                  std::string::npos);
    }
}

} // namespace
