#include "Program.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTransform>

#include "files/ReplacementFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using namespace programtest;
using testsupport::Symbology;

bool Dark(surface::Color c)
{
    return (surface::RedOf(c) * 299 + surface::GreenOf(c) * 587 + surface::BlueOf(c) * 114) / 1000 < 128;
}

int DarkRuns(const surface::Image& image, int y)
{
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool d = Dark(image.pixel(x, y));
        runs += d && !inside;
        inside = d;
    }
    return runs;
}

// Rows crossed by the bars (many dark runs) and rows holding only caption ink.
struct Rows {
    std::vector<int> bars, caption;
};

Rows RowsOf(const surface::Image& image)
{
    Rows r;
    for (int y = 0; y < image.height(); ++y) {
        const int runs = DarkRuns(image, y);
        if (runs >= 18)
            r.bars.push_back(y);
        else if (runs > 0)
            r.caption.push_back(y);
    }
    return r;
}

// The width of the first bar in the middle of the bars: the start character opens with a bar
// two modules wide in Code 128 and one module wide in Code 39.
int FirstBarWidth(const surface::Image& image)
{
    const Rows rows = RowsOf(image);
    if (rows.bars.empty())
        return 0;
    const int y = rows.bars[rows.bars.size() / 2];
    int x = 0;
    while (x < image.width() && !Dark(image.pixel(x, y)))
        ++x;
    int w = 0;
    while (x + w < image.width() && Dark(image.pixel(x + w, y)))
        ++w;
    return w;
}

long long Ink(const surface::Image& image, const std::vector<int>& rows)
{
    long long n = 0;
    for (int y : rows)
        for (int x = 0; x < image.width(); ++x)
            n += Dark(image.pixel(x, y));
    return n;
}

int LongestRun(const surface::Image& image, const std::vector<int>& rows)
{
    int best = 0;
    for (int y : rows) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = Dark(image.pixel(x, y)) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

QStringList FileListUnder(const QString& folder)
{
    QStringList all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        all << QDir(folder).relativeFilePath(it.next());
    all.sort();
    return all;
}

std::string Names(QStringList names)
{
    names.sort();
    return names.join(" | ").toStdString();
}

std::string FilesUnder(const QString& folder) { return Names(FileListUnder(folder)); }

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        dir = tmp.path();
    }
    QString path(const QString& name) const { return dir + "/" + name; }
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir tmp;
    QString dir;
};

TEST_F(Program, SymbologyDecodesAsTheText)
{
    ASSERT_EQ(RunProgram({"Hello-128", "-o", "a.png"}, dir).status, 0);
    EXPECT_EQ(Decode(path("a.png"), Symbology::Code128), "Hello-128");
    ASSERT_EQ(RunProgram({"-s", "code39", "hello 39", "-o", "b.png"}, dir).status, 0);
    EXPECT_EQ(Decode(path("b.png"), Symbology::Code39), "HELLO 39");
    ASSERT_EQ(RunProgram({"--layout", "window", "-s", "code39", "AB-12", "-o", "c.gif"}, dir).status, 0);
    EXPECT_EQ(Decode(path("c.gif"), Symbology::Code39), "AB-12");
}

// A display that cannot be reached (a stale DISPLAY over ssh, a stopped X server) must not stop
// a program that never opens a window.
TEST_F(Program, AnUnreachableDisplayDoesNotMatter)
{
    const Result r = RunProgram({"Remote-1", "-o", "r.png"}, dir, {}, ":987");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(Decode(path("r.png"), Symbology::Code128), "Remote-1");
}

TEST_F(Program, SizeSetsTheModuleWidth)
{
    const struct {
        const char* size;
        int module;
    } rows[] = {{"small", 1}, {"medium", 2}, {"large", 3}};
    int labelModule = 0; // label pixels per module at the small size
    for (const auto& r : rows) {
        SCOPED_TRACE(r.size);
        const QString name = QString(r.size) + ".png";
        ASSERT_EQ(RunProgram({"--size", r.size, "SIZE-1", "-o", name}, dir).status, 0);
        EXPECT_EQ(Decode(path(name), Symbology::Code128), "SIZE-1");
        // Start B opens with a two-module bar; a label prints at a finer resolution than the screen.
        const int first = FirstBarWidth(Load(path(name)));
        if (r.module == 1)
            labelModule = first / 2;
        EXPECT_GE(labelModule, 1);
        EXPECT_EQ(first, 2 * r.module * labelModule);

        const QString picture = QString(r.size) + "39.bmp";
        ASSERT_EQ(RunProgram({"--layout", "window", "-s", "code39", "--size", r.size, "SIZE-1", "-o", picture}, dir).status, 0);
        EXPECT_EQ(FirstBarWidth(Load(path(picture))), r.module) << "'*' opens with a narrow bar";
    }
}

