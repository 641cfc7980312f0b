// A CSV batch's rows as the whole program meets them: each row checked as its own symbology is
// on the command line.
#include "Program.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>

#include <fstream>
#include <string>

namespace {

using namespace programtest;

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

QStringList Written(const testsupport::TempFolder& folder, const std::string& sub)
{
    QDir dir(QString::fromStdString(folder.file(sub)));
    return dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A row naming its symbology gets the checks that symbology gets on the command line: options it
// does not take are its error, never silently dropped, and the window's picture is only Code 128's
// and Code 39's.
TEST(CsvRows, ARowsSymbologyGetsTheCommandLinesChecks)
{
    testsupport::TempFolder folder;
    WriteText(folder.file("rows.csv"), "data,symbology\n"
                                       "A-1,code128\n"
                                       "https://x.example/,qr\n"
                                       "400638133393,ean13\n"
                                       "(01)09501101530003,gs1-128\n"
                                       "B-2,code39\n");
    const struct {
        QStringList options;
        const char* errors;
        QStringList written;
    } rows[] = {
        {{"--layout", "window", "-f", "gif"},
         "rows.csv:3: the window layout is the window's Code 128 or Code 39 picture; qr makes labels (png, svg, pdf)\n"
         "rows.csv:4: the window layout is the window's Code 128 or Code 39 picture; ean13 makes labels (png, svg, "
         "pdf)\n"
         "rows.csv:5: the window layout is the window's Code 128 or Code 39 picture; gs1-128 makes labels (png, svg, "
         "pdf)\n"
         "2 written, 3 failed\n",
         {"00002.gif", "00006.gif"}},
        {{"--height", "20"},
         "rows.csv:3: qr has its standard's height and quiet zones (they scale with --xdim): --height is for "
         "code128, code39 and itf14, --quiet-zone for code128 and code39\n"
         "rows.csv:4: ean13 has its standard's height and quiet zones (they scale with --xdim): --height is for "
         "code128, code39 and itf14, --quiet-zone for code128 and code39\n"
         "3 written, 2 failed\n",
         {"00002.png", "00005.png", "00006.png"}},
        {{"--ecc", "H"},
         "rows.csv:2: --ecc is for qr and aztec, not code128\n"
         "rows.csv:4: --ecc is for qr and aztec, not ean13\n"
         "rows.csv:5: --ecc is for qr and aztec, not gs1-128\n"
         "rows.csv:6: --ecc is for qr and aztec, not code39\n"
         "1 written, 4 failed\n",
         {"00003.png"}},
        {{"--style", "italic"},
         "rows.csv:3: qr puts its digits where its standard says: --caption none leaves them out, --caption above "
         "and --style are for code128\n"
         "rows.csv:4: ean13 puts its digits where its standard says: --caption none leaves them out, --caption "
         "above and --style are for code128\n"
         "rows.csv:6: Code 39 always has its caption below, in its own font: --caption and --style are for code128\n"
         "2 written, 3 failed\n",
         {"00002.png", "00005.png"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.options.join(' ').toStdString());
        const std::string out = "out" + std::to_string(&r - rows);
        const Result result = RunProgram(QStringList{"--batch", "rows.csv", "-d", QString::fromStdString(out)} + r.options,
                                         QString::fromStdString(folder.path()));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.toStdString(), r.errors);
        EXPECT_EQ(Written(folder, out), r.written);
    }
}

} // namespace

namespace {

// What a cell, a header or a line brings into a message is shown, never obeyed: escape sequences
// that would retitle the terminal or clear it, half a UTF-8 character and a text-reversing mark
// are spelt out, and a UTF-16 file is named as such instead of being cut at its first NUL.
TEST(CsvRows, InputInMessagesIsQuotedWithItsControlsEscaped)
{
    const struct {
        const char* name;
        std::string input;
        const char* errors;
    } rows[] = {
        {"escape sequences in a cell", "data,symbology\nA,\x1B]0;owned\x07\x1B[2J\n",
         "in.csv:2: unknown symbology '\\x1B]0;owned\\x07\\x1B[2J'\n1 written, 1 failed\n"},
        {"half a character and a reversing mark", "data,symbology\nA,qr\xC3\nB,\xE2\x80\xAEqr\n",
         "in.csv:2: unknown symbology 'qr\\xC3'\nin.csv:3: unknown symbology '\\u202Eqr'\n1 written, 2 failed\n"},
        {"a header column", "data,pri\x1B[2Jce\nA,1\n",
         "in.csv:1: unknown column 'pri\\x1B[2Jce'; the columns used are 'data' (the columns are data, caption, "
         "file, symbology, copies; --columns maps other names to them and ignores the rest)\n"},
        {"a UTF-16 file", std::string("\xFF\xFE" "d\0a\0t\0a\0\n\0A\0\n\0", 16),
         "in.csv:1: the file is UTF-16; a CSV batch is UTF-8 (a spreadsheet saves it as \"CSV UTF-8\")\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        testsupport::TempFolder folder;
        WriteText(folder.file("in.csv"), r.input + "Z,\n");
        const Result result = RunProgram({"--batch", "in.csv", "-d", "out"}, QString::fromStdString(folder.path()));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.toStdString(), r.errors);
    }
}

} // namespace

namespace {

// A spreadsheet's whole export: with --columns naming what is needed the rest is not read;
// without, the refusal says which of its columns would be used.
TEST(CsvRows, ColumnsNamedLeaveTheOthersUnread)
{
    testsupport::TempFolder folder;
    WriteText(folder.file("export.csv"), "Part No,Description,Price,Stock\nP-1,Bolt,0.10,500\nP-2,Nut,0.05,800\n");
    const Result refused = RunProgram({"--batch", "export.csv", "-d", "no"}, QString::fromStdString(folder.path()));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.toStdString(),
              "export.csv:1: unknown column 'Part No', 'Description', 'Price', 'Stock'; none of this file's columns "
              "is used (the columns are data, caption, file, symbology, copies; --columns maps other names to them "
              "and ignores the rest)\n");
    const Result read = RunProgram({"--batch", "export.csv", "-d", "out", "--columns", "data=Part No,caption=Description"},
                                   QString::fromStdString(folder.path()));
    EXPECT_EQ(read.status, 0) << read.err.toStdString();
    EXPECT_EQ(Written(folder, "out"), (QStringList{"00002.png", "00003.png"}));
    EXPECT_EQ(Decode(QString::fromStdString(folder.file("out/00003.png")), testsupport::Symbology::Code128), "P-2");
}

} // namespace

namespace {

// Refusals say what is so: a QR Code has no digits of its own to print, and a text too long for
// any QR Code is not blamed on a level of error correction no one chose.
TEST(CsvRows, RefusalsSayWhatIsSo)
{
    testsupport::TempFolder folder;
    std::string big;
    for (int i = 0; i < 3000; ++i)
        big += "\xC3\xA9";
    WriteText(folder.file("rows.csv"), "data,caption,symbology\n"
                                       "HELLO,Greeting,qr\n"
                                       "400638133393,Shelf,ean13\n" +
                                           big + ",,qr\n");
    const Result r = RunProgram({"--batch", "rows.csv", "-d", "out"}, QString::fromStdString(folder.path()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(),
              "rows.csv:2: qr is printed without a caption: a caption is for code128\n"
              "rows.csv:3: ean13 prints its own digits: a caption is for code128\n"
              "rows.csv:4: QR Code: the text is more than the largest QR Code (version 40) holds; at most 7089 "
              "digits, 4296 capital letters and digits, or 2953 bytes of other text\n"
              "0 written, 3 failed\n");
}

} // namespace
