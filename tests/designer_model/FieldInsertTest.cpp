#include "designer/FieldInsert.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldInsert, AFieldGoesInAtTheCursorInPlaceOfTheSelection)
{
    const struct {
        const char* text;
        int cursor, selected;
        const char* name;
        const char* result;
        int after;
    } rows[] = {
        {"", 0, 0, "price", "{price}", 7},
        {"Price: ", 7, 0, "price", "Price: {price}", 14},
        {"(01)(17)", 4, 0, "gtin", "(01){gtin}(17)", 10},
        {"No. XXXX", 4, 4, "n:06", "No. {n:06}", 10},
        {"ab", 99, 0, "date", "ab{date}", 8},          // past the end: at the end
        {"\u00e9t\u00e9 ", 4, 0, "Nom", "\u00e9t\u00e9 {Nom}", 9}, // positions in UTF-16 units
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.result);
        const designer::FieldInserted got =
            designer::InsertField(QString::fromUtf8(r.text), r.cursor, QString::fromUtf8(r.name), r.selected);
        EXPECT_EQ(got.text.toStdString(), r.result);
        EXPECT_EQ(got.cursor, r.after);
    }
}

TEST(FieldInsert, OnlyColumnsAFieldCanNameAreOffered)
{
    for (const char* ok : {"price", "Product name", "best_before", "n", "DATE", "Preis (€)"})
        EXPECT_TRUE(designer::CanBeField(ok)) << ok;
    for (const char* refused : {"", "a}b", "a{b", "n:x", "date:%Q"})
        EXPECT_FALSE(designer::CanBeField(refused)) << refused;
}

} // namespace