TEST_F(Program, CaptionGoesWhereItIsAsked)
{
    for (const char* layout : {"label", "window"}) {
        const char* ext = std::string(layout) == "label" ? "png" : "bmp";
        for (const char* place : {"below", "above", "none"}) {
            SCOPED_TRACE(std::string(layout) + " " + place);
            const QString name = QString("%1-%2.%3").arg(layout, place, ext);
            ASSERT_EQ(RunProgram({"--layout", layout, "--caption", place, "AB12", "-o", name}, dir).status, 0);
            const Rows rows = RowsOf(Load(path(name)));
            ASSERT_FALSE(rows.bars.empty());
            const std::string p = place;
            if (p == "none") {
                EXPECT_TRUE(rows.caption.empty());
                continue;
            }
            ASSERT_FALSE(rows.caption.empty());
            if (p == "below")
                EXPECT_GT(rows.caption.front(), rows.bars.back());
            else
                EXPECT_LT(rows.caption.back(), rows.bars.front());
        }
    }
}

TEST_F(Program, StyleChangesTheCaption)
{
    std::vector<surface::Image> images;
    for (const char* style : {"plain", "bold", "italic", "underline"}) {
        const QString name = QString(style) + ".bmp";
        ASSERT_EQ(RunProgram({"--layout", "window", "--style", style, "STYLE", "-o", name}, dir).status, 0) << style;
        images.push_back(Load(path(name)));
    }
    const std::vector<int> caption = RowsOf(images[0]).caption;
    ASSERT_FALSE(caption.empty());
    const long long plain = Ink(images[0], caption);
    EXPECT_GT(Ink(images[1], RowsOf(images[1]).caption), plain * 11 / 10) << "bold strokes are wider";
    EXPECT_NE(images[2], images[0]) << "italic slants";
    EXPECT_NE(images[2], images[1]);
    // Five Courier letters are about 40 pixels wide; an underline runs under all of them.
    EXPECT_LT(LongestRun(images[0], caption), 15);
    EXPECT_GT(LongestRun(images[3], RowsOf(images[3]).caption), 35) << "underlined";
}

