#include "document/DocumentFile.h"
#include "document/Scene.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace document;

// A document of one object of its own, the rest of the file sound.
std::string WithObject(const std::string& object)
{
    return R"({"format": "barcode-label/1", "size": {"width": 50, "height": 30}, "objects": [)"
           R"({"type": "text", "x": 1, "y": 1, "width": 20, "height": 5, "text": "fine"}, )" +
           object + "]}";
}

TEST(DocumentFile, BrokenDocumentsAreRefusedWithThePathOfTheirFault)
{
    const std::string barcode = R"({"type": "barcode", "x": 2, "y": 8, "width": 40, "height": 20, "symbology": "ean13", "data": "400638133393")";
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {WithObject(barcode + R"(, "xdim": "0,33mm"})"), R"(shelf.json: objects[1].xdim: "0,33mm" is not a length)"},
        {WithObject(barcode + R"(, "xdimm": 0.33})"), "shelf.json: objects[1].xdimm: unknown key for a barcode object (did you mean xdim?)"},
        {WithObject(barcode + R"(, "xdim": -1})"), "shelf.json: objects[1].xdim: -1mm is not more than 0"},
        {WithObject(barcode + R"(, "xdim": "12 furlongs"})"), R"(shelf.json: objects[1].xdim: "12 furlongs" is not a length)"},
        {WithObject(barcode + R"(, "fit": true, "xdim": 0.33})"),
         "shelf.json: objects[1].fit: fit and xdim cannot both be given: fit chooses the X-dimension"},
        {WithObject(barcode + R"(, "rotate": 45})"), "shelf.json: objects[1].rotate: 45 is not 0, 90, 180 or 270"},
        {WithObject(barcode + R"(, "human_readable": "yes"})"), R"(shelf.json: objects[1].human_readable: "yes" is not true or false)"},
        {WithObject(barcode + R"(, "ecc": "X"})"), R"(shelf.json: objects[1].ecc: "X" is not L, M, Q or H)"},
        {WithObject(barcode + R"(, "version": 41})"), "shelf.json: objects[1].version: 41 is not 1 to 40"},
        {WithObject(barcode + R"(, "colour": "#12345"})"),
         R"(shelf.json: objects[1].colour: "#12345" is not a colour (#RRGGBB, or black, white, red, green, blue, yellow, cyan, magenta, grey))"},
        {WithObject(R"({"type": "barcode", "x": 2, "y": 8, "width": 40, "height": 20, "symbology": "ean14", "data": "1"})"),
         R"(shelf.json: objects[1].symbology: "ean14" is not a symbology (barcodegen --list-symbologies names them))"},
        {WithObject(R"({"type": "barcode", "x": 2, "y": 8, "width": 40, "height": 20, "symbology": "qr"})"),
         "shelf.json: objects[1].data: missing"},
        {WithObject(R"({"type": "barcode", "x": 2, "width": 40, "height": 20, "symbology": "qr", "data": "1"})"),
         "shelf.json: objects[1].y: missing"},
        {WithObject(R"({"type": "barcode", "x": 2, "y": 1, "width": 0, "height": 20, "symbology": "qr", "data": "1"})"),
         "shelf.json: objects[1].width: 0mm is not more than 0"},
        {WithObject(R"({"type": "barcod", "x": 2, "y": 8, "width": 40, "height": 20})"),
         R"(shelf.json: objects[1].type: "barcod" is not a type of object (barcode, text, box, ellipse, line or image))"},
        {WithObject(R"({"x": 2, "y": 8, "width": 40, "height": 20})"), "shelf.json: objects[1].type: missing"},
        {WithObject(R"({"type": "text", "x": 0, "y": 0, "width": 9, "height": 4, "text": "{price"})"),
         R"(shelf.json: objects[1].text: "{price" has a { that opens a field with no } ({{ for a brace))"},
        {WithObject(R"({"type": "text", "x": 0, "y": 0, "width": 9, "height": 4, "text": "{n:x}"})"),
         R"(shelf.json: objects[1].text: "{n:x}": {n:x} is not a number's form ({n:06} pads to 6 digits with zeros, {n:6} with spaces))"},
        {WithObject(R"({"type": "text", "x": 0, "y": 0, "width": 9, "height": 4, "text": "a", "align": "middle"})"),
         R"(shelf.json: objects[1].align: "middle" is not left, centre, center or right)"},
        {WithObject(R"({"type": "text", "x": 0, "y": 0, "width": 9, "height": 4, "text": "a", "overflow": "clip"})"),
         R"(shelf.json: objects[1].overflow: "clip" is not none, wrap or shrink)"},
        {WithObject(R"({"type": "text", "x": 0, "y": 0, "width": 9, "height": 4, "text": "a", "size": "big"})"),
         R"(shelf.json: objects[1].size: "big" is not a length)"},
        {WithObject(R"({"type": "text", "x": 0, "y": 0, "width": 9, "height": 4, "text": 12})"),
         "shelf.json: objects[1].text: 12 is not a string"},
        {WithObject(R"({"type": "box", "x": 0, "y": 0, "width": 9, "height": 4, "fill": "#GG0000"})"),
         R"(shelf.json: objects[1].fill: "#GG0000" is not a colour (#RRGGBB, or black, white, red, green, blue, yellow, cyan, magenta, grey))"},
        {WithObject(R"({"type": "ellipse", "x": 0, "y": 0, "width": 9, "height": 4, "line_color": "red"})"),
         "shelf.json: objects[1].line_color: unknown key for an ellipse object (did you mean line_colour?)"},
        {WithObject(R"({"type": "line", "x": 0, "y": 0, "width": 0, "height": 0})"),
         "shelf.json: objects[1].width: a line needs a width or a height: it goes from its box's top left corner to its bottom right one"},
        {WithObject(R"({"type": "image", "x": 0, "y": 0, "width": 9, "height": 4})"), "shelf.json: objects[1].file: missing"},
        {WithObject(R"("not an object")"), R"(shelf.json: objects[1]: "not an object" is not an object ({...}))"},
        // A typo is told as itself, not as the key it leaves missing.
        {WithObject(R"({"type": "text", "x": 0, "y": 0, "width": 10, "height": 5, "txt": "hi"})"),
         "shelf.json: objects[1].txt: unknown key for a text object (did you mean text?)"},
        {WithObject(R"({"tpye": "text", "x": 0, "y": 0, "width": 10, "height": 5, "text": "hi"})"),
         "shelf.json: objects[1].tpye: unknown key for an object (did you mean type?)"},
        {WithObject(R"({"type": "box", "x": 0, "y": 0, "width": 10, "height": 5, "text": "hi"})"),
         "shelf.json: objects[1].text: unknown key for a box object"},
        {R"({"fromat": "barcode-label/1", "size": {"width": 50, "height": 30}, "objects": []})",
         "shelf.json: fromat: unknown key for a label document (did you mean format?)"},
        {R"({"format": "barcode-label/1", "size": {"widht": 50, "height": 30}, "objects": []})",
         "shelf.json: size.widht: unknown key for the label's size (did you mean width?)"},
        {R"({"format": "barcode-label/2", "size": {"width": 50, "height": 30}, "objects": [], "margin": 1})",
         R"(shelf.json: format: "barcode-label/2" is not a format this program reads ("barcode-label/1"))"},
        // A key given twice would lose one of its values, however it is spelt.
        {WithObject(barcode + R"(, "data": "400638133394"})"),
         "shelf.json: objects[1].data: given more than once (one of its values would be lost)"},
        {WithObject(barcode + R"(, "data": "400638133394"})"),
         "shelf.json: objects[1].data: given more than once (one of its values would be lost)"},
        {R"({"format": "barcode-label/1", "size": {"width": 50, "height": 30, "width": 60}, "objects": []})",
         "shelf.json: size.width: given more than once (one of its values would be lost)"},
        {R"({"format": "barcode-label/1", "size": {"width": 50, "height": 30}, "objects": [], "extra": [{}, "a", {}, "a"]})",
         "shelf.json: extra: unknown key for a label document"},
        {R"({"format": "barcode-label/2", "size": {"width": 50, "height": 30}, "objects": []})",
         R"(shelf.json: format: "barcode-label/2" is not a format this program reads ("barcode-label/1"))"},
        {R"({"size": {"width": 50, "height": 30}, "objects": []})", "shelf.json: format: missing"},
        {R"({"format": "barcode-label/1", "size": {"width": 50}, "objects": []})", "shelf.json: size.height: missing"},
        {R"({"format": "barcode-label/1", "size": {"width": 50, "height": 30, "radius": 16}, "objects": []})",
         "shelf.json: size.radius: 16mm is more than half the label's height"},
        {R"({"format": "barcode-label/1", "size": {"width": 50, "height": 30, "depth": 1}, "objects": []})",
         "shelf.json: size.depth: unknown key for the label's size"},
        {R"({"format": "barcode-label/1", "size": {"width": 50, "height": 30}, "objects": {}})",
         "shelf.json: objects: an object is not a list ([...]) of objects"},
        {R"({"format": "barcode-label/1", "size": {"width": 50, "height": 30}, "objects": [], "object": []})",
         "shelf.json: object: unknown key for a label document (did you mean objects?)"},
        {"{\"format\": \"barcode-label/1\",\n  \"size\": {\"width\": 50 \"height\": 30}}",
         "shelf.json:2:25: not JSON: unterminated object"},
        {"[1, 2]", R"(shelf.json: not a label document: it holds a list, where {"format": "barcode-label/1", ...} goes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(ReadDocument(c.json, "shelf.json", error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(DocumentFile, KeysAreTheirObjectsOwn)
{
    // The same key in two objects, and key-like text inside strings, are no repeated key.
    const std::string json = R"({"format": "barcode-label/1", "size": {"width": 50, "height": 30}, "objects": [)"
                             R"({"type": "text", "x": 1, "y": 1, "width": 20, "height": 5, "text": "{{\"text\": 1, \"text\": 2}}"},)"
                             R"({"type": "image", "x": 1, "y": 20, "width": 9, "height": 9, "file": "\ud83d\ude00.svg"}]})";
    std::string error;
    const std::optional<Document> d = ReadDocument(json, "shelf.json", error);
    ASSERT_TRUE(d) << error;
    ASSERT_EQ(d->objects.size(), 2u);
    EXPECT_EQ(std::get<Image>(d->objects[1].content).file, "\U0001F600.svg");
}

TEST(DocumentFile, LengthsTakeTheirUnits)
{
    const struct {
        const char* text;
        std::optional<double> mm;
    } cases[] = {
        {"38.1mm", 38.1}, {"38.1", std::nullopt}, {"3.81cm", 38.1}, {"1.5in", 38.1}, {"72pt", 25.4},
        {"13mil", 0.3302}, {"13 mils", 0.3302}, {" 2 mm ", 2}, {".5mm", 0.5}, {"-1mm", -1},
        {"0,33mm", std::nullopt}, {"1e2mm", std::nullopt}, {"mm", std::nullopt}, {"0x10mm", std::nullopt},
        {"infmm", std::nullopt}, {"1.2.3mm", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Length> l = ParseLength(c.text);
        ASSERT_EQ(l.has_value(), c.mm.has_value());
        if (l) {
            EXPECT_NEAR(l->mm, *c.mm, 1e-9);
        }
    }
}

// Every kind of object with every property away from its default, and lengths in every unit.
Document EveryProperty()
{
    Document d;
    d.folder = ".";
    d.width = {63.5, Unit::Mm};
    d.height = *ParseLength("1.5in");
    d.radius = *ParseLength("0.3cm");
    Barcode b;
    b.symbology = "gs1-128";
    b.data = "(01){gtin}(10){batch}";
    b.caption = "Batch {batch}";
    b.xdim = *ParseLength("13mil");
    b.barHeight = Mm(12.7);
    b.quiet = 12;
    b.barReduction = Mm(0.02);
    b.humanReadable = false;
    b.textPosition = TextPosition::Above;
    b.textStyle = TextStyle::Underline;
    b.font = "DejaVu Sans";
    b.fontSize = 7.5;
    b.ecc = Ecc::Q;
    b.version = 7;
    b.checkDigits = true;
    b.colour = 0x112233;
    b.background = surface::kWhite;
    b.textColour = 0x0000FF;
    d.objects.push_back({{Mm(1.25), Mm(2), Mm(60), *ParseLength("0.75in")}, 180, b});
    Text t;
    t.text = "Price: {price} \"\\\" {{brace}}\n\tnext";
    t.font = "Liberation Serif";
    t.size = 14.5;
    t.bold = t.italic = true;
    t.align = Align::Right;
    t.valign = VerticalAlign::Bottom;
    t.colour = 0xABCDEF;
    t.overflow = Overflow::Shrink;
    d.objects.push_back({{Mm(0), *ParseLength("12pt"), Mm(30), Mm(8)}, 90, t});
    Barcode wrapped;
    wrapped.symbology = "qr";
    wrapped.data = "ünïcode";
    wrapped.fit = true;
    d.objects.push_back({{Mm(1), Mm(1), Mm(10), Mm(10)}, 0, wrapped});
    d.objects.push_back({{Mm(0), Mm(0), Mm(63.5), Mm(38.1)}, 0, Shape{false, Mm(0), 0x00FF00, 0x0000FF}});
    d.objects.push_back({{Mm(5), Mm(5), Mm(5), Mm(5)}, 270, Shape{true, Mm(0.5), surface::kBlack, std::nullopt}});
    d.objects.push_back({{Mm(0), Mm(20), Mm(63.5), Mm(0)}, 0, Line{Mm(0.25), 0x808080}});
    d.objects.push_back({{Mm(40), Mm(2), Mm(20), Mm(10)}, 0, Image{"logos/logo.svg"}});
    d.objects.push_back({{Mm(0), Mm(0), Mm(1), Mm(1)}, 0, Text{}});
    return d;
}

TEST(DocumentFile, WhatIsWrittenReadsBackAsTheSameDocument)
{
    const Document d = EveryProperty();
    const std::string json = WriteDocument(d);
    std::string error;
    const std::optional<Document> back = ReadDocument(json, "every.bclabel", error);
    ASSERT_TRUE(back) << error << "\n" << json;
    EXPECT_EQ(*back, d) << json;
    // Units as they were given.
    EXPECT_NE(json.find(R"("height": "1.5in")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("xdim": "13mil")"), std::string::npos) << json;
    EXPECT_EQ(WriteDocument(*back), json);
}

TEST(DocumentFile, LengthsOfAnySizeAreWrittenSoThatTheyReadBack)
{
    // A length's text takes no exponent: one written as "1e-05in" would not read back.
    for (const char* length : {"0.00001in", "6666666666666666666666666666666666in", "0.0000001cm", "123456789012345678mil"}) {
        SCOPED_TRACE(length);
        std::string error;
        const std::optional<Document> d = ReadDocument(
            std::string(R"({"format": "barcode-label/1", "size": {"width": 50, "height": 30}, "objects": [)") +
                R"({"type": "line", "x": 0, "y": 1, "width": ")" + length + R"(", "height": 0}]})",
            "lengths.json", error);
        ASSERT_TRUE(d) << error;
        const std::string json = WriteDocument(*d);
        const std::optional<Document> back = ReadDocument(json, "lengths.json", error);
        ASSERT_TRUE(back) << error << "\n" << json;
        EXPECT_EQ(back->objects[0].box.width.mm, d->objects[0].box.width.mm) << json;
        EXPECT_EQ(WriteDocument(*back), json);
    }
}

TEST(DocumentFile, DefaultsAreLeftOutOfTheFile)
{
    Document d;
    Barcode b;
    b.symbology = "ean13";
    b.data = "400638133393";
    d.objects.push_back({{Mm(2), Mm(3), Mm(40), Mm(20)}, 0, b});
    EXPECT_EQ(WriteDocument(d), "{\n"
                                "  \"format\": \"barcode-label/1\",\n"
                                "  \"size\": {\"width\": 50, \"height\": 30},\n"
                                "  \"objects\": [\n"
                                "    {\"type\": \"barcode\", \"x\": 2, \"y\": 3, \"width\": 40, \"height\": 20, "
                                "\"symbology\": \"ean13\", \"data\": \"400638133393\"}\n"
                                "  ]\n"
                                "}\n");
}

TEST(DocumentFile, LoadingNamesTheFileAndFindsImagesBesideIt)
{
    testsupport::TempFolder folder;
    const std::string path = folder.file("asset.json");
    const std::string dir = folder.path().string();
    {
        std::ofstream out(path);
        out << R"({"format": "barcode-label/1", "size": {"width": 50, "height": 30}, "objects": []})";
    }
    std::string error;
    const std::optional<Document> d = LoadDocument(path, error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->folder, dir);

    EXPECT_FALSE(LoadDocument(folder.file("none.json"), error));
    EXPECT_EQ(error, folder.file("none.json") + ": cannot read: No such file or directory");
    EXPECT_FALSE(LoadDocument(dir, error));
    EXPECT_EQ(error, dir + ": a folder, not a label document");
}

// A document or picture named by a FIFO no one writes, or a device, is refused at once: neither
// may hold the program in open(), where no signal would end it.
TEST(DocumentFile, APipeOrADeviceNeverHoldsTheReader)
{
    alarm(20); // a reader that waits fails the test instead of stopping the run
    testsupport::TempFolder folder;
    const std::string pipe = folder.file("label.json");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(LoadDocument(pipe, error));
    EXPECT_EQ(error, pipe + ":1:1: not JSON: illegal value"); // as an empty file is
    EXPECT_FALSE(LoadDocument("/dev/null", error));
    EXPECT_EQ(error, "/dev/null: a device, not a label document");

    const std::string picture = folder.file("logo.png");
    ASSERT_EQ(mkfifo(picture.c_str(), 0600), 0);
    std::ofstream(folder.file("pictures.json"))
        << WithObject(R"({"type": "image", "x": 1, "y": 8, "width": 10, "height": 10, "file": "logo.png"}, )"
                      R"({"type": "image", "x": 12, "y": 8, "width": 10, "height": 10, "file": "/dev/zero"})");
    const std::optional<Document> d = LoadDocument(folder.file("pictures.json"), error);
    ASSERT_TRUE(d) << error;
    const Built built = BuildScene(*d, Row{}, RenderOptions{});
    ASSERT_EQ(built.objects.size(), 3u);
    EXPECT_EQ(built.objects[1].error, (Problem{"file", picture + " is not a PNG or SVG picture this program can read"}));
    EXPECT_EQ(built.objects[2].error, (Problem{"file", "/dev/zero is a device, not a picture's file"}));
    alarm(0);
}

} // namespace
