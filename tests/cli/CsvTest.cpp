#include "CsvLabels.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// A row as a line to compare: "ROW data|caption|file|symbology|copies" or "ROW error: ...".
std::string Shown(const cli::LabelRow& r)
{
    if (r.error)
        return std::to_string(r.row) + " error: " + *r.error;
    const char* symbology = r.symbology ? r.symbology->name : "";
    return std::to_string(r.row) + " " + r.data + "|" + r.caption.value_or("-") + "|" + r.file.value_or("-") + "|" +
           symbology + "|" + std::to_string(r.copies);
}

// The header's problem, or every row shown.
std::vector<std::string> Read(const std::string& csv, const cli::ColumnNames& names = {}, std::size_t chunk = 0)
{
    cli::CsvReader::Read read = cli::ReadingBytes(csv);
    if (chunk > 0)
        // A reader that gives a few bytes at a time, as a pipe may.
        read = [inner = read, chunk](char* into, std::size_t room) { return inner(into, std::min(room, chunk)); };
    cli::CsvLabelReader reader(read, names);
    if (std::optional<std::string> problem = reader.readHeader())
        return {"header " + *problem};
    std::vector<std::string> rows;
    while (std::optional<cli::LabelRow> r = reader.next())
        rows.push_back(Shown(*r));
    return rows;
}