TEST_F(Program, FormatAndLayoutChooseTheFile)
{
    const struct {
        QStringList arguments;
        QByteArray opening;
    } rows[] = {
        {{"--layout", "window", "F", "-o", "f.bmp"}, "BM"},
        {{"--layout", "window", "F", "-o", "f.gif"}, "GIF87a"},
        {{"--layout", "window", "-f", "gif-transparent", "F", "-o", "t.gif"}, "GIF89a"},
        {{"--layout", "window", "-f", "gif", "F", "-o", "gif.bmp"}, "GIF87a"}, // the format wins
        {{"F", "-o", "f.png"}, "\x89PNG"},
        {{"F", "-o", "f.svg"}, "<?xml"},
        {{"F", "-o", "f.pdf"}, "%PDF-"},
        {{"-f", "pdf", "F", "-o", "pdf.png"}, "%PDF-"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arguments.join(' ').toStdString());
        ASSERT_EQ(RunProgram(r.arguments, dir).status, 0);
        EXPECT_TRUE(Bytes(path(r.arguments.last())).startsWith(r.opening));
    }
    // The window's picture keeps its grey ground and size; a label is white all round.
    const surface::Image window = Load(path("f.bmp"));
    EXPECT_EQ(window.width(), 559);
    EXPECT_EQ(window.height(), 103);
    EXPECT_EQ(window.pixel(0, 0), 0xE0E0E0u);
    const surface::Image label = Load(path("f.png"));
    EXPECT_EQ(label.pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(label.pixel(label.width() - 1, label.height() - 1), 0xFFFFFFu);
}

TEST_F(Program, UsageErrorsExitTwoWithAHint)
{
    for (const QStringList& arguments : {QStringList{}, QStringList{"--size", "huge", "A", "-o", "a.png"},
                                         QStringList{"--nonsense"}, QStringList{"A", "-o", "a.jpg"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Result r = RunProgram(arguments, dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith("barcodegen: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith("Try 'barcodegen --help' for more information.\n")) << r.err.toStdString();
    }
    EXPECT_EQ(FilesUnder(dir), "");
    const Result help = RunProgram({"--help"}, dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: barcodegen")) << help.out.toStdString();
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    for (const char* says : {"Exit status:", "  130  ", "code39    0-9, A-Z", "code128b  printable ASCII", "code128   Latin-1"})
        EXPECT_TRUE(help.out.contains(says)) << says;
    EXPECT_EQ(RunProgram({"-h"}, dir).out, help.out);

    // A text that starts with '-' is named, with the way to give it.
    const Result dash = RunProgram({"-42", "-o", "a.png"}, dir);
    EXPECT_EQ(dash.status, 2);
    EXPECT_TRUE(dash.err.startsWith("barcodegen: unknown option '-42' (a TEXT that starts with '-' goes after '--': "))
        << dash.err.toStdString();
    ASSERT_EQ(RunProgram({"-o", "a.png", "--", "-42"}, dir).status, 0);
    EXPECT_EQ(Decode(path("a.png"), Symbology::Code128), "-42");
}

TEST_F(Program, AHelpOrVersionThatCannotBeWrittenIsAFailure)
{
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        QProcess p;
        p.setStandardOutputFile("/dev/full");
        p.start(BARCODEGEN_PATH, {option});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).toStdString(),
                  "barcodegen: cannot write to standard output: No space left on device\n");
    }
}

TEST_F(Program, AFailedLabelWritesNothing)
{
    const struct {
        QStringList arguments;
        const char* message;
    } rows[] = {
        // A label's Code 128 is the automatic one; a window picture is the window's set B.
        {{"BAD\xE2\x82\xAC", "-o", "a.png"},
         "barcodegen: '\xE2\x82\xAC' has no Code 128 character: only Latin-1 (U+0000 to U+00FF) (character 4)\n"},
        {{"--layout", "window", "BAD\xE2\x82\xAC", "-o", "a.gif"},
         "barcodegen: Error(54548):Illegal character for this symbology specified.\n"},
        {{"-s", "code39", "A*B", "-o", "a.png"}, nullptr},
        {{"-s", "code39", "a#b", "-o", "a.png"},
         "barcodegen: Code 39 has no symbol for a character of this text (0-9, A-Z or a-z, space and - . $ / + % "
         "only)\n"},
        {{QString(1001, 'A'), "-o", "a.png"}, "barcodegen: text too long: 1001 characters, at most 1000\n"},
        {{"A", "-o", "no/such/folder/a.png"}, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arguments.join(' ').left(60).toStdString());
        const Result result = RunProgram(r.arguments, dir);
        EXPECT_EQ(result.status, 1);
        if (r.message)
            EXPECT_EQ(result.err.toStdString(), r.message);
        else
            EXPECT_TRUE(result.err.startsWith("barcodegen: ")) << result.err.toStdString();
        EXPECT_EQ(FilesUnder(dir), "");
    }
}

TEST_F(Program, AnExistingFileIsReplacedOnlyWithForce)
{
    writeFile("a.png", "old");
    for (const char* layout : {"label", "window"}) {
        const QString name = std::string(layout) == "label" ? "a.png" : "a.gif";
        writeFile(name, "old");
        const Result refused = RunProgram({"--layout", layout, "NEW", "-o", name}, dir);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err.toStdString(), "barcodegen: " + name.toStdString() + " exists (--force replaces it)\n");
        EXPECT_EQ(Bytes(path(name)), "old");
        EXPECT_EQ(RunProgram({"--layout", layout, "--force", "NEW", "-o", name}, dir).status, 0);
        EXPECT_EQ(Decode(path(name), Symbology::Code128), "NEW");
    }
    EXPECT_EQ(FilesUnder(dir), Names({"a.gif", "a.png"})) << "no hidden file left behind";
}

TEST_F(Program, AFolderInTheFilesPlaceIsSaidToBeOneWithOrWithoutForce)
{
    // --force cannot replace a folder, so the message must not offer it.
    ASSERT_TRUE(QDir(dir).mkpath("a.png/inner"));
    ASSERT_TRUE(QDir(dir).mkpath("a.gif"));
    const QStringList rows[] = {
        {"A", "-o", "a.png"},
        {"--force", "A", "-o", "a.png"},
        {"--layout", "window", "A", "-o", "a.gif"},
    };
    for (const QStringList& arguments : rows) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Result result = RunProgram(arguments, dir);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.toStdString(),
                  "barcodegen: cannot write " + arguments.last().toStdString() + ": Is a directory\n");
    }
    EXPECT_TRUE(QFileInfo(path("a.png/inner")).isDir()) << "the folder is left as it was";
}

TEST_F(Program, ADeviceOrPipeInTheFilesPlaceIsNeverReplaced)
{
    ASSERT_EQ(::mkfifo(path("pipe.png").toLocal8Bit().constData(), 0666), 0);
    const QStringList rows[] = {{"A", "-o", "pipe.png"}, {"--force", "A", "-o", "pipe.png"}};
    for (const QStringList& arguments : rows) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Result result = RunProgram(arguments, dir);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.toStdString(),
                  std::string("barcodegen: cannot write pipe.png: ") + files::kNotARegularFile + "\n");
        EXPECT_FALSE(QFileInfo(path("pipe.png")).isFile()) << "the pipe is left a pipe";
    }
}

