#include "designer/CommandLine.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using designer::LabelRun;

TEST(CommandLine, EachRunIsTheTemplateCommandThatMakesIt)
{
    LabelRun sheet;
    sheet.kind = LabelRun::Kind::Sheet;
    sheet.document = "/home/me/labels/shelf.bclabel";
    sheet.rows = "/home/me/labels/rows.csv";
    sheet.sheet = "a4-3x7-63.5x38.1";
    sheet.skip = 4;
    sheet.outline = true;
    sheet.dpi = 600;
    sheet.output = "/home/me/labels/shelf.pdf";

    LabelRun counted = sheet;
    counted.rows.clear();
    counted.count = 40;
    counted.start = 1000;
    counted.step = 10;
    counted.sheet = "Avery L7160";
    counted.skip = 0;
    counted.outline = false;

    LabelRun one;
    one.kind = LabelRun::Kind::Png;
    one.document = "/home/me/My Labels/shelf.bclabel";
    one.values = {{"name", "Tea \"Earl Grey\" 50's"}, {"price", "3.25"}};
    one.start = 3;
    one.dpi = 203;
    one.output = "/tmp/tea.png";

    const struct {
        const LabelRun& run;
        const char* line;
    } rows[] = {
        {sheet, "barcodegen --template /home/me/labels/shelf.bclabel --batch /home/me/labels/rows.csv --sheet "
                "a4-3x7-63.5x38.1 --skip 4 --outline --dpi 600 -o /home/me/labels/shelf.pdf"},
        {counted, "barcodegen --template /home/me/labels/shelf.bclabel --count 40 --sheet 'Avery L7160' --start 1000 "
                  "--step 10 --dpi 600 -o /home/me/labels/shelf.pdf"},
        {one, "barcodegen --template '/home/me/My Labels/shelf.bclabel' --set 'name=Tea \"Earl Grey\" 50'\\''s' --set "
              "price=3.25 --start 3 -f png --dpi 203 -o /tmp/tea.png"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(designer::CommandLineOf(r.run), r.line);
}

// The shell gives every word back exactly, whatever it holds.
TEST(CommandLine, AShellReadsEveryWordBackAsItWas)
{
    for (const char* word : {"plain", "two words", "it's", "$HOME", "`id`", "a;b|c&d", "*.csv", "~", "\\", "\"q\"",
                             "line\nbreak", "\u00e9t\u00e9", "", "!bang"}) {
        QProcess sh;
        sh.start("/bin/sh", {"-c", QString::fromStdString("printf %s " + designer::ShellWord(word))});
        ASSERT_TRUE(sh.waitForFinished(10000));
        EXPECT_EQ(sh.readAllStandardOutput().toStdString(), word) << designer::ShellWord(word);
    }
}

} // namespace
