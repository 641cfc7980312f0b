// barcodegen --print against a print service of the test's own: the PDF and the ZPL arrive at
// the printer byte for byte as the files would be, the job's id is said, and a stopped or
// unknown queue is refused in CUPS's words.
#include "CupsServer.h"
#include "Program.h"
#include "TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using programtest::Bytes;
using programtest::RunProgram;

const QString kAsset = QStringLiteral(BCG_EXAMPLES_DIR "/asset.bclabel");

class PrintProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!cups.running())
            GTEST_SKIP() << cups.problem();
    }
    programtest::Result run(const QStringList& arguments)
    {
        return RunProgram(arguments, dir, {}, {}, {"CUPS_SERVER=" + cups.server()});
    }

    cupstest::CupsServer cups;
    testsupport::TempFolder folder;
    const QString dir = QString::fromStdString(folder.path().string());
};

TEST_F(PrintProgram, AZplBatchAndAPdfLabelArriveAsTheirFilesWithTheJobsId)
{
    QFile rows(dir + "/rows.txt");
    ASSERT_TRUE(rows.open(QIODevice::WriteOnly));
    rows.write("SHIP-1\nSHIP-2\nSHIP-3\n");
    rows.close();
    const struct {
        QStringList job;  // to the printer
        QStringList file; // the same to a file
        const char* queue;
    } cases[] = {
        {{"-f", "zpl", "--xdim", "0.25", "--batch", "rows.txt", "--print"},
         {"-f", "zpl", "--xdim", "0.25", "--batch", "rows.txt", "-o", "same.out"}, "zebra"},
        {{"--printer", "office", "--sheet", "a4-3x7-63.5x38.1", "--xdim", "0.25", "--batch", "rows.txt", "--print"},
         {"--sheet", "a4-3x7-63.5x38.1", "--xdim", "0.25", "--batch", "rows.txt", "-o", "same.out"}, "office"},
        {{"--printer", "zebra", "-f", "zpl", "--dpi", "300", "--copies", "3", "ONE-300", "--print"},
         {"-f", "zpl", "--dpi", "300", "--copies", "3", "ONE-300", "-o", "same.out"}, "zebra"},
        // A label document's labels, as the pages of a PDF or a ZPL stream.
        {{"--template", kAsset, "--set", "name=Desk", "--count", "2", "--print", "--printer", "office"},
         {"--template", kAsset, "--set", "name=Desk", "--count", "2", "-o", "same.out", "-f", "pdf"}, "office"},
        {{"--template", kAsset, "--set", "name=Desk", "-f", "zpl", "--copies", "2", "--print"},
         {"--template", kAsset, "--set", "name=Desk", "-f", "zpl", "--copies", "2", "-o", "same.out"}, "zebra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job.join(' ').toStdString());
        const programtest::Result sent = run(c.job);
        ASSERT_EQ(sent.status, 0) << sent.err.toStdString();
        EXPECT_TRUE(sent.out.startsWith(QString("request id is %1-").arg(c.queue))) << sent.out.toStdString();
        EXPECT_TRUE(sent.err.isEmpty()) << sent.err.toStdString();
        const std::optional<std::string> arrived = cups.received();
        ASSERT_TRUE(arrived);
        ASSERT_EQ(run(c.file).status, 0);
        EXPECT_EQ(*arrived, Bytes(dir + "/same.out").toStdString());
        QFile::remove(dir + "/same.out");
    }
}

TEST_F(PrintProgram, AStoppedOrUnknownQueueIsRefusedWithCupssReason)
{
    const struct {
        const char* printer;
        const char* message;
    } cases[] = {
        {"stopped", "barcodegen: printer 'stopped' is stopped: Out of labels\n"},
        {"nosuch", "barcodegen: printer 'nosuch': The printer or class does not exist.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        const programtest::Result r = run({"--print", "--printer", c.printer, "-f", "zpl", "LOST"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.toStdString(), c.message);
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_FALSE(cups.received(std::chrono::milliseconds(300)));
}

TEST_F(PrintProgram, PrinterListShowsEveryQueueAndTheDefault)
{
    const programtest::Result r = run({"--printer-list"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(),
              "office  idle, accepting jobs, raw: takes ZPL (-f zpl); Office printer\n"
              "stopped  stopped (Out of labels), accepting jobs, raw: takes ZPL (-f zpl); Out of labels\n"
              "zebra (default)  idle, accepting jobs, raw: takes ZPL (-f zpl); Label printer\n");
}

// CUPS's client library (and the libraries it brings) is loaded by a run that asks the print
// service, and by no other: the dynamic loader names every library it loads.
TEST_F(PrintProgram, OnlyARunThatAsksThePrintServiceLoadsItsLibrary)
{
    const auto loads = [&](const QStringList& arguments) {
        const programtest::Result r =
            RunProgram(arguments, dir, {}, {}, {"CUPS_SERVER=" + cups.server(), "LD_DEBUG=files"});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return r.err.contains("libcups.so");
    };
    EXPECT_FALSE(loads({"PART-0042", "-o", "label.png"}));
    EXPECT_FALSE(loads({"--template", kAsset, "--set", "name=Laptop", "-o", "asset.pdf"}));
    EXPECT_TRUE(loads({"--printer-list"}));
}

// No print service where the client looks: the listing and a job are both told that it cannot be
// reached, in CUPS's words, before any label is drawn, and nothing is written.
TEST(PrintProgramWithoutService, TheListAndAJobSayTheServiceCannotBeReached)
{
    testsupport::TempFolder folder;
    const QString dir = QString::fromStdString(folder.path().string());
    const QString nowhere = dir + "/no-cups.sock";
    for (const QStringList& arguments : {QStringList{"--printer-list"}, QStringList{"SHIP-1", "--print"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const programtest::Result r = RunProgram(arguments, dir, {}, {}, {"CUPS_SERVER=" + nowhere});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.startsWith("barcodegen: cannot reach the print service at " + nowhere + ": "))
            << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

} // namespace