TEST_F(Program, BatchReportsBadLinesInOrderAndWritesTheRest)
{
    const QByteArray input = "GOOD-1\n"
                             "BAD\xE2\x82\xAC\r\n"
                             "\n"
                             "GOOD-4\n" +
                             QByteArray(1001, 'L') +
                             "\n"
                             "GOOD-4\n"
                             "EXISTS\n"
                             "DIR\n"
                             "bad \xC3\n"
                             "GOOD-10";
    writeFile("in.txt", input);
    ASSERT_TRUE(QDir(dir).mkpath("out/DIR.png"));
    writeFile("out/EXISTS.png", "old");

    const Result r = RunProgram({"--batch", "in.txt", "-d", "out", "--name", "text", "-j", "4"}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(), "in.txt:2: '\xE2\x82\xAC' has no Code 128 character: only Latin-1 (U+0000 to U+00FF) (character 4)\n"
                                   "in.txt:5: text too long: 1001 characters, at most 1000\n"
                                   "in.txt:6: 'GOOD-4.png' is also the file of line 4; not written\n"
                                   "in.txt:7: out/EXISTS.png exists (--force replaces it)\n"
                                   "in.txt:8: cannot write out/DIR.png: Is a directory\n"
                                   "in.txt:9: the text is not valid UTF-8\n"
                                   "3 written, 6 failed\n");
    for (const char* good : {"GOOD-1", "GOOD-4", "GOOD-10"})
        EXPECT_EQ(Decode(path(QString("out/") + good + ".png"), Symbology::Code128), good);
    EXPECT_EQ(Bytes(path("out/EXISTS.png")), "old");
    EXPECT_EQ(FilesUnder(path("out")), Names({"DIR.png", "EXISTS.png", "GOOD-1.png", "GOOD-10.png", "GOOD-4.png"}));

    // With --force the existing file is replaced; a folder in the way is a write failure.
    const Result forced = RunProgram({"--batch", "in.txt", "-d", "out", "--name", "text", "--force"}, dir);
    EXPECT_EQ(forced.status, 1);
    EXPECT_EQ(Decode(path("out/EXISTS.png"), Symbology::Code128), "EXISTS");
    EXPECT_TRUE(forced.err.contains("in.txt:8: cannot write out/DIR.png: ")) << forced.err.toStdString();
    EXPECT_FALSE(forced.err.contains("in.txt:7:"));
}

