#include "CommandLine.h"
#include "Program.h"
#include "Renderer.h"
#include "TempFolder.h"
#include "ZplRender.h"

#include "document/DocumentFile.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using programtest::Bytes;
using programtest::RunProgram;

const QString kExamples = QStringLiteral(BCG_EXAMPLES_DIR);

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A program's standard output, or nothing when it fails.
std::optional<QByteArray> Output(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

TEST(TemplateProgram, TheShelfLabelsOf300RowsAreOnSheetsEachReadingBackAsItsRow)
{
    testsupport::TempFolder folder;
    const auto r = RunProgram({"--template", kExamples + "/shelf.bclabel", "--batch", kExamples + "/shelf-rows.csv",
                               "--sheet", "a4-3x7-63.5x38.1", "-o", "shelves.pdf", "--dpi", "300"},
                              Q(folder.path().string()));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString pdf = Q(folder.file("shelves.pdf"));
    EXPECT_TRUE(Output("pdfinfo", {pdf}).value_or("").contains("Pages:           15"));
    // Every row's price is text on the sheets.
    const QString text = QString::fromUtf8(Output("pdftotext", {pdf, "-"}).value_or("")).simplified();
    std::ifstream csv(BCG_EXAMPLES_DIR "/shelf-rows.csv");
    std::string line;
    std::getline(csv, line);
    std::vector<std::string> eans;
    int rows = 0;
    while (std::getline(csv, line)) {
        ++rows;
        // The sample's names have no comma in the row's last three fields.
        const std::size_t unit = line.rfind(','), ean = line.rfind(',', unit - 1), price = line.rfind(',', ean - 1);
        eans.push_back(line.substr(ean + 1, unit - ean - 1));
        EXPECT_TRUE(text.contains(Q("£" + line.substr(price + 1, ean - price - 1)))) << line;
    }
    EXPECT_EQ(rows, 300);
    // The first page's 21 EAN-13s, each cut out of its cell, read as their rows'.
    ASSERT_TRUE(Output("pdftoppm", {"-r", "300", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, Q(folder.file("page"))}));
    const surface::Image page = programtest::Load(Q(folder.file("page.png")));
    for (int cell = 0; cell < 21; ++cell) {
        SCOPED_TRACE(cell);
        const double x = 7.25 + (cell % 3) * 66.0, y = 15.15 + (cell / 3) * 38.1; // the sheet's published cells
        // The barcode object's box: 1 to 44 mm across, 14 to 36.5 mm down its label.
        const auto px = [](double mm) { return int(mm / 25.4 * 300); };
        const std::optional<testsupport::Decoded> read = testsupport::ReadAnySymbol(
            testsupport::Crop(page, px(x + 1), px(y + 14), px(x + 44), px(y + 36.5)), 10);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text, eans[std::size_t(cell)]);
    }
}

TEST(TemplateProgram, CountersNumberLabelsWithoutRows)
{
    testsupport::TempFolder folder;
    const auto r = RunProgram({"--template", kExamples + "/asset.bclabel", "--set", "name=Meeting room display",
                               "--start", "100", "--step", "10", "--count", "3", "-d", "tags"},
                              Q(folder.path().string()));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(Q(folder.file("tags"))).entryList(QDir::Files),
              (QStringList{"00001.png", "00002.png", "00003.png"}));
    for (const auto& [file, number] : {std::pair{"00001.png", "000100"}, {"00002.png", "000110"}, {"00003.png", "000120"}}) {
        const std::optional<testsupport::Decoded> read =
            testsupport::ReadAnySymbol(programtest::Load(Q(folder.file(std::string("tags/") + file))), 10);
        ASSERT_TRUE(read) << file;
        EXPECT_EQ(read->text, std::string("https://www.quillmarsh.co.uk/assets/") + number);
    }
    // The same three as the pages of one PDF, the number as text on each.
    ASSERT_EQ(RunProgram({"--template", kExamples + "/asset.bclabel", "--set", "name=Display", "--start", "7",
                          "--count", "3", "-o", "tags.pdf"},
                         Q(folder.path().string()))
                  .status,
              0);
    const QString text = QString::fromUtf8(Output("pdftotext", {Q(folder.file("tags.pdf")), "-"}).value_or(""));
    EXPECT_TRUE(text.contains("No. 000007") && text.contains("No. 000008") && text.contains("No. 000009")) << text.toStdString();
    EXPECT_TRUE(Output("pdfinfo", {Q(folder.file("tags.pdf"))}).value_or("").contains("Pages:           3"));
}

