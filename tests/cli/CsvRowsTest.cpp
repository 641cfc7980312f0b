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
         "rows.csv:3: qr has its standard's height and quiet zones (they scale with --xdim): --height and "
         "--quiet-zone are for code128 and code39\n"
         "rows.csv:4: ean13 has its standard's height and quiet zones (they scale with --xdim): --height and "
         "--quiet-zone are for code128 and code39\n"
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