TEST_F(Program, ALibrarySymbologysBatchRefusesLinesWithTheirNumberAndWritesTheRest)
{
    writeFile("codes.txt", "4006381333931\n"
                           "4006381333932\n"
                           "400638133393+123\n"
                           "96385074\n"
                           "590123412345+12\n");
    const Result r = RunProgram({"-s", "ean13", "--batch", "codes.txt", "-d", "out", "-f", "svg"}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(),
              "codes.txt:2: wrong check digit: the 13th digit of EAN-13 4006381333932 is 2, 400638133393 needs 1\n"
              "codes.txt:3: an add-on after '+' is 2 or 5 digits, not 3 (EAN-13)\n"
              "codes.txt:4: EAN-13 takes 12 digits, or 13 with its check digit: 8 given\n"
              "2 written, 3 failed\n");
    EXPECT_EQ(FilesUnder(path("out")), Names({"00001.svg", "00005.svg"}));

    // One label, with no display, read back by a reader that knows every symbology.
    ASSERT_EQ(RunProgram({"-s", "gs1-datamatrix", "(01)09501101530003(10)AB-12", "-o", "dm.png"}, dir).status, 0);
    const std::optional<testsupport::Decoded> dm = testsupport::ReadAnySymbol(Load(path("dm.png")), 0);
    ASSERT_TRUE(dm);
    EXPECT_EQ(dm->identifier, "]d2");
    EXPECT_EQ(dm->text, "010950110153000310AB-12");

    // Code 128 labels: automatic code sets, GS1-128, and GS1 checked alike in Data Matrix.
    const struct {
        QStringList arguments;
        std::string read, identifier;
    } gs1[] = {
        {{"0012345678901234567"}, "0012345678901234567", "]C0"},
        {{"-s", "gs1-128", "(01)09501101530003(10)AB-12"}, "010950110153000310AB-12", "]C1"},
        {{"-s", "gs1-128", "--gs1-check-digits", "(01)0950110153000"}, "0109501101530003", "]C1"},
        {{"-s", "gs1-datamatrix", "--gs1-check-digits", "(00)09501101000000001(403)X"}, "00095011010000000018" "403X", "]d2"},
    };
    for (const auto& g : gs1) {
        SCOPED_TRACE(g.arguments.join(' ').toStdString());
        ASSERT_EQ(RunProgram(g.arguments + QStringList{"-o", "gs1.png", "--force"}, dir).status, 0);
        const std::optional<testsupport::Decoded> read = testsupport::ReadAnySymbol(Load(path("gs1.png")), 0);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text, g.read);
        EXPECT_EQ(read->identifier, g.identifier);
    }
    const Result date = RunProgram({"-s", "gs1-datamatrix", "(01)09501101530003(17)251332", "-o", "d.png"}, dir);
    EXPECT_EQ(date.err.toStdString(), "barcodegen: (17): 251332 is not a date\n");
    const Result check = RunProgram({"-s", "gs1-datamatrix", "(01)09501101530004", "-o", "d.png"}, dir);
    EXPECT_EQ(check.status, 1);
    EXPECT_TRUE(check.err.startsWith("barcodegen: (01): ")) << check.err.toStdString();
    // The automatic symbol of an odd digit run is narrower than code set B's.
    ASSERT_EQ(RunProgram({"-s", "code128b", "0012345678901234567", "-o", "b.png"}, dir).status, 0);
    ASSERT_EQ(RunProgram({"0012345678901234567", "-o", "auto.png"}, dir).status, 0);
    EXPECT_LT(QImage(path("auto.png")).width() * 10, QImage(path("b.png")).width() * 7);

    // Printed at a label printer's resolution, module, colour and turn, every one reads back.
    const struct {
        QStringList arguments;
        std::string read;
    } printed[] = {
        {{"-s", "ean13", "--dpi", "203", "--xdim", "0.33", "--rotate", "90", "--fg", "#000080", "400638133393"},
         "4006381333931"},
        {{"-s", "upce", "--dpi", "300", "--xdim", "0.3", "--font", "DejaVu Sans", "123457+12"}, "01234572 12"},
        {{"-s", "qr", "--dpi", "203", "--xdim", "0.5", "--bg", "#FFFFC0", "Q-203"}, "Q-203"},
        {{"-s", "itf14", "--dpi", "300", "--bwr", "1", "1540014128876"}, "15400141288763"},
    };
    for (const auto& p : printed) {
        SCOPED_TRACE(p.arguments.join(' ').toStdString());
        ASSERT_EQ(RunProgram(p.arguments + QStringList{"-o", "printed.png", "--force"}, dir).status, 0);
        const std::optional<testsupport::Decoded> read = testsupport::ReadAnySymbol(Load(path("printed.png")), 0);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text, p.read);
    }
    EXPECT_EQ(RunProgram({"-s", "ean13", "--height", "20", "400638133393", "-o", "h.png"}, dir).status, 2);

    // Workers encode at once: eight give the files one gives.
    QByteArray many;
    for (int i = 0; i < 60; ++i)
        many += "https://www.quillmarsh.co.uk/p/" + QByteArray::number(i * 7919) + (i % 3 ? "" : " Grüße") + "\n";
    writeFile("many.txt", many);
    QTemporaryDir one, eight;
    ASSERT_EQ(RunProgram({"-s", "qr", "--batch", "many.txt", "-d", one.path(), "-j", "1"}, dir).status, 0);
    ASSERT_EQ(RunProgram({"-s", "qr", "--batch", "many.txt", "-d", eight.path(), "-j", "8"}, dir).status, 0);
    const QStringList files = FileListUnder(one.path());
    EXPECT_EQ(files.size(), 60);
    for (const QString& f : files)
        ASSERT_EQ(Bytes(one.path() + "/" + f), Bytes(eight.path() + "/" + f)) << f.toStdString();

    const Result list = RunProgram({"--list-symbologies"}, dir);
    EXPECT_EQ(list.status, 0);
    EXPECT_TRUE(list.out.startsWith("code128  ")) << list.out.toStdString();
}

TEST_F(Program, BatchFromStandardInputNamedByNumber)
{
    const Result r = RunProgram({"-s", "code128b", "--batch", "-", "-d", "out", "-q"}, dir, "ONE\n\nTHREE\nX\xC2\xA0Y\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(), "<stdin>:4: Error(54548):Illegal character for this symbology specified.\n"
                                   "2 written, 1 failed\n");
    EXPECT_EQ(FilesUnder(path("out")), Names({"00001.png", "00003.png"}));
    EXPECT_EQ(Decode(path("out/00003.png"), Symbology::Code128), "THREE");

    const Result clean = RunProgram({"--batch", "-", "-d", "out2"}, dir, "A\nB\n");
    EXPECT_EQ(clean.status, 0);
    EXPECT_TRUE(clean.err.isEmpty()) << "no progress display without a terminal: " << clean.err.toStdString();
}