TEST(TemplateProgram, FaultsAreSaidWithTheirPathAndRowAndTheOtherRowsAreMade)
{
    testsupport::TempFolder folder;
    const std::string doc = folder.file("shelf.json");
    const std::string good = Bytes(kExamples + "/shelf.bclabel").toStdString();
    // A typo in a key: the document is refused before anything is made.
    std::string typo = good;
    typo.replace(typo.find("\"fit\""), 5, "\"fitt\"");
    Write(doc, typo);
    Write(folder.file("rows.csv"), "name,price,ean,unit\nOats,1.00,400638133393,per kg\nBran,2.00,123,per kg\n"
                                   "Rye,3.00,9780201379624,per kg\n");
    auto r = RunProgram({"--template", "shelf.json", "--batch", "rows.csv", "-d", "out"}, Q(folder.path().string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(),
              "barcodegen: shelf.json: objects[2].fitt: unknown key for a barcode object (did you mean fit?)\n");
    EXPECT_FALSE(QDir(Q(folder.file("out"))).exists());

    // A column the rows lack: refused before the first label.
    std::string renamed = good;
    renamed.replace(renamed.find("{price}"), 7, "{pricee}");
    Write(doc, renamed);
    r = RunProgram({"--template", "shelf.json", "--batch", "rows.csv", "-d", "out"}, Q(folder.path().string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(), "barcodegen: shelf.json: objects[3].text: {pricee} names no column of rows.csv (it "
                                   "has: name, price, ean, unit)\n");
    EXPECT_FALSE(QDir(Q(folder.file("out"))).exists());

    // A fault of the document that every row would meet: said once, as the document's, before anything is made.
    Write(doc, R"({"format": "barcode-label/1", "size": {"width": 50, "height": 30}, "objects": [)"
               R"({"type": "text", "x": 1, "y": 1, "width": 40, "height": 6, "text": "{name}"},)"
               R"({"type": "image", "x": 1, "y": 10, "width": 10, "height": 10, "file": "logo.png"}]})");
    r = RunProgram({"--template", "shelf.json", "--batch", "rows.csv", "-d", "out"}, Q(folder.path().string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(), "barcodegen: shelf.json: objects[1].file: cannot read ./logo.png"
                                   ": No such file or directory\n");
    EXPECT_FALSE(QDir(Q(folder.file("out"))).exists());

    // A label longer than a PDF page holds makes no PDF, one or several, said once as the document's.
    Write(doc, R"({"format": "barcode-label/1", "size": {"width": 6000, "height": 30}, "objects": []})");
    for (const QStringList& output : {QStringList{"-o", "long.pdf"}, QStringList{"--count", "2", "-o", "long.pdf"}}) {
        r = RunProgram(QStringList{"--template", "shelf.json"} + output, Q(folder.path().string()));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.toStdString(), "barcodegen: shelf.json: size: the label is 6000.0 x 30.0 mm, larger than a PDF "
                                       "page holds (5080.0 mm, 200 inches, a side)\n");
        EXPECT_FALSE(QFile::exists(Q(folder.file("long.pdf"))));
    }

    // Without rows, every field --set leaves without a value is said in one run.
    Write(doc, good);
    r = RunProgram({"--template", "shelf.json", "--set", "price=1", "-o", "one.png"}, Q(folder.path().string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(), "barcodegen: shelf.json: objects[0].text: {name} has no value (--set name=VALUE, or "
                                   "a --batch CSV with that column); nor have {ean}, {unit}\n");
    // A value --set gives that an object cannot take: said as the document's, with the object.
    r = RunProgram({"--template", "shelf.json", "--set", "name=Oats", "--set", "price=1", "--set", "ean=123", "--set",
                    "unit=per kg", "-o", "one.png"},
                   Q(folder.path().string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(), "barcodegen: shelf.json: objects[2].data: EAN-13 takes 12 digits, or 13 with its "
                                   "check digit: 3 given\n");

    // Rows exported with semicolons between their fields: the header is one column, and said so.
    Write(folder.file("semi.csv"), "name;price;ean;unit\nOats;1.00;400638133393;per kg\n");
    r = RunProgram({"--template", "shelf.json", "--batch", "semi.csv", "-d", "out"}, Q(folder.path().string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(), "barcodegen: shelf.json: objects[0].text: {name} names no column of semi.csv (it "
                                   "has: name;price;ean;unit); nor do {ean}, {price}, {unit}: its names are separated "
                                   "by semicolons, and a CSV batch's by commas (save it with a comma as the field "
                                   "delimiter)\n");
    EXPECT_FALSE(QDir(Q(folder.file("out"))).exists());

    // A row whose EAN-13 is wrong: said with its row and object, the others made.
    Write(doc, good);
    r = RunProgram({"--template", "shelf.json", "--batch", "rows.csv", "-d", "out", "--dpi", "203"},
                   Q(folder.path().string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(), "rows.csv:3: objects[2].data: EAN-13 takes 12 digits, or 13 with its check digit: 3 "
                                   "given\n2 written, 1 failed\n");
    EXPECT_EQ(QDir(Q(folder.file("out"))).entryList(QDir::Files), (QStringList{"00002.png", "00004.png"}));
}

// A folder's labels are made on the batch's workers: every number of them gives the same files,
// byte for byte, under the same names.
TEST(TemplateProgram, AFolderOfLabelsIsTheSameOnEveryNumberOfWorkers)
{
    testsupport::TempFolder folder;
    for (const char* jobs : {"1", "8"}) {
        const auto r = RunProgram({"--template", kExamples + "/shelf.bclabel", "--batch", kExamples + "/shelf-rows.csv",
                                   "--dpi", "203", "-j", jobs, "-d", QString("j") + jobs},
                                  Q(folder.path().string()));
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.err.toStdString(), "");
    }
    const QStringList one = QDir(Q(folder.file("j1"))).entryList(QDir::Files);
    ASSERT_EQ(one.size(), 300);
    EXPECT_EQ(one.front(), "00002.png");
    EXPECT_EQ(QDir(Q(folder.file("j8"))).entryList(QDir::Files), one);
    for (const QString& name : one)
        ASSERT_EQ(Bytes(Q(folder.file("j8/")) + name), Bytes(Q(folder.file("j1/")) + name)) << name.toStdString();
}

// Every name of a folder's run is its own before any file is written: a file column's name given
// twice, or meeting another row's numbered name, is the later row's error, --force or not.
TEST(TemplateProgram, AFileColumnsNameIsOneRowsOnly)
{
    testsupport::TempFolder folder;
    Write(folder.file("rows.csv"), "name,price,ean,unit,file\n"
                                   "Oats,1.00,4006381333931,per kg,oats\n"
                                   "Bran,2.00,5037483000000,per kg,oats\n"
                                   "Rye,3.00,5070721000011,per kg,00005\n"
                                   "Spelt,4.00,9780201379624,per kg,\n");
    const auto r = RunProgram({"--template", kExamples + "/shelf.bclabel", "--batch", "rows.csv", "--force", "-d", "out"},
                              Q(folder.path().string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(), "rows.csv:3: 'oats.png' is also the file of line 2; not written\n"
                                   "rows.csv:5: '00005.png', this line's number, is the file column of line 4; not "
                                   "written\n"
                                   "2 written, 2 failed\n");
    EXPECT_EQ(QDir(Q(folder.file("out"))).entryList(QDir::Files), (QStringList{"00005.png", "oats.png"}));
    for (const auto& [file, ean] : {std::pair{"oats.png", "4006381333931"}, {"00005.png", "5070721000011"}}) {
        const std::optional<testsupport::Decoded> read =
            testsupport::ReadAnySymbol(programtest::Load(Q(folder.file(std::string("out/") + file))), 10);
        ASSERT_TRUE(read) << file;
        EXPECT_EQ(read->text, ean) << file;
    }
}

// A document of two faces (bold and regular) is the same PDF at every run, as one symbol's is.
TEST(TemplateProgram, APdfIsTheSameBytesAtEveryRun)
{
    testsupport::TempFolder folder;
    std::optional<QByteArray> first;
    for (int run = 0; run < 6; ++run) {
        const auto r = RunProgram({"--template", kExamples + "/asset.bclabel", "--set", "name=Desk", "--count", "2", "-o",
                                   "-", "-f", "pdf"},
                                  Q(folder.path().string()));
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        if (!first)
            first = r.outBytes;
        ASSERT_TRUE(r.outBytes == *first) << "run " << run << " differs";
    }
}

// One spreadsheet serves every kind of run: a column a run cannot use is said once, with the
// first row that asks for it, and every row is still made.
TEST(TemplateProgram, AColumnARunCannotUseIsSaidOnce)
{
    testsupport::TempFolder folder;
    Write(folder.file("rows.csv"), "name,price,ean,unit,copies,file\n"
                                   "Oats,1.00,4006381333931,per kg,1,\n"
                                   "Bran,2.00,5037483000000,per kg,2,bran\n"
                                   "Rye,3.00,5070721000011,per kg,3,rye\n");
    const QStringList run = {"--template", kExamples + "/shelf.bclabel", "--batch", "rows.csv", "--dpi", "203"};
    auto r = RunProgram(run + QStringList{"-d", "out"}, Q(folder.path().string()));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.toStdString(), "barcodegen: warning: rows.csv:3: the copies column is not used: copies fill cells "
                                   "of a sheet (--sheet) or are printed (-f zpl, --print), and a folder gets one file "
                                   "a row\n");
    EXPECT_EQ(QDir(Q(folder.file("out"))).entryList(QDir::Files), (QStringList{"00002.png", "bran.png", "rye.png"}));
    r = RunProgram(run + QStringList{"-o", "all.pdf"}, Q(folder.path().string()));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.toStdString(), "barcodegen: warning: rows.csv:3: the file column is not used: it names the files "
                                   "of a folder (-d DIR), and these labels go into one\n");
    EXPECT_TRUE(Output("pdfinfo", {Q(folder.file("all.pdf"))}).value_or("").contains("Pages:           6"));
}

// -o - is standard output, as for one symbol: one label as its PNG, several as the pages of a PDF.
TEST(TemplateProgram, DashIsStandardOutput)
{
    testsupport::TempFolder folder;
    const QString asset = kExamples + "/asset.bclabel";
    const auto one = RunProgram({"--template", asset, "--set", "name=Desk", "--start", "42", "-o", "-"},
                                Q(folder.path().string()));
    ASSERT_EQ(one.status, 0) << one.err.toStdString();
    const std::optional<testsupport::Decoded> read =
        testsupport::ReadAnySymbol(surface::FromQImage(QImage::fromData(one.outBytes, "PNG")), 10);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, "https://www.quillmarsh.co.uk/assets/000042");
    const auto pages = RunProgram({"--template", asset, "--set", "name=Desk", "--count", "3", "-o", "-"},
                                  Q(folder.path().string()));
    ASSERT_EQ(pages.status, 0) << pages.err.toStdString();
    Write(folder.file("pages.pdf"), pages.outBytes.toStdString());
    EXPECT_TRUE(Output("pdfinfo", {Q(folder.file("pages.pdf"))}).value_or("").contains("Pages:           3"));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"pages.pdf"}) << "no file named '-'";
}

TEST(TemplateProgram, PrintWarningsNameTheDocumentAndTheObject)
{
    testsupport::TempFolder folder;
    Write(folder.file("small.json"),
          R"({"format": "barcode-label/1", "size": {"width": 50, "height": 30}, "objects": [)"
          R"({"type": "barcode", "x": 2, "y": 2, "width": 46, "height": 26, "symbology": "ean13", "data": "400638133393", "xdim": 0.2}]})");
    const char* const warning = "the X-dimension 0.198 mm is under GS1's retail table's least, 0.264 mm\n";
    auto r = RunProgram({"--template", "small.json", "-o", "small.png"}, Q(folder.path().string()));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.toStdString(), std::string("barcodegen: warning: small.json: objects[0].xdim: ") + warning);
    r = RunProgram({"--template", "small.json", "-o", "strict.png", "--strict"}, Q(folder.path().string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(), std::string("barcodegen: error: small.json: objects[0].xdim: ") + warning +
                                       "barcodegen: a print warning, and --strict\n");
}

TEST(TemplateProgram, OptionsOfOneSymbolAreRefusedWithTheKeyTheyAre)
{
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--xdim", "0.3", "-o", "a.png"}, "--xdim is a barcode object's xdim in a --template document"},
        {{"-s", "qr", "-o", "a.png"}, "--symbology is a barcode object's symbology in a --template document"},
        {{"--rotate", "90", "-o", "a.png"}, "--rotate is a barcode object's rotate in a --template document"},
        {{"--ratio", "2.8", "-o", "a.png"}, "--ratio is a barcode object's ratio in a --template document"},
        {{"--application", "retail", "-o", "a.png"},
         "--application is not for --template: a document's barcode is sized by its own xdim and bar_height, else "
         "its symbology's table"},
        {{"--bg", "#FF0000", "-o", "a.png"},
         "--bg is a barcode object's background in a --template document (--bg transparent leaves the label clear)"},
        {{"TEXT", "-o", "a.png"}, "a --template document takes no TEXT ('TEXT'): its fields take --set name=value"},
        {{"--count", "3", "-o", "a.png"},
         "labels in one file (-o FILE) are the pages of a pdf; a folder (-d DIR) takes a file each"},
        {{"--count", "0", "-o", "a.pdf"}, "invalid value '0' for --count (a whole number, 1 to 10000000)"},
        {{"--set", "=x", "-o", "a.png"}, "invalid value '=x' for --set (name=value)"},
        {{"--count", "2"}, "labels need a folder (-d DIR) or one PDF of them (-o FILE.pdf)"},
        {{"--print", "-f", "png"}, "a print job is a pdf or zpl, not png"},
        {{"--print", "-o", "a.pdf"}, "--print sends the labels to a printer: no -o FILE"},
        {{"--print", "--count", "2", "-d", "tags"}, "a print job is one document: no -d"},
        {{"--copies", "2", "-o", "a.pdf"}, "--copies is for ZPL (-f zpl) or a print job (--print)"},
        {{"-o", "a.gif"}, "cannot tell the file type from 'a.gif': give --format"},
    };
    testsupport::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto r = RunProgram(QStringList{"--template", kExamples + "/asset.bclabel"} + c.arguments,
                                  Q(folder.path().string()));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.toStdString(),
                  std::string("barcodegen: ") + c.message + "\nTry 'barcodegen --help' for more information.\n");
    }
    const auto r = RunProgram({"--set", "a=b", "X", "-o", "a.png"}, Q(folder.path().string()));
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.startsWith("barcodegen: --set is for the fields of a document (--template FILE)"));
}

