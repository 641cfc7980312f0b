#include "document/Fields.h"

#include <gtest/gtest.h>

namespace {

using namespace document;

Row ShelfRow()
{
    Row row;
    row.names = {"Name", " price ", "gtin", "best_before", "batch"};
    row.values = {"Oat milk", "1.99", "09501101530003", "251231", "B-7"};
    row.number = 42;
    row.now = {2025, 3, 9, 7, 5, 3};
    return row;
}

TEST(Fields, FillFromTheRowTheCounterAndTheDate)
{
    const struct {
        const char* text;
        const char* filled; // nullptr: refused
        const char* error;
    } cases[] = {
        {"plain text", "plain text", ""},
        {"{name}: {price} EUR", "Oat milk: 1.99 EUR", ""},
        {"{NAME}/{ Price }", "Oat milk/1.99", ""},
        {"No. {n}", "No. 42", ""},
        {"{n:06}", "000042", ""},
        {"[{n:5}]", "[   42]", ""},
        {"{n:01}", "42", ""},
        {"{date}", "2025-03-09", ""},
        {"{date:%d.%m.%Y}", "09.03.2025", ""},
        {"{date:%y%m%d} day {date:%j} {date:%H:%M:%S} %%", "250309 day 068 07:05:03 %%", ""},
        {"{date:%e.%m.} 100%", " 9.03. 100%", ""},
        {"{{literal}} {{{name}}}", "{literal} {Oat milk}", ""},
        {"(01){gtin}(17){best_before}(10){batch}", "(01)09501101530003(17)251231(10)B-7", ""},
        {"{colour}", nullptr, "no column colour for {colour}"},
    };
    const Row row = ShelfRow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::optional<FieldText> text = FieldText::parse(c.text, error);
        ASSERT_TRUE(text) << error;
        const std::optional<std::string> filled = text->fill(row, error);
        if (!c.filled) {
            EXPECT_FALSE(filled);
            EXPECT_EQ(error, c.error);
        } else {
            ASSERT_TRUE(filled) << error;
            EXPECT_EQ(*filled, c.filled);
        }
    }
}

TEST(Fields, BadFormsAreRefusedWhenParsed)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{name", R"("{name" has a { that opens a field with no } ({{ for a brace))"},
        {"{na{me}", R"("{na{me}" has a { that opens a field with no } ({{ for a brace))"},
        {"price}", R"("price}" has a } that closes no field (}} for a brace))"},
        {"{}", R"("{}" has an empty field {})"},
        {"{ }", R"("{ }" has an empty field {})"},
        {"{n:}", R"("{n:}": {n:} is not a number's form ({n:06} pads to 6 digits with zeros, {n:6} with spaces))"},
        {"{n:-3}", R"("{n:-3}": {n:-3} is not a number's form ({n:06} pads to 6 digits with zeros, {n:6} with spaces))"},
        {"{n:0100}", R"("{n:0100}": {n:0100} is not a number's form ({n:06} pads to 6 digits with zeros, {n:6} with spaces))"},
        {"{date:%Q}", R"("{date:%Q}": {date:%Q} is not a date's form (%Y %y %m %d %e %j %H %M %S and %% only))"},
        {"{date:}", R"("{date:}": {date:} is not a date's form (%Y %y %m %d %e %j %H %M %S and %% only))"},
        {"{date:%}", R"("{date:%}": {date:%} is not a date's form (%Y %y %m %d %e %j %H %M %S and %% only))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(FieldText::parse(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(Fields, ColumnsNamedOnceInOrderAndTheBuiltInsOnlyWhereARowHasThem)
{
    std::string error;
    const std::optional<FieldText> text = FieldText::parse("{b}{a}{B}{n}{date}{n:03}{date:%Y}{{c}}", error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(text->columns(), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(text->hasFields());
    EXPECT_FALSE(FieldText::parse("{{not}} a field", error)->hasFields());

    // A CSV with columns named n and date: those fill {n} and {date}; the forms stay built in.
    Row row;
    row.names = {"n", "date", "a", "b"};
    row.values = {"N7", "best before", "A", "B"};
    row.number = 3;
    row.now = {2024, 2, 29};
    EXPECT_EQ(text->fill(row, error), "BAB" "N7" "best before" "003" "2024" "{c}");
}

TEST(Fields, AFilterRefusesOrChangesAColumnsValue)
{
    std::string error;
    const std::optional<FieldText> text = FieldText::parse("(10){batch}", error);
    ASSERT_TRUE(text);
    Row row;
    row.names = {"batch"};
    row.values = {"AB(21)X"};
    const auto noBrackets = [](std::string& v) -> std::optional<std::string> {
        if (v.find_first_of("()") != std::string::npos)
            return std::string("a bracket would start another element string");
        return std::nullopt;
    };
    EXPECT_FALSE(text->fill(row, error, noBrackets));
    EXPECT_EQ(error, R"({batch} is "AB(21)X": a bracket would start another element string)");
    row.values = {"ab"};
    const auto upper = [](std::string& v) -> std::optional<std::string> {
        for (char& c : v)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return std::nullopt;
    };
    EXPECT_EQ(text->fill(row, error, upper), "(10)AB");
}

TEST(Fields, NegativeCountersKeepTheirSignInFront)
{
    std::string error;
    Row row;
    row.number = -5;
    EXPECT_EQ(FieldText::parse("{n:04}|{n:4}|{n}", error)->fill(row, error), "-005|  -5|-5");
}

} // namespace

namespace {

TEST(Fields, ADocumentsColumnsAreCheckedBeforeAnyLabel)
{
    using namespace document;
    Document d;
    Barcode ean;
    ean.symbology = "ean13";
    ean.data = "{EAN}";
    Text name;
    name.text = "{name} {n:04}";
    Text price;
    price.text = "{pricee} EUR";
    Barcode code;
    code.data = "{n}";
    code.caption = "{name} / {batch}";
    d.objects = {{{}, 0, name}, {{}, 0, price}, {{}, 0, Shape{}}, {{}, 0, ean}, {{}, 0, code}};
    EXPECT_EQ(ColumnsNamed(d), (std::vector<std::string>{"name", "pricee", "EAN", "batch"}));
    const std::vector<std::string> header = {"Name", "Price", "ean", "batch"};
    EXPECT_EQ(MissingColumn(d, header, "rows.csv"),
              "objects[1].text: {pricee} names no column of rows.csv (it has: Name, Price, ean, batch)");
    std::get<Text>(d.objects[1].content).text = "{price} EUR";
    EXPECT_EQ(MissingColumn(d, header, "rows.csv"), std::nullopt);
    EXPECT_EQ(MissingColumn(d, {}, "--set"), "objects[0].text: {name} names no column of --set (it has none)");
}

} // namespace
