// Code 39 and ITF labels print their wide elements at the ratio asked (2.5 by default) in whole
// dots, within their standards' range, and still read back; the window's own picture keeps 2:1.
#include "BarcodeReader.h"
#include "CommandLine.h"
#include "Renderer.h"

#include "surface/QtBridge.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The widths of the dark and light runs along the row through the middle of the bars, between
// the first bar and the last (ITF-14's bearers and quiet zones left out).
std::set<int> ElementWidths(const QImage& picture, int row, bool bearers)
{
    const QImage image = picture.convertToFormat(QImage::Format_Grayscale8);
    const uchar* line = image.constScanLine(row);
    std::vector<std::pair<bool, int>> runs;
    for (int x = 0; x < image.width();) {
        int end = x;
        while (end < image.width() && (line[end] < 128) == (line[x] < 128))
            ++end;
        runs.emplace_back(line[x] < 128, end - x);
        x = end;
    }
    // Drop the light (and for ITF-14 the bearer and its quiet zone) at either end.
    const std::size_t skip = bearers ? 3 : 1;
    std::set<int> widths;
    for (std::size_t i = skip; i + skip < runs.size(); ++i)
        widths.insert(runs[i].second);
    return widths;
}

TEST(WideRatio, WideElementsAreTheAskedRatioInWholeDotsAndReadBack)
{
    const struct {
        const char* symbology;
        const char* text;
        const char* read;
        double least; // the standard's least ratio
    } symbols[] = {
        {"code39", "PART-42", "PART-42", 2.2},
        {"itf", "0123456789", "0123456789", 2.2},
        {"itf14", "0950110153000", "09501101530003", 2.25},
    };
    QTemporaryDir dir;
    for (const auto& s : symbols)
        for (const char* ratio : {"", "2.25", "3"})
            for (const int dpi : {203, 300, 600}) {
                SCOPED_TRACE(std::string(s.symbology) + " --ratio " + ratio + " at " + std::to_string(dpi));
                QStringList arguments{"barcodegen", "--force", "-s", s.symbology, "--dpi", QString::number(dpi)};
                if (*ratio)
                    arguments << "--ratio" << ratio;
                arguments << s.text << "-o" << dir.filePath("r.png");
                const cli::ParsedCommandLine parsed = cli::ParseCommandLine(arguments, 1);
                ASSERT_TRUE(std::holds_alternative<cli::Settings>(parsed));
                const cli::Settings& settings = std::get<cli::Settings>(parsed);
                cli::Renderer renderer(settings);
                ASSERT_EQ(renderer.make(settings.text, settings.output), std::nullopt);
                const QImage picture(dir.filePath("r.png"));
                const label::XDimension x = renderer.printedXDimension();

                std::set<int> widths;
                for (int row = picture.height() / 3; row < 2 * picture.height() / 3 && widths.size() != 2; ++row)
                    widths = ElementWidths(picture, row, std::string(s.symbology) == "itf14");
                ASSERT_EQ(widths.size(), 2u);
                const int narrow = *widths.begin(), wide = *widths.rbegin();
                EXPECT_EQ(narrow, x.dots);
                const double asked = *ratio ? std::stod(ratio) : 2.5;
                const double least = x.usedMm < 0.5 ? std::max(s.least, 2.2) : s.least;
                EXPECT_GE(double(wide) / narrow, least - 1e-9) << wide << " of " << narrow;
                EXPECT_LE(double(wide) / narrow, 3.0 + 1e-9) << wide << " of " << narrow;
                // The whole dots nearest the ratio asked, unless the range moves them.
                if (const int nearest = int(std::lround(asked * narrow)); nearest >= least * narrow - 1e-9) {
                    EXPECT_EQ(wide, nearest) << "of " << narrow;
                }
                const std::optional<testsupport::Decoded> read =
                    testsupport::ReadAnySymbol(surface::FromQImage(picture), 0);
                ASSERT_TRUE(read);
                EXPECT_EQ(read->text, s.read);
            }
}

TEST(WideRatio, IsForTheSymbologiesOfWideAndNarrowElements)
{
    for (const char* symbology : {"code128", "ean13", "qr", "gs1-128"}) {
        const cli::ParsedCommandLine parsed =
            cli::ParseCommandLine({"barcodegen", "-s", symbology, "--ratio", "2.5", "1", "-o", "x.png"}, 1);
        ASSERT_TRUE(std::holds_alternative<cli::UsageError>(parsed)) << symbology;
        EXPECT_EQ(std::get<cli::UsageError>(parsed).message,
                  std::string("--ratio is for the symbologies of wide and narrow bars (code39, itf, itf14), not ") +
                      symbology);
    }
    const cli::ParsedCommandLine outside =
        cli::ParseCommandLine({"barcodegen", "-s", "code39", "--ratio", "2", "A", "-o", "x.png"}, 1);
    ASSERT_TRUE(std::holds_alternative<cli::UsageError>(outside));
    EXPECT_EQ(std::get<cli::UsageError>(outside).message, "invalid value '2' for --ratio (2.25 to 3)");
}

} // namespace