TEST(TemplateProgram, DocumentsGoToALabelPrinterAsZpl)
{
    if (!zpltest::RendererPresent())
        GTEST_SKIP() << "no ZPL renderer here (npm zpl-renderer-js under Node)";
    testsupport::TempFolder folder;
    const auto r = RunProgram({"--template", kExamples + "/asset.bclabel", "--set", "name=Printer", "--start", "5",
                               "--count", "2", "-o", "tags.zpl"},
                              Q(folder.path().string()));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // 50 x 25 mm at 203 dpi, a format a label.
    std::string error;
    const std::optional<std::vector<QImage>> pages =
        zpltest::Render(Bytes(Q(folder.file("tags.zpl"))).toStdString(), 400, 200, 203, folder.path().string(), &error);
    ASSERT_TRUE(pages) << error;
    ASSERT_EQ(pages->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::optional<testsupport::Decoded> read =
            testsupport::ReadAnySymbol(surface::FromQImage((*pages)[i].convertToFormat(QImage::Format_RGB32)), 10);
        ASSERT_TRUE(read) << i;
        EXPECT_EQ(read->text, "https://www.quillmarsh.co.uk/assets/00000" + std::to_string(5 + i));
    }
}

// A label whose dots are more than its ZPL graphic may be drawn from fails, and leaves no file,
// where the stream once held the label's size and nothing on it.
TEST(TemplateProgram, AZplLabelTooLargeToDrawIsRefused)
{
    testsupport::TempFolder folder;
    Write(folder.file("big.json"), R"({"format": "barcode-label/1", "size": {"width": 400, "height": 400}, "objects": [)"
                                   R"({"type": "box", "x": 0, "y": 0, "width": 400, "height": 400, "fill": "black"}]})");
    const auto r = RunProgram({"--template", "big.json", "--dpi", "600", "-o", "big.zpl"}, Q(folder.path().string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(), "barcodegen: the label is 9449 x 9449 dots, more than the 64 million its ZPL graphic "
                                   "may have\nbarcodegen: no label to put in the stream; big.zpl not written\n");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"big.json"});
}

