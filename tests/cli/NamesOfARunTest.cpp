// Every name of a run is its own before any file is written: numbered names, a CSV file column's
// names and texts' names never land on one another, as the volume compares names.
#include "FatVolume.h"
#include "Program.h"
#include "TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace programtest;
using testsupport::Symbology;

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(NamesOfARun, ANumberedNameAndAFileColumnNeverShareAFile)
{
    testsupport::TempFolder folder;
    WriteText(folder.file("rows.csv"), "data,file\n"
                                       "FIRST,00003\n" // row 2 takes row 3's number
                                       "THIRD,\n"
                                       "FOURTH,x\n"
                                       "FIFTH,00004.PNG\n"  // row 4 has a file of its own: 00004 is free
                                       "SIXTH,00007\n"
                                       "SEVENTH,\n"         // row 6 took it
                                       "EIGHTH,\n"
                                       "NINTH,00008\n");    // row 8 has it
    const Result r = RunProgram({"--force", "--batch", "rows.csv", "-d", "out"}, QString::fromStdString(folder.path()));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(),
              "rows.csv:3: '00003.png', this line's number, is the file column of line 2; not written\n"
              "rows.csv:7: '00007.png', this line's number, is the file column of line 6; not written\n"
              "rows.csv:9: '00008.png' is the numbered file of line 8; not written\n"
              "5 written, 3 failed\n");
    const QString out = QString::fromStdString(folder.file("out"));
    EXPECT_EQ(QDir(out).entryList(QDir::Files),
              (QStringList{"00003.png", "00004.png", "00007.png", "00008.png", "x.png"}));
    for (const auto& [file, text] : {std::pair{"00003.png", "FIRST"}, std::pair{"00004.png", "FIFTH"},
                                     std::pair{"00007.png", "SIXTH"}, std::pair{"00008.png", "EIGHTH"}})
        EXPECT_EQ(Decode(out + "/" + file, Symbology::Code128), text) << file;
}

// Below a folder of a FAT volume (whose own path has letters a probe must not change), names that
// differ only in case are one, for texts and a file column alike, with --force too.
TEST(NamesOfARun, NamesDifferingInCaseClashOnAVolumeThatIgnoresCase)
{
    testsupport::TempFolder folder;
    const testsupport::FatVolume volume(folder.path().string());
    if (!volume.mounted())
        GTEST_SKIP() << volume.why();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.file("fat/media"))));
    WriteText(folder.file("in.txt"), "abc\nABC\nAbc\n");
    WriteText(folder.file("rows.csv"), "data,file\nONE,Part\nTWO,PART\n");
    const Result text = RunProgram({"--force", "--name", "text", "--batch", "in.txt", "-d", "fat/media/Labels"},
                                   QString::fromStdString(folder.path()));
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.err.toStdString(),
              "in.txt:2: 'ABC.png' is the same name as 'abc.png', the file of line 1, on this volume, which ignores "
              "case; not written\n"
              "in.txt:3: 'Abc.png' is the same name as 'abc.png', the file of line 1, on this volume, which ignores "
              "case; not written\n"
              "1 written, 2 failed\n");
    EXPECT_EQ(Decode(QString::fromStdString(folder.file("fat/media/Labels/abc.png")), Symbology::Code128), "abc");

    const Result column = RunProgram({"--force", "--batch", "rows.csv", "-d", "fat/media/Csv"},
                                     QString::fromStdString(folder.path()));
    EXPECT_EQ(column.status, 1);
    EXPECT_EQ(column.err.toStdString(),
              "rows.csv:3: 'PART.png' is the same name as 'Part.png', the file of line 2, on this volume, which "
              "ignores case; not written\n"
              "1 written, 1 failed\n");
}

} // namespace
