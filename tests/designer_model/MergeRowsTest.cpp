#include "designer/MergeRows.h"
#include "designer/MergeSession.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using designer::MergeRows;

TEST(MergeRows, TheHeaderNamesTheColumnsAndEachRecordIsALabel)
{
    std::string error;
    const std::optional<MergeRows> rows = MergeRows::Read(
        "\xEF\xBB\xBFname,price,ean\r\n"
        "\"Oat milk, 1 l\",1.49,400638133393\r\n"
        "\r\n"                      // a blank row is no label, but it is counted
        "Rye bread,2.10,9501101530003\r\n"
        "\"Tea \"\"Earl Grey\"\"\",3.25,5012345678900\n",
        "rows.csv", error);
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(rows->columns(), (std::vector<std::string>{"name", "price", "ean"}));
    ASSERT_EQ(rows->count(), 3);
    EXPECT_EQ(rows->sheetRow(0), 2);
    EXPECT_EQ(rows->sheetRow(1), 4);
    const document::Row second = rows->row(1, 12, {});
    EXPECT_EQ(second.number, 12);
    ASSERT_NE(second.column("Price"), nullptr) << "columns are matched as fields match them";
    EXPECT_EQ(*second.column("price"), "2.10");
    ASSERT_NE(second.column("ean"), nullptr);
    EXPECT_EQ(*second.column("ean"), "9501101530003");
    EXPECT_EQ(*rows->row(0, 1, {}).column("name"), "Oat milk, 1 l");
    EXPECT_EQ(*rows->row(2, 1, {}).column("name"), "Tea \"Earl Grey\"");
}

TEST(MergeRows, AFileWithoutRowsOrThatCannotBeReadSaysWhy)
{
    std::string error;
    EXPECT_FALSE(MergeRows::Read("", "empty.csv", error));
    EXPECT_EQ(error, "empty.csv: no header row naming the columns");
    EXPECT_FALSE(MergeRows::Load("/nonexistent/rows.csv", error));
    EXPECT_EQ(error, "/nonexistent/rows.csv: No such file or directory");
    QTemporaryDir folder;
    EXPECT_FALSE(MergeRows::Load(folder.path().toStdString(), error));
    EXPECT_EQ(error, folder.path().toStdString() + ": a folder, not a CSV file");

    // A record that gives no label is that row's problem, as barcodegen tells it, and the rows
    // after it stay.
    const std::string path = folder.filePath("bad.csv").toStdString();
    std::ofstream(path) << "name,copies\n\"open,1\nfine,2\nshort\nbad \xC3,1\nmany,0\nlast,3\n";
    const std::optional<MergeRows> rows = MergeRows::Load(path, error);
    ASSERT_TRUE(rows) << error;
    ASSERT_EQ(rows->count(), 6);
    ASSERT_NE(rows->problem(0), nullptr);
    EXPECT_EQ(rows->problem(0)->rfind(path + ":2: ", 0), 0u) << *rows->problem(0);
    const struct {
        int index;
        const char* problem;
    } told[] = {{2, ":4: 1 fields where the header names 2"},
                {3, ":5: the name column is not valid UTF-8"},
                {4, ":6: copies '0' is not 1 to 10000"}};
    for (const auto& t : told) {
        ASSERT_NE(rows->problem(t.index), nullptr) << t.problem;
        EXPECT_EQ(*rows->problem(t.index), path + t.problem);
    }
    EXPECT_EQ(rows->problem(1), nullptr);
    EXPECT_EQ(rows->copies(1), 2);
    EXPECT_EQ(rows->copies(5), 3);
    EXPECT_EQ(*rows->row(1, 1, {}).column("name"), "fine");
}

TEST(MergeSession, LabelsAreNumberedFromTheStartByTheStep)
{
    designer::MergeSession session;
    session.setClock([] { return document::DateTime{2026, 3, 9, 8, 0, 0}; });
    session.setCounter(100, 5);
    session.setCountWithoutRows(4);
    EXPECT_EQ(session.labelCount(), 4);
    EXPECT_EQ(session.rowAt(3).number, 115);
    EXPECT_EQ(session.rowAt(0).now.day, 9);
    session.setCurrent(9);
    EXPECT_EQ(session.current(), 3) << "the last label at most";

    std::string error;
    session.setRows(*MergeRows::Read("sku\nA\nB\n", "r.csv", error), "r.csv");
    EXPECT_EQ(session.labelCount(), 2);
    EXPECT_EQ(session.current(), 0);
    EXPECT_EQ(*session.rowAt(1).column("sku"), "B");
    EXPECT_EQ(session.rowAt(1).number, 105);
}

} // namespace
