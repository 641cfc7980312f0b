// Where a run's file goes is what its command line says: standard output for -o -, and never a
// file named as one type holding another.
#include "Program.h"
#include "TempFolder.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace programtest;

TEST(Output, DashIsStandardOutputForEveryKindOfFile)
{
    testsupport::TempFolder folder;
    const QString at = QString::fromStdString(folder.path());
    const Result png = RunProgram({"PART-1", "-o", "-"}, at);
    ASSERT_EQ(png.status, 0) << png.err.toStdString();
    EXPECT_EQ(testsupport::ReadSymbol(surface::FromQImage(QImage::fromData(png.outBytes, "PNG")),
                                      testsupport::Symbology::Code128, 10),
              "PART-1");
    const Result gif = RunProgram({"--layout", "window", "-s", "code39", "W-39", "-o", "-"}, at);
    ASSERT_EQ(gif.status, 0) << gif.err.toStdString();
    EXPECT_EQ(testsupport::ReadSymbol(surface::FromQImage(QImage::fromData(gif.outBytes, "GIF")),
                                      testsupport::Symbology::Code39, 10),
              "W-39");
    const Result sheet = RunProgram({"--sheet", "a4-3x7-63.5x38.1", "SHEET-1", "-o", "-"}, at);
    ASSERT_EQ(sheet.status, 0) << sheet.err.toStdString();
    QProcess text;
    text.start("pdftotext", {"-", "-"});
    text.write(sheet.outBytes);
    text.closeWriteChannel();
    ASSERT_TRUE(text.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(text.readAllStandardOutput()).simplified(), "SHEET-1");
    // A batch's one file, a sheet's or a printer's stream, goes there too.
    const Result sheets = RunProgram({"--sheet", "a4-3x7-63.5x38.1", "--batch", "-", "-o", "-"}, at, "ROW-1\nROW-2\n");
    ASSERT_EQ(sheets.status, 0) << sheets.err.toStdString();
    EXPECT_TRUE(sheets.outBytes.startsWith("%PDF-"));
    EXPECT_TRUE(sheets.outBytes.contains("/Count 1"));
    const Result zpl = RunProgram({"-f", "zpl", "--batch", "-", "-o", "-"}, at, "ROW-1\nROW-2\n");
    ASSERT_EQ(zpl.status, 0) << zpl.err.toStdString();
    EXPECT_EQ(zpl.outBytes.count("^XA"), 2);
    EXPECT_TRUE(zpl.outBytes.endsWith("^XZ\n"));
    EXPECT_EQ(QDir(at).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{})
        << "no file named '-', nothing left behind";
}

TEST(Output, WhatASheetCannotDoIsRefusedWithTheReason)
{
    testsupport::TempFolder folder;
    const QString at = QString::fromStdString(folder.path());
    const struct {
        QStringList arguments;
        const char* message;
    } rows[] = {
        {{"--sheet", "a4-3x7-63.5x38.1", "A", "-o", "x.png"},
         "barcodegen: 'x.png' is named as png but would hold pdf (give -o NAME.pdf)\n"},
        {{"--sheet", "roll", "--outline", "A", "-o", "r.pdf"},
         "barcodegen: --outline draws the edges of a sheet's labels; a roll's page is its label\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arguments.join(' ').toStdString());
        const Result result = RunProgram(r.arguments, at);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.startsWith(r.message)) << result.err.toStdString();
    }
    EXPECT_EQ(QDir(at).entryList(QDir::Files), QStringList{});
}

} // namespace

namespace {

// What a killed single-label or sheet run left in the folder is removed by the next run into it,
// as a batch's leftovers are.
TEST(Output, EveryKindOfRunRemovesWhatAKilledOneLeftInItsFolder)
{
    const QString asset = QStringLiteral(BCG_EXAMPLES_DIR "/asset.bclabel");
    for (const QStringList& run :
         {QStringList{"A", "-o", "out/a.png"}, QStringList{"--sheet", "a4-3x7-63.5x38.1", "A", "-o", "out/s.pdf"},
          QStringList{"--template", asset, "--set", "name=A", "-o", "out/t.png"},
          QStringList{"--template", asset, "--set", "name=A", "--count", "2", "-d", "out"}}) {
        SCOPED_TRACE(run.join(' ').toStdString());
        testsupport::TempFolder folder;
        const QString at = QString::fromStdString(folder.path());
        ASSERT_TRUE(QDir(at).mkdir("out"));
        QFile left(at + "/out/.~abandon1");
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write(QByteArray(10 << 20, 'x')); // a large label's worth
        left.close();
        const Result r = RunProgram(run, at);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.err.toStdString(), "barcodegen: removed out/.~abandon1, left by an interrupted run\n");
        EXPECT_FALSE(QFile::exists(at + "/out/.~abandon1"));
    }
}

} // namespace
