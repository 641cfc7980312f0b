#include "CommandLine.h"
#include "Program.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <variant>

namespace {

using namespace programtest;

cli::ParsedCommandLine Parse(QStringList arguments)
{
    arguments.prepend("barcodegen");
    return cli::ParseCommandLine(arguments, 4);
}

TEST(SheetCommandLine, SheetSkipAndOutline)
{
    const cli::ParsedCommandLine parsed =
        Parse({"--sheet", "a4-3x7-63.5x38.1", "--skip", "20", "--outline", "--batch", "in.txt", "-o", "s.pdf"});
    ASSERT_TRUE(std::holds_alternative<cli::Settings>(parsed)) << std::get<cli::UsageError>(parsed).message;
    const cli::Settings& s = std::get<cli::Settings>(parsed);
    ASSERT_TRUE(s.sheet);
    EXPECT_EQ(s.sheet->name, "a4-3x7-63.5x38.1");
    EXPECT_EQ(s.skip, 20);
    EXPECT_TRUE(s.outline);
    EXPECT_EQ(s.format, cli::Format::Pdf);
    EXPECT_EQ(s.output, "s.pdf");
    EXPECT_EQ(s.batch, "in.txt");

    const cli::ParsedCommandLine listed = Parse({"--sheet-list"});
    const auto* list = std::get_if<cli::PrintAndExit>(&listed);
    ASSERT_TRUE(list);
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
        {{"--sheet", "roll", "-f", "png", "A", "-o", "s.png"}, "is a pdf, not png"},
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
        {{"--sheet", "roll", "-s", "code39", "--style", "plain", "A", "-o", "s.pdf"}, "Code 39"},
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
              "<stdin>:3: Error(54548):Illegal character for this symbology specified.\n"
              "<stdin>:5: the label is 111.1 x 11.6 mm, larger than the sheet's 38.1 x 21.2 mm labels\n");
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

} // namespace
