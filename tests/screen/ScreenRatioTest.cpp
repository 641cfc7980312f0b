/*
 * Types one text into the real window at each bar size and checks what a high-resolution screen
 * shows against what the window copies. The grabbed view must have bars of whole device pixels,
 * must scan, and must have a caption with more detail than the window-size picture. The clipboard
 * must hold the plain window-size picture, which is compared with one drawn by a Previews object
 * without a window. On a screen with a ratio of 1 the two would not differ, so the test skips
 * itself.
 */
#include "WindowDriver.h"

#include "BarcodeReader.h"

#include "preview/Previews.h"
#include "surface/QtBridge.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <set>
#include <vector>

// This program runs once for each screen it is registered with (QT_SCALE_FACTOR 2 and 1.5):
// the previews are looked at as that screen shows them.
namespace {

using namespace windowtest;
using testsupport::Symbology;

// How many different rows and columns the ink of the caption has: a caption drawn at the
// screen's resolution has about `ratio` times as many as the window-size one, a blown-up
// one no more.
std::pair<std::size_t, std::size_t> CaptionDetail(const QImage& image, int belowRow, QRgb ink)
{
    // Sets drop duplicates, which is what exposes stretching: a caption of 10 distinct rows
    // doubled in height has 20 rows, but still 10 distinct ones.
    std::set<std::vector<bool>> rows, columns;
    for (int y = belowRow; y < image.height(); ++y) {
        std::vector<bool> row;
        for (int x = 0; x < image.width(); ++x)
            row.push_back(image.pixel(x, y) == ink);
        // Rows without ink are left out, so the blank space around the caption does not count as
        // detail. Only pixels of exactly the ink colour are ink; blended edge pixels are not.
        if (std::find(row.begin(), row.end(), true) != row.end())
            rows.insert(row);
    }
    for (int x = 0; x < image.width(); ++x) {
        std::vector<bool> column;
        for (int y = belowRow; y < image.height(); ++y)
            column.push_back(image.pixel(x, y) == ink);
        if (std::find(column.begin(), column.end(), true) != column.end())
            columns.insert(column);
    }
    return {rows.size(), columns.size()};
}

class ScreenRatio : public WindowTest {};

TEST_F(ScreenRatio, PreviewsAreDrawnForTheScreenAndCopiesStayTheWindowsPictures)
{
    const double ratio = window->devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        // Makes sure the factor asked for took effect, so the checks do not pass at another ratio.
        EXPECT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    if (ratio == 1)
        GTEST_SKIP() << "needs a screen of more than one device pixel a window pixel (QT_SCALE_FACTOR)";
    const QString text = "HiDPI 42";
    struct Row {
        const char* view;
        const char* copy;
        // Pointers to members let one loop body serve both views, in the window and in the
        // headless object.
        surface::PictureSurface& (Main::*surface)();
        surface::PictureSurface& (preview::Previews::*headless)();
        Symbology symbology;
        int modules; // from the first bar to the last, by the standard's character widths
        // The widest bar or space in modules: up to 4 in Code 128, and 2 for a wide element of
        // Code 39 here.
        int widestRun;
        QRgb captionInk;
        const char* scans;
    };
    // Code 128 has 8 data characters, a start and a check character of 11 modules each and a stop
    // of 13: 123. Code 39 has 8 characters and two asterisks of 12 modules plus a gap, less the
    // gap after the last: 129. It has no small letters, hence the capitals in the scan.
    const Row rows[] = {
        {"Picture1", "mnuCopyImage1", &Main::Picture1, &preview::Previews::Picture1, Symbology::Code128, 11 * (8 + 2) + 13, 4, kShownRed, "HiDPI 42"},
        {"Picture2", "mnuCopyImage2", &Main::Picture2, &preview::Previews::Picture2, Symbology::Code39, 13 * (8 + 2) - 1, 2, kShownBlack, "HIDPI 42"},
    };
    for (const int size : {0, 1, 2}) {
        control<QComboBox>("cboBarSize")->setCurrentIndex(size);
        auto* box = control<QLineEdit>("Text1");
        box->clear();
        Type(box, text);
        preview::Previews headless;
        headless.setBarSize(size);
        preview::Options options;
        options.size = static_cast<preview::BarSize>(size);
        code128::BarcodeRequest request = preview::Code128Request(text.toStdString(), options);
        const surface::Text checked = surface::Text::decoded(text.toStdString());
        ASSERT_EQ(headless.drawCode128(request, checked), 0);
        headless.drawCode39(checked);

        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.view) + " at bar size " + std::to_string(size));
            QWidget* view = control<QWidget>(r.view);
            const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(shown.devicePixelRatio(), ratio);

            const auto [top, bottom] = BarRows(shown);
            // Without bars the row numbers mean nothing, so the checks that use them must not run.
            ASSERT_GE(top, 0);
            EXPECT_EQ(ModulesOfRow(shown, (top + bottom) / 2, r.widestRun), r.modules) << "every module the same whole number of device pixels";
            EXPECT_EQ(testsupport::ReadSymbol(surface::FromQImage(shown), r.symbology, 20), r.scans);

            const QImage windowSize =
                surface::AsQImage(((*window).*(r.surface))().image()).convertToFormat(QImage::Format_RGB32);
            const auto [rows1, columns1] = CaptionDetail(windowSize, BarRows(windowSize).second, r.captionInk);
            const auto [rowsShown, columnsShown] = CaptionDetail(shown, bottom, r.captionInk);
            // The limit lies between a stretched caption, which gains nothing, and one drawn for a
            // ratio of 1.5. With 20 distinct rows in the window's picture, 25 are required, while
            // redrawing gives about 30.
            EXPECT_GE(double(rowsShown), 1.25 * double(rows1)) << "caption rows blown up from the window's";
            EXPECT_GE(double(columnsShown), 1.25 * double(columns1)) << "caption columns blown up from the window's";

            // Copied (and so saved) as the window's own 96-dpi picture, whatever the screen.
            services.clipboard.clear();
            control<QAction>(r.copy)->trigger();
            ASSERT_EQ(services.clipboard.size(), 1u);
            const surface::PictureSurface& same = (headless.*(r.headless))();
            // Both sides are brought to one pixel format, so the comparison is about the picture
            // and not its storage.
            EXPECT_EQ(services.clipboard[0].convertToFormat(QImage::Format_RGB32),
                      surface::AsQImage(same.image()).convertToFormat(QImage::Format_RGB32));
            EXPECT_EQ(services.clipboard[0].devicePixelRatio(), 1.0);
        }
    }
}

} // namespace