TEST_F(Program, TextNamesNeverLeaveTheFolder)
{
    ASSERT_TRUE(QDir(dir).mkpath("sub"));
    const QByteArray longText(300, 'A');
    writeFile("sub/in.txt", "../../x\n/etc/x\na/b\n.\n..\n" + longText + "\n");
    const Result r = RunProgram({"--batch", "in.txt", "-d", "out", "--name", "text"}, path("sub"));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QString cut = QString(251, 'A') + ".png";
    EXPECT_EQ(FilesUnder(dir), Names({"sub", "sub/in.txt", "sub/out", "sub/out/" + cut, "sub/out/_.png",
                                            "sub/out/___.._x.png", "sub/out/__.png", "sub/out/_etc_x.png",
                                            "sub/out/a_b.png"}));
    EXPECT_EQ(Decode(path("sub/out/___.._x.png"), Symbology::Code128), "../../x");
    EXPECT_EQ(Decode(path("sub/out/" + cut), Symbology::Code128), longText.toStdString());
}

TEST_F(Program, OneWorkerAndEightGiveTheSameFiles)
{
    QByteArray input;
    for (int i = 0; i < 120; ++i)
        input += (i % 17 == 5 ? QByteArray("bad\xE2\x82\xAC") : "Item-" + QByteArray::number(i * 7919)) + "\n";
    writeFile("in.txt", input);
    for (const QStringList& look : {QStringList{"-f", "png"}, QStringList{"--layout", "window", "-f", "gif"},
                                    QStringList{"--layout", "window", "-s", "code39", "-f", "bmp", "--size", "small"}}) {
        SCOPED_TRACE(look.join(' ').toStdString());
        QTemporaryDir one, eight;
        const Result a = RunProgram(QStringList{"--batch", "in.txt", "-d", one.path(), "-j", "1"} + look, dir);
        const Result b = RunProgram(QStringList{"--batch", "in.txt", "-d", eight.path(), "-j", "8"} + look, dir);
        EXPECT_EQ(a.status, 1);
        EXPECT_EQ(b.status, 1);
        EXPECT_EQ(a.err, b.err);
        const QStringList files = FileListUnder(one.path());
        EXPECT_EQ(files.size(), 120 - 7);
        ASSERT_EQ(Names(files), FilesUnder(eight.path()));
        for (const QString& f : files)
            ASSERT_EQ(Bytes(one.path() + "/" + f), Bytes(eight.path() + "/" + f)) << f.toStdString();
    }
}

} // namespace

namespace {

// The PNG's resolution in dots per inch, as its pHYs chunk gives it.
double DpiOf(const QString& path) { return QImage(path).dotsPerMeterX() * 0.0254; }

} // namespace

TEST_F(Program, PrintOptionsGiveWholeDotModulesAndSayTheXDimension)
{
    const struct {
        QStringList arguments;
        int dpi;
        int firstBar; // Start B opens with a two-module bar
        const char* said; // -v's line, or the warning's start
    } rows[] = {
        {{"-v", "--xdim", "0.25", "--dpi", "203"}, 203, 4,
         "barcodegen: X-dimension 0.250 mm (9.9 mils): 2 dots at 203 dpi, 0.250 mm asked\n"},
        {{"-v", "--xdim", "13mil", "--dpi", "300"}, 300, 8,
         "barcodegen: X-dimension 0.339 mm (13.3 mils): 4 dots at 300 dpi, 0.330 mm asked\n"},
        {{"--xdim", "0.33mm", "--dpi", "203"}, 203, 6,
         "barcodegen: warning: the X-dimension 0.330 mm becomes 3 dots at 203 dpi, 0.375 mm: 14 % off"},
        {{"-v", "--dpi", "600"}, 600, 26,
         "barcodegen: X-dimension 0.550 mm (21.7 mils): 13 dots at 600 dpi, the medium bar size's 0.529 mm\n"},
        // Without --xdim nothing was asked: the module is the bar size's.
        {{"-v", "--size", "small", "--dpi", "300"}, 300, 6,
         "barcodegen: X-dimension 0.254 mm (10.0 mils): 3 dots at 300 dpi, the small bar size's 0.265 mm\n"},
        {{"--xdim", "0.12", "--dpi", "600"}, 600, 6, "barcodegen: warning: the X-dimension 0.127 mm is under"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arguments.join(' ').toStdString());
        const Result result = RunProgram(r.arguments + QStringList{"Print-1", "-o", "p.png"}, dir);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_TRUE(result.err.startsWith(r.said)) << result.err.toStdString();
        EXPECT_NEAR(DpiOf(path("p.png")), r.dpi, 0.01);
        EXPECT_EQ(FirstBarWidth(Load(path("p.png"))), r.firstBar);
        EXPECT_EQ(Decode(path("p.png"), Symbology::Code128), "Print-1");
        QFile::remove(path("p.png"));
    }
}

