// The ISBN line above an ISBN's bars: hyphenated where the published registration groups and
// ranges place the number, and printed at 9 points or more at every X-dimension.
#include "Labels.h"
#include "TempFolder.h"

#include "export/Print.h"
#include "symbols/LibrarySymbol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string IsbnLine(const label::Label& label)
{
    for (const label::Caption& t : label.texts)
        if (t.text.starts_with("ISBN"))
            return t.text;
    return {};
}

TEST(IsbnLine, HyphenatedByTheRegistrationGroupsRanges)
{
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"0-306-40615-2", "ISBN 978-0-306-40615-7"},      // English language, a three-digit registrant
        {"9783161484100", "ISBN 978-3-16-148410-0"},      // German language
        {"978-1-86197-876-9", "ISBN 978-1-86197-876-9"},
        {"99921-58-10-7", "ISBN 978-99921-58-10-4"},      // a five-digit group (Qatar)
        {"9791090636071", "ISBN 979-10-90636-07-1"},      // 979's French group
        {"9786110000000", "ISBN 9786110000000"},          // a group with no ranges published
        {"9798000000007", "ISBN 9798000000007"},          // no group published
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const symbols::Made made = symbols::LibraryLabel(symbols::Kind::Isbn, c.text, {});
        ASSERT_TRUE(made.label) << made.error;
        EXPECT_EQ(IsbnLine(*made.label), c.line);
    }
}

TEST(IsbnLine, AtLeastNinePointsInsideTheLabelAndInThePdfsText)
{
    const symbols::Made made = symbols::LibraryLabel(symbols::Kind::Isbn, "9780306406157", {});
    ASSERT_TRUE(made.label);
    testsupport::TempFolder folder;
    for (const int dpi : {203, 300, 600})
        for (const double xdim : {0.264, 0.33, 0.66}) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi, " + std::to_string(xdim) + " mm");
            label::PrintOptions options;
            options.dpi = dpi;
            options.xdimMm = xdim;
            const label::Label printed = label::Printed(*made.label, options);
            const auto line = std::find_if(printed.texts.begin(), printed.texts.end(),
                                           [](const label::Caption& t) { return t.text.starts_with("ISBN"); });
            ASSERT_NE(line, printed.texts.end());
            EXPECT_GE(-line->font.lfHeight * 72.0 / dpi, 9.0);
            EXPECT_GT(line->x, 0);
            EXPECT_GT(line->y, 0);
            EXPECT_LT(line->x + line->width, printed.width);
            // Above the bars, clear of them.
            const int barTop = std::min_element(printed.boxes.begin(), printed.boxes.end(),
                                                [](const label::Box& a, const label::Box& b) { return a.y < b.y; })
                                   ->y;
            EXPECT_LE(line->y + line->ascent, barTop);
            const std::string pdf = folder.file("isbn.pdf");
            labeltest::WriteFile(pdf, label::FileBytes(printed, label::Format::Pdf));
            QByteArray text;
            ASSERT_EQ(labeltest::RunProgram("pdftotext", {QString::fromStdString(pdf), "-"}, &text), 0);
            EXPECT_TRUE(text.contains("ISBN 978-0-306-40615-7")) << text.toStdString();
        }
}

} // namespace