TEST(CsvLabels, TrickyFiles)
{
    const struct {
        const char* name;
        std::string csv;
        std::vector<std::string> expected;
    } cases[] = {
        {"plain, no final line break", "data,caption\nA1,First\nB2,Second", {"2 A1|First|-||1", "3 B2|Second|-||1"}},
        {"CRLF and a BOM", "\xEF\xBB\xBF" "data,copies\r\nA1,2\r\nB2,\r\n", {"2 A1|-|-||2", "3 B2|-|-||1"}},
        {"quoted commas, quotes and line breaks; rows as a spreadsheet counts them",
         "data,caption\n\"A,1\",\"say \"\"hi\"\"\"\n\"two\nlines\",\"x\r\ny\"\nC3,\"\"\n",
         {"2 A,1|say \"hi\"|-||1", "3 two\nlines|x\r\ny|-||1", "4 C3|-|-||1"}},
        {"empty rows and rows of commas are skipped but counted", "data,file\n\nA1,a\n,\n\r\nB2,b\n",
         {"3 A1|-|a||1", "6 B2|-|b||1"}},
        {"header names in any case, spaces around, columns in any order",
         " Copies ,FILE,Symbology, Data \n3,f.png,CODE39,AB\n", {"2 AB|-|f.png|code39|3"}},
        {"missing trailing fields are empty", "data,caption,copies\nA1\nB2,Two\n", {"2 A1|-|-||1", "3 B2|Two|-||1"}},
        {"bad rows say why and the others go on",
         "data,copies,symbology\nA1,0\n,2\nB2,x\nC3,1,qr-code\nD4,1,code128,extra\nE5,10000\n",
         {"2 error: invalid copies '0' (1 to 10000)", "3 error: the data field is empty",
          "4 error: invalid copies 'x' (1 to 10000)", "5 error: unknown symbology 'qr-code'",
          "6 error: 4 fields, the header names 3 (a field with a comma is put in double quotes)",
          "7 E5|-|-||10000"}},
        {"text after a closing quote ends that row only", "data\n\"A\"B\nC3\n",
         {"2 error: text after the closing quote of a field (a quote inside a quoted field is doubled: \"\")",
          "3 C3|-|-||1"}},
        {"a quote not closed ends its row with its line, and the rows after it stay", "data\nA1\n\"B2\nC3\n\"\"\nD4",
         {"2 A1|-|-||1",
          "3 error: the quote opening field 1 is not closed before the end of the file (a quote inside a field is "
          "doubled: \"\"); the row ends with its line",
          "4 C3|-|-||1", "6 D4|-|-||1"}},
        {"a stray quote after a closed multi-line field, CRLF", "data,caption\r\n\"A\r\n1\",\"x\r\nB2,y\r\nC3,z\r\n",
         {"2 error: the quote opening field 2 is not closed before the end of the file (a quote inside a field is "
          "doubled: \"\"); the row ends with its line",
          "3 B2|y|-||1", "4 C3|z|-||1"}},
        {"lines ended by CR alone, as old Mac files are", "data,caption\rA1,\"x\ry\"\r\rB2,z\r",
         {"2 A1|x\ry|-||1", "4 B2|z|-||1"}},
        {"unknown columns are named", "data,price,qty\nA1,1,2\n",
         {"header 1: unknown column 'price', 'qty'; the columns used are 'data' (the columns are data, caption, "
          "file, symbology, copies; --columns maps other names to them and ignores the rest)"}},
        {"no data column", "caption,file\nA,b\n", {"header 1: no data column (--columns data=NAME names it)"}},
        {"a column twice", "data,caption,Data\nA,b,c\n", {"header 1: the column 'data' is named twice"}},
        // A spreadsheet's export in a locale whose lists are separated by semicolons, or as text by tabs.
        {"names separated by semicolons", "Part No;Description\r\nP-1;Bolt\r\n",
         {"header 1: the header is one column: its names are separated by semicolons, and a CSV batch's by commas "
          "(save it with a comma as the field delimiter)"}},
        {"names separated by tabs", "data\tcaption\nP-1\tBolt\n",
         {"header 1: the header is one column: its names are separated by tabs, and a CSV batch's by commas (save it "
          "with a comma as the field delimiter)"}},
        {"an empty file", "", {"header 1: no header row naming the columns (data, caption, file, symbology, copies)"}},
        {"blank lines before the header", "\n\ndata\nA1\n", {"4 A1|-|-||1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.csv), c.expected);
        EXPECT_EQ(Read(c.csv, {}, 1), c.expected) << "a byte at a time";
    }
}

TEST(CsvLabels, ColumnsOptionRenamesHeaders)
{
    std::string error;
    const std::optional<cli::ColumnNames> names = cli::ParseColumns("data=Part Number,caption= Description", error);
    ASSERT_TRUE(names) << error;
    EXPECT_EQ(Read("Part Number,description,copies\nP-1,Bolt,2\n", *names), std::vector<std::string>{"2 P-1|Bolt|-||2"});
    // The renamed column's own name is no longer one of ours, and with names given, columns not
    // ours are not read: a spreadsheet's whole export serves.
    EXPECT_EQ(Read("Part Number,data,Price,,Stock\nP-1,x,9.99,,12\n", *names), std::vector<std::string>{"2 P-1|-|-||1"});

    for (const char* bad : {"data", "price=Price", "data=", "data=A,data=B", "data=A,caption=A"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(cli::ParseColumns(bad, error));
        EXPECT_NE(error.find("--columns"), std::string::npos) << error;
    }
}

TEST(CsvLabels, TenThousandRowsInOrderAndAFieldPastTheLimit)
{
    std::string csv = "data,copies\n";
    for (int i = 1; i <= 10000; ++i)
        csv += "\"P," + std::to_string(i) + "\"," + std::to_string(i % 3 + 1) + "\n";
    const std::vector<std::string> rows = Read(csv);
    ASSERT_EQ(rows.size(), 10000u);
    EXPECT_EQ(rows.front(), "2 P,1|-|-||2");
    EXPECT_EQ(rows[4999], "5001 P,5000|-|-||3");
    EXPECT_EQ(rows.back(), "10001 P,10000|-|-||2");

    const std::string huge = "data\n\"" + std::string(cli::kMaxCsvFieldBytes + 1, 'x') + "\"\nA1\n";
    EXPECT_EQ(Read(huge), (std::vector<std::string>{"2 error: a field longer than 64 KiB", "3 A1|-|-||1"}));
}

// Every record's row number and fields, or its error: "ROW a|b" or "ROW error".
std::vector<std::string> Records(const std::string& csv, cli::CsvReader::Limits limits)
{
    cli::CsvReader reader(cli::ReadingBytes(csv), limits);
    std::vector<std::string> records;
    while (std::optional<cli::CsvRecord> r = reader.next()) {
        std::string shown = std::to_string(r->row) + " ";
        for (const std::string& f : r->fields)
            shown += f + (&f == &r->fields.back() ? "" : "|");
        records.push_back(r->error ? std::to_string(r->row) + " error" : shown);
    }
    return records;
}

// A field past the limit ends its row where the field really ends, however many lines it takes;
// a stray quote loses no row after it, also when the lines it took were kept in a file.
TEST(CsvLabels, NoBadFieldLosesOrRenumbersTheRowsAfterIt)
{
    std::string lines;
    for (int i = 1; i <= 1000; ++i)
        lines += "line " + std::to_string(i) + "\n";
    std::string rows;
    std::vector<std::string> expected;
    for (int i = 3; i <= 6000; ++i) {
        rows += "R" + std::to_string(i) + ",x\n";
        expected.push_back(std::to_string(i) + " R" + std::to_string(i) + "|x");
    }
    const struct {
        const char* name;
        std::string csv;
        std::vector<std::string> first; // the records before row 3
    } cases[] = {
        {"a stray quote on row 2", "A1,x\n\"B2,x\n" + rows, {"1 A1|x", "2 error"}},
        {"a closed field of a thousand lines past the limit", "A1,x\n\"" + lines + "\",x\n" + rows, {"1 A1|x", "2 error"}},
        {"an unquoted field past the limit", "A1,x\n" + std::string(100, 'y') + ",x\n" + rows, {"1 A1|x", "2 error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> all = c.first;
        all.insert(all.end(), expected.begin(), expected.end());
        for (const std::size_t inMemory : {std::size_t(1) << 20, std::size_t(64)}) {
            SCOPED_TRACE(inMemory);
            EXPECT_EQ(Records(c.csv, {64, inMemory}), all);
        }
    }
}

TEST(CsvLabels, AShortFirstRecordIsNotHeldBack)
{
    int reads = 0;
    cli::CsvReader reader([&](char* into, std::size_t) -> long {
        if (reads++ > 0)
            return 0;
        into[0] = 'A';
        into[1] = '\r';
        return 2;
    });
    const std::optional<cli::CsvRecord> record = reader.next();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->fields, std::vector<std::string>{"A"});
    EXPECT_EQ(reads, 1) << "waited for more input before giving the record";
}

TEST(CsvLabels, AFailedReadEndsTheRowsWithItsError)
{
    int calls = 0;
    cli::CsvLabelReader reader(
        [&](char* into, std::size_t) -> long {
            if (calls++ == 0) {
                const std::string first = "data\nA1\n";
                first.copy(into, first.size());
                return long(first.size());
            }
            errno = EIO;
            return -1;
        },
        {});
    EXPECT_FALSE(reader.readHeader());
    ASSERT_TRUE(reader.next());
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.error(), EIO);
}

} // namespace

namespace {

// A copies cell reads alike in a batch's rows and a document's: digits only, the spaces a
// spreadsheet pads with aside.
TEST(CsvLabels, CopiesAreDigitsOf1To10000)
{
    const struct {
        const char* cell;
        std::optional<int> copies;
    } cells[] = {{"3", 3},          {" 3 ", 3},          {"10000", 10000}, {"0003", 3},
                 {"0", std::nullopt}, {"10001", std::nullopt}, {"+3", std::nullopt}, {"3x", std::nullopt},
                 {"", std::nullopt}, {"-1", std::nullopt}, {"99999999999", std::nullopt}};
    for (const auto& c : cells)
        EXPECT_EQ(cli::CopiesOf(c.cell), c.copies) << "'" << c.cell << "'";
}

} // namespace
