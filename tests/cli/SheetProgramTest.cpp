#include "CommandLine.h"
#include "Program.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>
#include <vector>

namespace {

using namespace programtest;

// Puts a program name in front, since the parser expects a full argument list. The list is taken
// by value, so the caller's copy stays as it was and can still be printed in a trace.
cli::ParsedCommandLine Parse(QStringList arguments)
{
    arguments.prepend("barcodegen");
    return cli::ParseCommandLine(arguments, 4);
}

TEST(SheetCommandLine, SheetSkipAndOutline)
{
    const cli::ParsedCommandLine parsed =
        Parse({"--sheet", "a4-3x7-63.5x38.1", "--skip", "20", "--outline", "--batch", "in.txt", "-o", "s.pdf"});
    // The streamed std::get is evaluated only when the assertion fails. It suits a usage error; a
    // PrintAndExit result would make it throw instead.
    ASSERT_TRUE(std::holds_alternative<cli::Settings>(parsed)) << std::get<cli::UsageError>(parsed).message;
    const cli::Settings& s = std::get<cli::Settings>(parsed);
    ASSERT_TRUE(s.sheet);
    EXPECT_EQ(s.sheet->name, "a4-3x7-63.5x38.1");
    // A 3x7 sheet has 21 labels, so 20 is the largest skip that leaves a cell to print in. The
    // usage cases below refuse 21.
    EXPECT_EQ(s.skip, 20);
    EXPECT_TRUE(s.outline);
    // No -f is given here, yet the format has to come out as Pdf.
    EXPECT_EQ(s.format, cli::Format::Pdf);
    EXPECT_EQ(s.output, "s.pdf");
    EXPECT_EQ(s.batch, "in.txt");

    const cli::ParsedCommandLine listed = Parse({"--sheet-list"});
    const auto* list = std::get_if<cli::PrintAndExit>(&listed);
    ASSERT_TRUE(list);
    // 4 columns of 20 rows make the 80 labels listed. The two spaces before the count are part of
    // the match.
    EXPECT_NE(list->text.find("letter-4x20-1.75x0.5  80 labels"), std::string::npos);
}

TEST(SheetCommandLine, UsageErrors)
{
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--sheet", "a4", "A", "-o", "s.pdf"}, "unknown sheet 'a4'"},
        {{"--sheet", "custom:page=a4,grid=3x7", "A", "-o", "s.pdf"}, "needs page=WxH"},
        {{"--sheet", "roll", "-f", "png", "A", "-o", "s.png"}, "is a pdf or zpl, not png"},
        {{"--sheet", "roll", "--layout", "window", "A", "-o", "s.pdf"}, "--layout window"},
        {{"--sheet", "roll", "--batch", "in", "-d", "out"}, "one file"},
        {{"--sheet", "roll", "--batch", "in"}, "-o FILE"},
        {{"--sheet", "roll", "--batch", "in", "A", "-o", "s.pdf"}, "no TEXT"},
        {{"--sheet", "roll", "-o", "s.pdf"}, "no TEXT"},
        {{"--sheet", "roll", "--skip", "1", "A", "-o", "s.pdf"}, "a roll"},
        {{"--sheet", "a4-3x7-63.5x38.1", "--skip", "21", "A", "-o", "s.pdf"}, "0 to 20"},
        {{"--sheet", "a4-3x7-63.5x38.1", "--skip", "-1", "A", "-o", "s.pdf"}, "0 to 20"},
        {{"--sheet", "a4-3x7-63.5x38.1", "--name", "text", "--batch", "in", "-o", "s.pdf"}, "--name"},
        {{"--skip", "2", "A", "-o", "x.pdf"}, "--skip is for a sheet"},
        {{"--outline", "A", "-o", "x.pdf"}, "--outline is for a sheet"},
        {{"--fit", "A", "-o", "x.pdf"}, "--fit is for a sheet"},
        {{"--sheet", "roll", "--bg", "transparent", "A", "-o", "s.pdf"}, "--bg transparent"},
        {{"--sheet", "roll", "-s", "code39", "--style", "plain", "A", "-o", "s.pdf"}, "Code 39"},
        {{"--csv", "A", "-o", "x.pdf"}, "--csv is for a batch"},
        {{"--columns", "data=SKU", "A", "-o", "x.pdf"}, "--columns is for a batch"},
        {{"--columns", "sku=data", "--batch", "in", "-d", "out"}, "invalid 'sku=data' for --columns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const cli::ParsedCommandLine parsed = Parse(c.arguments);
        const auto* usage = std::get_if<cli::UsageError>(&parsed);
        ASSERT_TRUE(usage);
        EXPECT_NE(usage->message.find(c.message), std::string::npos) << usage->message;
    }
}

TEST(SheetProgram, BadLinesAreReportedAndTheOthersFillTheSheetInOrder)
{
    QTemporaryDir dir;
    // Line 3 has a character Code 128 has not, line 5 is too wide for a 38.1 mm label; line 4
    // is blank.
    const QByteArray input = "ONE\r\nTWO\nbad\xE2\x82\xAC\n\nA TEXT FAR TOO WIDE FOR THE LABEL\nTHREE\n";
    const Result r = RunProgram({"--sheet", "a4-5x13-38.1x21.2", "--skip", "63", "--size", "small", "--caption", "none",
                                 "--batch", "-", "-o", "sheet.pdf"},
                                dir.path(), input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(),
              "<stdin>:3: '\u20AC' has no Code 128 character: only Latin-1 (U+0000 to U+00FF) (character 4)\n"
              "<stdin>:5: the label is 111.1 x 11.6 mm, larger than the sheet's 38.1 x 21.2 mm labels even with "
              "modules of 0.190 mm, the narrowest its symbology is read at\n"
              "3 placed, 2 failed\n");
    const QString pdf = dir.filePath("sheet.pdf");
    // Cells 64 and 65 of the first sheet, then the first cell of the second.
    QProcess render;
    render.start("pdftoppm", {"-r", "300", "-gray", "-png", pdf, dir.filePath("page")});
    ASSERT_TRUE(render.waitForFinished(60000));
    const auto cell = [&](int page, int column, int row) {
        const QImage image(dir.filePath(QString("page-%1.png").arg(page)));
        const auto px = [](double mm) { return int(mm * 300 / 25.4); };
        return surface::FromQImage(
            image.copy(px(4.75 + column * 40.6), px(10.7 + row * 21.2), px(38.1), px(21.2)));
    };
    EXPECT_EQ(testsupport::ReadSymbol(cell(1, 3, 12), testsupport::Symbology::Code128, 0), "ONE");
    EXPECT_EQ(testsupport::ReadSymbol(cell(1, 4, 12), testsupport::Symbology::Code128, 0), "TWO");
    EXPECT_EQ(testsupport::ReadSymbol(cell(2, 0, 0), testsupport::Symbology::Code128, 0), "THREE");
    EXPECT_FALSE(QFile::exists(dir.filePath("page-3.png")));

    // The file is not replaced without --force; a sheet with no label is no file.
    const Result again = RunProgram({"--sheet", "roll", "X", "-o", "sheet.pdf"}, dir.path());
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err.toStdString(), "barcodegen: sheet.pdf exists (--force replaces it)\n");
    const Result none = RunProgram({"--sheet", "roll", "--batch", "-", "-o", "none.pdf"}, dir.path(), "bad\xE2\x82\xAC\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.endsWith("no label to put on the sheet; none.pdf not written\n")) << none.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".pdf").size(), 1);
}

TEST(CsvProgram, RowsGoOnTheSheetTheirCopiesTimesAndIntoTheirNamedFiles)
{
    QTemporaryDir dir;
    // A BOM, CRLF, a quoted caption with a comma, a row whose data has a quoted line break (row 4
    // as a spreadsheet counts it), copies, a Code 39 row and a blank row.
    QFile csv(dir.filePath("parts.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("\xEF\xBB\xBFPart No,Description,File,Copies,Symbology\r\n"
              "P-1,\"Bolt, M6\",bolt.PNG,2,\r\n"
              "P-2,,,,code39\r\n"
              "\"P\n3\xE2\x82\xAC\",x,y,1,\r\n"
              ",,,,\r\n"
              "P-4,Nut,nut,,\r\n"
              "P-5,,../../escape,,\r\n");
    csv.close();
    const QStringList columns = {"--columns", "data=Part No,caption=Description"};

    const Result sheet = RunProgram(QStringList{"--sheet", "a4-2x7-99.1x38.1", "--batch", "parts.csv", "-o", "s.pdf"} + columns,
                                    dir.path());
    EXPECT_EQ(sheet.status, 1);
    EXPECT_EQ(sheet.err.toStdString(), "barcodegen: warning: parts.csv:2: the file column is not used: it names a "
                                       "batch's files in a folder (-d DIR), and a sheet is one file\n"
                                       "parts.csv:4: '\u20AC' has no Code 128 character: only Latin-1 (U+0000 to U+00FF) (character 4)\n"
                                       "5 placed, 1 failed\n");
    QProcess text;
    text.start("pdftotext", {"-raw", dir.filePath("s.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    // Two to a row of the sheet: the copies of P-1 side by side, then P-2 (Code 39 prints its
    // data) and P-4.
    EXPECT_EQ(QString::fromUtf8(text.readAllStandardOutput()).simplified().toStdString(), "Bolt, M6 Bolt, M6 P-2 Nut P-5");

    const Result files = RunProgram(QStringList{"--batch", "parts.csv", "-d", "out"} + columns, dir.path());
    EXPECT_EQ(files.status, 1);
    EXPECT_EQ(files.err.toStdString(),
              "barcodegen: warning: parts.csv:2: the copies column is not used: copies fill cells of a sheet "
              "(--sheet) or are printed (-f zpl), and a folder gets one file a row\n"
              "parts.csv:4: '\u20AC' has no Code 128 character: only Latin-1 (U+0000 to U+00FF) (character 4)\n4 written, 1 failed\n");
    // A file column's name stays in the folder, whatever it holds.
    const QStringList written = QDir(dir.filePath("out")).entryList(QDir::Files);
    EXPECT_EQ(written, (QStringList{"00003.png", "___.._escape.png", "bolt.png", "nut.png"}));
    EXPECT_EQ(Decode(dir.filePath("out/___.._escape.png"), testsupport::Symbology::Code128), "P-5");
    EXPECT_FALSE(QFile::exists(dir.filePath("escape.png")));
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).absoluteFilePath("../escape.png")));
    EXPECT_EQ(Decode(dir.filePath("out/bolt.png"), testsupport::Symbology::Code128), "P-1");
    EXPECT_EQ(Decode(dir.filePath("out/00003.png"), testsupport::Symbology::Code39), "P-2");

    // Without --columns the header names columns this program does not know.
    const Result unknown = RunProgram({"--batch", "parts.csv", "-d", "out2"}, dir.path());
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err.toStdString(),
              "parts.csv:1: unknown column 'Part No', 'Description'; the columns used are 'File', 'Copies', "
              "'Symbology' (the columns are data, caption, file, symbology, copies; --columns maps other names to "
              "them and ignores the rest)\n");
    EXPECT_TRUE(QDir(dir.filePath("out2")).entryList(QDir::Files).isEmpty());
}

// --fit, and a sheet's label no module width is asked of, narrow the module a whole dot at a time
// until the label fits, and never below the narrowest module the symbology is read at (0.19 mm
// for Code 128: 3 dots at 300 dpi); -v says the module drawn.
TEST(SheetProgram, FitNarrowsTheModuleByWholeDotsUntilTheLabelFits)
{
    QTemporaryDir dir;
    const QStringList sheet = {"--sheet", "a4-5x13-38.1x21.2", "--caption", "none", "--dpi", "300"};
    const Result refused = RunProgram(sheet + QStringList{"--xdim", "0.508", "PART-0001", "-o", "no.pdf"}, dir.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.startsWith("barcodegen: the label is ")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("(--fit narrows its modules to fit, down to 0.190 mm)")) << refused.err.toStdString();
    // Modules of 2 dots (0.169 mm) would fit this one; it is refused instead.
    const Result tooLong = RunProgram(sheet + QStringList{"--fit", "PART-0001-LONGER", "-o", "no.pdf"}, dir.path());
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_TRUE(tooLong.err.contains("even with modules of 0.190 mm, the narrowest its symbology is read at"))
        << tooLong.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("no.pdf")));

    const Result fitted =
        RunProgram(sheet + QStringList{"-v", "--fit", "--xdim", "0.508", "PART-0001", "-o", "fit.pdf"}, dir.path());
    ASSERT_EQ(fitted.status, 0) << fitted.err.toStdString();
    // Said once, as drawn: not also the module asked before the sheet narrowed it.
    EXPECT_EQ(fitted.err.toStdString(), "barcodegen: X-dimension 0.254 mm (10.0 mils): 3 dots at 300 dpi, narrowed "
                                        "from 0.508 mm asked to fit the sheet's labels\n");
    // A batch says the first label's module, then each label's drawn with another.
    QFile lines(dir.filePath("fit.txt"));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    lines.write("P1\nPART-0001\nP2\nP3\n");
    lines.close();
    const Result batch =
        RunProgram(sheet + QStringList{"-v", "--fit", "--xdim", "0.4", "--batch", "fit.txt", "-o", "batch.pdf"},
                   dir.path());
    ASSERT_EQ(batch.status, 0) << batch.err.toStdString();
    EXPECT_EQ(batch.err.toStdString(),
              "fit.txt:1: X-dimension 0.423 mm (16.7 mils): 5 dots at 300 dpi, 0.400 mm asked\n"
              "fit.txt:2: X-dimension 0.254 mm (10.0 mils): 3 dots at 300 dpi, narrowed from 0.400 mm asked to fit "
              "the sheet's labels\n"
              "fit.txt:3: X-dimension 0.423 mm (16.7 mils): 5 dots at 300 dpi, 0.400 mm asked\n");
    const Result unasked = RunProgram(sheet + QStringList{"PART-0001", "-o", "unasked.pdf"}, dir.path());
    EXPECT_EQ(unasked.status, 0) << unasked.err.toStdString();
    QProcess render;
    render.start("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", dir.filePath("fit.pdf"), dir.filePath("fit")});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page = QImage(dir.filePath("fit.png")).convertToFormat(QImage::Format_Grayscale8);
    const auto px = [](double mm) { return int(mm * 300 / 25.4); };
    const QImage cell = page.copy(px(4.75), px(10.7), px(38.1), px(21.2));
    EXPECT_EQ(testsupport::ReadSymbol(surface::FromQImage(cell), testsupport::Symbology::Code128, 0), "PART-0001");
    // Modules of whole dots at the dpi asked: across the bars every run of black or white at
    // 300 dpi is a whole number of the narrowest one, which is narrower than the 6 dots asked.
    std::vector<int> runs;
    const uchar* row = cell.constScanLine(cell.height() / 2);
    int first = 0, last = cell.width() - 1;
    while (first < last && row[first] > 127)
        ++first;
    while (last > first && row[last] > 127)
        --last;
    for (int x = first, start = first; x <= last + 1; ++x)
        if (x == last + 1 || (row[x] > 127) != (row[start] > 127)) {
            runs.push_back(x - start);
            start = x;
        }
    ASSERT_GT(runs.size(), 60u);
    const int module = *std::min_element(runs.begin(), runs.end());
    EXPECT_EQ(module, 3);
    for (const int run : runs)
        EXPECT_EQ(run % module, 0) << run << " of " << module;
}

} // namespace