TEST_F(Program, EachSymbologyHasItsOwnXDimensionRange)
{
    const struct {
        QStringList arguments;
        const char* warning; // nullptr: none
    } rows[] = {
        {{"-s", "ean13", "400638133393", "--xdim", "1.2", "--dpi", "600"}, "is over GS1's retail table's most, 0.660 mm"},
        {{"-s", "ean13", "400638133393", "--xdim", "0.2", "--dpi", "600"}, "is under GS1's retail table's least, 0.264 mm"},
        {{"-s", "ean13", "400638133393", "--xdim", "0.33", "--dpi", "600"}, nullptr},
        {{"-s", "itf14", "0950110153000", "--xdim", "0.3", "--dpi", "600"},
         "is under GS1's distribution table's least, 0.495 mm"},
        {{"-s", "gs1-128", "(01)09501101530003", "--xdim", "1", "--dpi", "600"},
         "is over GS1's logistics table's most, 0.940 mm"},
        {{"-s", "code128", "A", "--xdim", "0.127", "--dpi", "600"}, "is under this symbology's least, 0.190 mm"},
        {{"-s", "qr", "A", "--xdim", "1.2", "--dpi", "600"}, nullptr}, // no widest
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arguments.join(' ').toStdString());
        const Result result = RunProgram(r.arguments + QStringList{"-o", "x.png", "--force"}, dir);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        if (r.warning)
            EXPECT_TRUE(result.err.startsWith("barcodegen: warning: the X-dimension") && result.err.contains(r.warning))
                << result.err.toStdString();
        else
            EXPECT_EQ(result.err, "");
    }
}

TEST_F(Program, WhatGs1sTablesDoNotAllowIsWarnedOfAndRefusedWithStrict)
{
    const QStringList longGs1 = {"-s", "gs1-128", "(01)09501101530003(10)ABCDEFGHIJKLMNOPQRST"};
    const struct {
        QStringList arguments;
        const char* said;
    } rows[] = {
        {{"-s", "gs1-128", "(01)09501101530003", "--height", "20", "--dpi", "300"},
         "the bars are 19.98 mm high, under GS1's logistics table's least, 31.75 mm"},
        {{"-s", "itf14", "0950110153000", "--height", "20", "--dpi", "300"},
         "the bars are 19.98 mm high, under GS1's distribution table's least, 31.75 mm"},
        {longGs1 + QStringList{"--dpi", "300"},
         "the symbol is 201.17 mm long with its quiet zones, over the 165.10 mm gs1-128 may be (a narrower "
         "--xdim, or less data)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arguments.join(' ').toStdString());
        const Result warned = RunProgram(r.arguments + QStringList{"--force", "-o", "w.png"}, dir);
        EXPECT_EQ(warned.status, 0);
        EXPECT_EQ(warned.err.toStdString(), std::string("barcodegen: warning: ") + r.said + "\n");
        const Result refused = RunProgram(r.arguments + QStringList{"--strict", "-o", "s.png"}, dir);
        EXPECT_EQ(refused.status, 1);
        EXPECT_TRUE(refused.err.contains(r.said)) << refused.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("s.png")));
    }
    // In a batch the long symbol is its line's warning, or with --strict its line's failure.
    QFile lines(path("in.txt"));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    lines.write("(01)09501101530003\n(01)09501101530003(10)ABCDEFGHIJKLMNOPQRST\n");
    lines.close();
    const Result batch = RunProgram({"-s", "gs1-128", "--dpi", "300", "--batch", "in.txt", "-d", "out"}, dir);
    EXPECT_EQ(batch.status, 0);
    EXPECT_TRUE(batch.err.startsWith("in.txt:2: warning: the symbol is 201.17 mm long")) << batch.err.toStdString();
    const Result strict = RunProgram({"-s", "gs1-128", "--dpi", "300", "--strict", "--batch", "in.txt", "-d", "strict"}, dir);
    EXPECT_EQ(strict.status, 1);
    EXPECT_TRUE(strict.err.startsWith("in.txt:2: the symbol is 201.17 mm long")) << strict.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("strict/00001.png")));
    EXPECT_FALSE(QFile::exists(path("strict/00002.png")));
}

