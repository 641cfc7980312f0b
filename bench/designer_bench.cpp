// What a user of the Label Designer feels: a key typed into a barcode's data field until the
// canvas is drawn again, on a 100 x 150 mm label of 8 objects at 600 dpi; and a 10 000-row CSV
// opened, then browsed row by row.
#include "BenchMain.h"

#include "Canvas.h"
#include "DesignerWindow.h"
#include "PropertiesPanel.h"
#include "RecordingDesignerServices.h"

#include "designer/MergeRows.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

namespace {

using document::Mm;

// A 4 x 6 in shipping label's kind of content: four symbols, three texts, a box.
document::Document LogisticsLabel()
{
    document::Document d;
    d.width = Mm(100);
    d.height = Mm(150);
    const auto barcode = [&](const char* symbology, const char* data, double x, double y, double w, double h) {
        document::Barcode b;
        b.symbology = symbology;
        b.data = data;
        b.fit = true;
        d.objects.push_back({{Mm(x), Mm(y), Mm(w), Mm(h)}, 0, b});
    };
    const auto text = [&](const char* t, double y, double size) {
        document::Text o;
        o.text = t;
        o.size = size;
        o.overflow = document::Overflow::Wrap;
        d.objects.push_back({{Mm(5), Mm(y), Mm(90), Mm(18)}, 0, o});
    };
    text("Quillmarsh Ltd\nUnit 4, Mill Lane\nNorwich NR1 1AA", 4, 10);
    text("SHIP TO: Harbour Stores, 12 Quay Street, Hull HU1 1AB", 24, 12);
    text("Batch 24-117 / Best before 31.12.2026", 44, 9);
    barcode("code128", "SHIP-2024-117-0042", 5, 58, 90, 22);
    barcode("gs1-128", "(00)095011015300000012", 5, 84, 90, 26);
    barcode("qr", "https://www.quillmarsh.co.uk/track/2024-117-0042", 5, 114, 32, 32);
    barcode("datamatrix", "2024-117-0042|Harbour Stores", 40, 114, 24, 24);
    d.objects.push_back({{Mm(2), Mm(2), Mm(96), Mm(146)}, 0, document::Shape{}});
    return d;
}

// Each of the 200 keys typed into the Code 128's data, alternately a character and Backspace so
// the data keeps changing length, timed to the end of the canvas's repaint.
void KeystrokeToCanvas(benchmark::State& state)
{
    RecordingDesignerServices services; // the settings kept away from the user's
    services.answer = designer::UnsavedAnswer::Discard;
    designer::DesignerWindow window(services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1400, 1000);
    window.canvas().setZoom(double(state.range(0)) / 100.0);
    window.show();
    window.canvas().setDpi(600);
    window.model().reset(LogisticsLabel());
    window.model().select({3});
    auto* data = window.findChild<QLineEdit*>("data");
    data->setFocus();
    data->end(false);
    QApplication::processEvents();

    std::vector<double> ms;
    int key = 0;
    for (auto _ : state) {
        const bool type = key++ % 2 == 0;
        const QChar c = QChar('A' + key % 26);
        QKeyEvent press(QEvent::KeyPress, type ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier, type ? QString(c) : QString());
        const auto start = std::chrono::steady_clock::now();
        QApplication::sendEvent(data, &press);
        window.canvas().repaint(); // the paint the event loop would do next
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    window.close();
}
BENCHMARK(KeystrokeToCanvas)->Arg(100)->Arg(400)->Iterations(200)->Unit(benchmark::kMillisecond);

// A spreadsheet of 10 000 products, as a shop's export has them, with the columns of the
// example shelf label.
std::string RowsFile(const QTemporaryDir& folder)
{
    const std::string path = folder.filePath("rows.csv").toStdString();
    std::ofstream out(path);
    out << "name,ean,price,unit\n";
    for (int i = 0; i < 10000; ++i)
        out << "\"Product " << i << ", " << (i % 7 + 1) * 100 << " g\"," << 400000000000 + i * 7 << "," << i % 50
            << "." << i % 100 / 10 << i % 10 << ",per " << (i % 3 ? "kg" : "each") << "\n";
    return path;
}

// The rows read whole, as the Open CSV Rows dialog's file is.
void OpenCsvRows(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::string path = RowsFile(folder);
    for (auto _ : state) {
        std::string error;
        std::optional<designer::MergeRows> rows = designer::MergeRows::Load(path, error);
        benchmark::DoNotOptimize(rows);
        if (!rows || rows->count() != 10000)
            state.SkipWithError("the rows did not read");
    }
}
BENCHMARK(OpenCsvRows)->Unit(benchmark::kMillisecond);

// In the window: opened, its first label drawn; then each Next Row to the canvas drawn again.
void OpenAndBrowseInWindow(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = QString::fromStdString(RowsFile(folder));
    RecordingDesignerServices services;
    services.answer = designer::UnsavedAnswer::Discard;
    designer::DesignerWindow window(services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1200, 900);
    window.show();
    // The example shelf label: a name, a rule, an EAN-13 fitted to its box, the price and its unit.
    if (!window.openFile(QStringLiteral(BCG_EXAMPLES_DIR "/shelf.bclabel"))) {
        state.SkipWithError("the example shelf label did not open");
        return;
    }
    double openMs = 0, browseMs = 0;
    int opened = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window.openRows(path);
        window.canvas().repaint();
        openMs += double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        for (int i = 0; i < 100; ++i) {
            window.merge().setCurrent(window.merge().current() + 1);
            window.canvas().repaint();
        }
        browseMs += double(timer.nsecsElapsed()) / 1e6 / 100;
        ++opened;
    }
    state.counters["open_ms"] = openMs / opened;
    state.counters["next_row_ms"] = browseMs / opened;
    window.close();
}
BENCHMARK(OpenAndBrowseInWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksIn<QApplication>(argc, argv); }