namespace {

// A sheet's label no module width is asked of takes the widest whole-dot module that fits its
// cell, within what its symbology is read at: the everyday symbols fit the everyday sheets.
TEST(SheetProgram, DefaultLabelsFitTheSheetsTheyAreMadeFor)
{
    const struct {
        const char* sheet;
        const char* symbology;
        const char* text;
        const char* read; // as the reader gives it
        QStringList options = {};
    } rows[] = {
        {"a4-3x7-63.5x38.1", "code128", "PART-0042", "PART-0042"},
        {"letter-3x10-2.625x1", "code128", "PART-0042", "PART-0042"},
        {"a4-3x8-63.5x33.9", "code39", "PART-42", "PART-42"},
        {"a4-3x7-63.5x38.1", "ean13", "400638133393", "4006381333931"},
        {"a4-4x10-48.5x25.4", "upca", "03600029145", "036000291452"},
        // GS1's 31.75 mm bars and their digits are taller than this label: lower bars are asked for.
        {"a4-2x7-99.1x38.1", "gs1-128", "(01)09501101530003", "0109501101530003", {"--height", "25"}},
    };
    QTemporaryDir dir;
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.sheet) + " " + r.symbology);
        const Result made =
            RunProgram(QStringList{"--force", "--sheet", r.sheet, "-s", r.symbology, r.text, "-o", "s.pdf"} + r.options,
                       dir.path());
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
        QProcess render;
        render.start("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", dir.filePath("s.pdf"), dir.filePath("s")});
        ASSERT_TRUE(render.waitForFinished(60000));
        const std::optional<testsupport::Decoded> read =
            testsupport::ReadAnySymbol(surface::FromQImage(QImage(dir.filePath("s.png"))), 0);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text.substr(0, std::string(r.read).size()), r.read);
    }
}

} // namespace

