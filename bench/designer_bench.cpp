// What a user of the Label Designer feels: a key typed into a barcode's data field until the
// canvas is drawn again, on a 100 x 150 mm label of 8 objects at 600 dpi; and a 10 000-row CSV
// opened, then browsed row by row.
#include "BenchMain.h"

#include "Canvas.h"
#include "DesignerServices.h"
#include "DesignerWindow.h"
#include "PropertiesPanel.h"

#include "designer/MergeRows.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

namespace {

using document::Mm;

// The store the benchmark's windows keep their settings in, away from the user's.
class BenchServices final : public designer::DesignerServices {
public:
    BenchServices() : store_(folder_.filePath("settings.ini"), QSettings::IniFormat) {}
    void showMessage(QWidget*, const QString&, const QString&) override {}
    std::optional<QString> runOpenDialog(QWidget*, const designer::OpenDialogSettings&) override { return {}; }
    std::optional<SaveDialogChoice> runSaveDialog(QWidget*, const SaveDialogSettings&) override { return {}; }
    designer::UnsavedAnswer askToSaveChanges(QWidget*, const QString&) override { return designer::UnsavedAnswer::Discard; }
    void setClipboardText(const QString&) override {}
    QString clipboardText() override { return {}; }
    std::optional<surface::Color> runColourDialog(QWidget*, surface::Color) override { return {}; }
    void runPrintPreview(QWidget*, QPrinter&, const std::function<void(QPrinter&)>&) override {}
    QSettings& settings() override { return store_; }

private:
    QTemporaryDir folder_;
    QSettings store_;
};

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
    BenchServices services;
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

// A spreadsheet of 10 000 products, as a shop's export has them.
std::string RowsFile(const QTemporaryDir& folder)
{
    const std::string path = folder.filePath("rows.csv").toStdString();
    std::ofstream out(path);
    out << "name,ean,price,unit\n";
    for (int i = 0; i < 10000; ++i)
        out << "\"Product " << i << ", " << (i % 7 + 1) * 100 << " g\"," << 400000000000 + i * 7 << ",\u00a3" << i % 50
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
    BenchServices services;
    designer::DesignerWindow window(services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1200, 900);
    window.show();
    document::Document shelf;
    shelf.width = Mm(63.5);
    shelf.height = Mm(38.1);
    document::Text name;
    name.text = "{name}";
    name.bold = true;
    shelf.objects.push_back({{Mm(3), Mm(2), Mm(57), Mm(9)}, 0, name});
    document::Barcode ean;
    ean.symbology = "ean13";
    ean.data = "{ean}";
    ean.fit = true;
    shelf.objects.push_back({{Mm(1.5), Mm(13), Mm(40), Mm(23)}, 0, ean});
    document::Text price;
    price.text = "{price}";
    price.size = 20;
    price.align = document::Align::Right;
    shelf.objects.push_back({{Mm(42), Mm(16), Mm(19), Mm(11)}, 0, price});
    window.model().reset(shelf);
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