// Today's options make the document of one barcode object: that document, written as a file and
// given back with --template, makes the very same bytes.
TEST(TemplateProgram, TheOptionsLabelIsItsOwnDocumentsLabel)
{
    const struct {
        QStringList options;
        std::string text;
        const char* extension;
    } cases[] = {
        {{}, "PART-0042", "png"},
        {{"-s", "ean13", "--dpi", "203", "--rotate", "90"}, "400638133393", "pdf"},
        {{"-s", "qr", "--ecc", "H", "--fg", "#000080", "--dpi", "300"}, "https://x.test/{n}", "svg"},
        {{"-s", "code39", "--size", "large", "--height", "10", "--quiet-zone", "12"}, "AB-12", "png"},
        {{"-s", "gs1-128", "--xdim", "0.5", "--dpi", "300", "--font", "DejaVu Sans"}, "(01)09501101530003", "pdf"},
        {{"--caption", "above", "--style", "italic", "--bg", "transparent"}, "Caret ^ {x}", "svg"},
    };
    testsupport::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString extension = c.extension;
        auto r = RunProgram(c.options + QStringList{"-o", "options." + extension, "--force", "--", Q(c.text)},
                            Q(folder.path().string()));
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        // The document the same options make, through the command line's own reading of them.
        const cli::ParsedCommandLine parsed =
            cli::ParseCommandLine(QStringList{"barcodegen"} + c.options + QStringList{"-o", "x." + extension, "--", Q(c.text)}, 1);
        const cli::Settings& settings = std::get<cli::Settings>(parsed);
        document::Problem problem;
        const std::optional<document::SymbolLabel> one = document::SymbolDocument(
            cli::BarcodeOf(settings, cli::Renderer(settings).printOptions(), c.text), settings.print.rotation,
            cli::RenderOptionsOf(settings), problem);
        ASSERT_TRUE(one) << problem.message;
        Write(folder.file("one.bclabel"), document::WriteDocument(one->document));
        QStringList again = {"--template", "one.bclabel", "-o", "document." + extension, "--force"};
        if (settings.print.dpi != 384 || c.options.contains("--dpi"))
            again << "--dpi" << QString::number(settings.print.dpi);
        if (c.options.contains("--size"))
            again << "--size" << "large";
        if (settings.print.transparent)
            again << "--bg" << "transparent";
        r = RunProgram(again, Q(folder.path().string()));
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(Bytes(Q(folder.file("document." + extension.toStdString()))),
                  Bytes(Q(folder.file("options." + extension.toStdString()))));
    }
}

} // namespace