namespace {

// A page a PDF cannot hold is refused, a custom sheet's on the command line, a roll's (the label's
// own size) for its label, where it used to give a file of a zero page at exit 0.
TEST(SheetProgram, PagesPastWhatAPdfHoldsAreRefused)
{
    QTemporaryDir dir;
    const Result custom =
        RunProgram({"--sheet", "custom:page=1e10x1e10,label=50x30,grid=1x1", "A", "-o", "c.pdf"}, dir.path());
    EXPECT_EQ(custom.status, 2);
    EXPECT_TRUE(custom.err.startsWith("barcodegen: --sheet custom: a page of 1e+10 x 1e+10 mm is outside what a PDF "
                                      "holds (each side 1.058 to 5080 mm, 200 inches)\n"))
        << custom.err.toStdString();
    const Result roll = RunProgram({"--sheet", "roll", "--xdim", "10", QString(600, 'A'), "-o", "r.pdf"}, dir.path());
    EXPECT_EQ(roll.status, 1);
    EXPECT_TRUE(roll.err.startsWith("barcodegen: the label is 66470.3 x 333.3 mm, larger than a PDF page holds "
                                    "(5080.0 mm, 200 inches, a side)\n"))
        << roll.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("c.pdf")) || QFile::exists(dir.filePath("r.pdf")));
}

} // namespace

namespace {

// On a terminal a batch's sheets show their progress and end with what was placed, as a batch
// into a folder does (util-linux's script gives the run a terminal).
TEST(SheetProgram, ABatchsSheetsShowProgressOnATerminal)
{
    QTemporaryDir dir;
    QFile in(dir.filePath("in.txt"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 200; ++i)
        in.write("L-" + QByteArray::number(i) + "\n");
    in.close();
    QProcess terminal;
    terminal.setWorkingDirectory(dir.path());
    terminal.start("script", {"-qec", QString(BARCODEGEN_PATH) + " --sheet a4-5x13-38.1x21.2 --batch in.txt -o s.pdf",
                              "/dev/null"});
    if (!terminal.waitForStarted())
        GTEST_SKIP() << "no script(1) to give the run a terminal";
    ASSERT_TRUE(terminal.waitForFinished(60000));
    EXPECT_EQ(terminal.exitCode(), 0);
    const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
    EXPECT_TRUE(shown.contains("] 200/200 100%")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("200 placed, 0 failed\r\n")) << shown.toStdString();
}

} // namespace
