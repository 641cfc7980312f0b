// What a user feels: one keystroke in the real window, both previews redrawn and repainted.
#include "MainWindow.h"
#include "PlatformServices.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <string>

namespace {

void Keystroke(benchmark::State& state)
{
    QtPlatformServices services;
    Main window(services);
    window.show();
    auto* text = window.findChild<QLineEdit*>("Text1");
    const QString full = "www.quillmarsh.co.uk!"; // 21 characters, the window's limit
    const QString shorter = full.left(20);
    bool toggle = false;
    for (auto _ : state) {
        text->setText((toggle = !toggle) ? full : shorter);
        window.repaint(); // the paint the event loop would do next
    }
}
BENCHMARK(Keystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksIn<QApplication>(argc, argv); }