TEST_F(Program, StrictTurnsAPrintWarningIntoAnErrorAndWritesNothing)
{
    const struct {
        QStringList arguments;
        const char* message;
    } rows[] = {
        {{"--strict", "--xdim", "0.33", "--dpi", "203"}, "barcodegen: error: the X-dimension 0.330 mm becomes 3 dots"},
        {{"--strict", "--fg", "#FF0000"}, "barcodegen: error: bars on this background have a symbol contrast of 0 %"},
        {{"--bwr", "2", "--xdim", "0.25", "--dpi", "203"}, "barcodegen: --bwr leaves no bar: the module is 2 dots"},
        // A vector file's reduction is asked for in millimetres, so it is answered in them.
        {{"--bwr", "0.6", "-f", "svg"}, "barcodegen: --bwr 0.600 mm leaves no bar: the module is 0.529 mm\n"},
        {{"--xdim", "10", "--dpi", "4800"}, "barcodegen: cannot write a.png: The label is too large for a PNG: 124740 x 63058 pixels"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arguments.join(' ').toStdString());
        const Result result = RunProgram(r.arguments + QStringList{"A", "-o", "a.png"}, dir);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.err.startsWith(r.message)) << result.err.toStdString();
        EXPECT_EQ(FilesUnder(dir), "");
    }
}

TEST_F(Program, PrintOptionsOutOfRangeAreUsageErrors)
{
    const struct {
        QStringList arguments;
        const char* message;
    } rows[] = {
        {{"--quiet-zone", "5", "A", "-o", "a.png"}, "--quiet-zone 5 is less than the 10 modules the symbology needs"},
        {{"--bg", "transparent", "A", "-o", "a.pdf"}, "--bg transparent is for png and svg"},
        {{"--rotate", "45", "A", "-o", "a.png"}, "invalid value '45' for --rotate (0, 90, 180 or 270)"},
        {{"--xdim", "0.3in", "A", "-o", "a.png"}, "invalid value '0.3in' for --xdim"},
        {{"--dpi", "203.5", "A", "-o", "a.png"}, "invalid value '203.5' for --dpi"},
        {{"--bwr", "0.5", "A", "-o", "a.png"}, "invalid value '0.5' for --bwr (a whole number"},
        {{"--fg", "blue-ish", "A", "-o", "a.png"}, "invalid value 'blue-ish' for --fg"},
        {{"--layout", "window", "--dpi", "300", "A", "-o", "a.bmp"}, "--dpi is for labels"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arguments.join(' ').toStdString());
        const Result result = RunProgram(r.arguments, dir);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.startsWith(QString("barcodegen: ") + r.message)) << result.err.toStdString();
    }
    EXPECT_EQ(FilesUnder(dir), "");
}

TEST_F(Program, ACaptionFontThisSystemLacksIsWarnedOfAndTheLabelStillMade)
{
    // Qt draws a missing face in another without a word, so the label would differ unsaid.
    const struct {
        const char* family;
        const char* warning;
    } rows[] = {
        {"DejaVu Sans", nullptr},
        {"No Such Face 42", "barcodegen: warning: this system has no font 'No Such Face 42'; the caption is drawn in '"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.family);
        const Result result = RunProgram({"--font", r.family, "--force", "FACE-1", "-o", "f.png"}, dir);
        EXPECT_EQ(result.status, 0);
        if (r.warning)
            EXPECT_TRUE(result.err.startsWith(r.warning)) << result.err.toStdString();
        else
            EXPECT_EQ(result.err.toStdString(), "");
        EXPECT_EQ(Decode(path("f.png"), Symbology::Code128), "FACE-1");
    }
    const Result none = RunProgram({"--font", "none", "--force", "FACE-1", "-o", "f.png"}, dir);
    EXPECT_EQ(none.err.toStdString(), "") << "no caption, no face to find";
}

TEST_F(Program, ColoursRotationAndNoCaptionReachTheFile)
{
    ASSERT_EQ(RunProgram({"--fg", "#000080", "--bg", "transparent", "--rotate", "90", "--font", "none", "--xdim",
                          "0.25", "--dpi", "203", "Turned", "-o", "t.png"},
                         dir)
                  .status,
              0);
    const QImage turned(path("t.png"));
    ASSERT_FALSE(turned.isNull());
    EXPECT_GT(turned.height(), turned.width()) << "bars run across";
    EXPECT_EQ(qAlpha(turned.pixel(0, 0)), 0);
    const QImage upright = turned.transformed(QTransform().rotate(-90));
    std::set<QRgb> colours;
    for (int yy = 0; yy < upright.height(); ++yy)
        for (int x = 0; x < upright.width(); ++x)
            colours.insert(upright.pixel(x, yy));
    // Only bars and the clear ground: no caption's smoothed shades.
    EXPECT_EQ(colours, (std::set<QRgb>{qRgba(255, 255, 255, 0), qRgb(0, 0, 0x80)}));
    surface::Image flat(upright.width(), upright.height(), surface::kWhite);
    for (int yy = 0; yy < upright.height(); ++yy)
        for (int x = 0; x < upright.width(); ++x)
            if (qAlpha(upright.pixel(x, yy)) != 0)
                flat.setPixel(x, yy, surface::kBlack);
    EXPECT_EQ(testsupport::ReadSymbol(flat, Symbology::Code128, 0), "Turned");
}
