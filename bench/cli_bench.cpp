// barcodegen --batch against `zint --batch` on the same 2000 short texts, PNG files, run as
// programs from the command line the way a script runs them (start-up and file writing included).
//
//   bench_cli_bench        labels per second as items_per_second: barcodegen with all cores and
//                          with one worker, its labels and the window's GIF pictures, zint (one
//                          process, one thread) at its default size and at our label's pixels a
//                          module
//   BatchMemory            barcodegen's peak memory (peak_rss_MB) over 10 000 to 1 000 000
//                          lines that the check refuses, so the run is the reading and the
//                          reporting of the batch, not the drawing: flat in the line count
#include "BenchMain.h"
#include "Programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>

namespace {

constexpr int kLabels = 2000;

// Short texts of the kind a label sheet holds: a prefix and a serial number.
const QString& InputFile()
{
    static QTemporaryDir dir;
    static const QString path = WriteLines(dir.path() + "/texts.txt", kLabels,
                                           [](int i) { return QByteArray("LBL-") + QByteArray::number(100000 + i * 37); });
    return path;
}

// The run's labels, one file each, counted.
void RunBatch(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    RunIntoFolder(state, program, arguments, [](const QString& out) -> std::optional<QByteArray> {
        const qsizetype files = QDir(out).entryList(QDir::Files).size();
        if (files == kLabels)
            return std::nullopt;
        return "failed: " + QByteArray::number(files) + " files of " + QByteArray::number(kLabels);
    });
    state.SetItemsProcessed(state.iterations() * kLabels);
}

void Barcodegen(benchmark::State& state)
{
    QStringList args{"--batch", InputFile(), "-d", "@OUT@", "-q"};
    if (state.range(0) > 0)
        args << "-j" << QString::number(state.range(0));
    if (state.range(1) == 1)
        args << "--layout" << "window" << "-f" << "gif";
    RunBatch(state, BARCODEGEN_PATH, args);
}
// jobs 0: all cores (the default), 1: one worker; window 0: PNG labels, 1: the window's GIFs.
BENCHMARK(Barcodegen)
    ->ArgNames({"jobs", "window"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void Zint(benchmark::State& state)
{
    QStringList args{"--batch", "-i", InputFile(), "-o", "@OUT@/~~~~~.png"};
    if (state.range(0) > 1)
        args << "--scale=" + QString::number(state.range(0));
    RunBatch(state, ZINT_PATH, args);
}
// 1: zint's default picture, 2 pixels a module. 4: 8 pixels a module, the modules of our label
// (2 window pixels, 4 label pixels each), so both draw the same bars at the same resolution.
BENCHMARK(Zint)->ArgName("scale")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// Lines of varied length and text, each with a character Code 128 does not take.
QString RefusedLines(const QString& folder, int lines)
{
    const QString path = folder + "/refused-" + QString::number(lines) + ".txt";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (int i = 1; i <= lines; ++i)
        f.write("PART-" + QByteArray::number(i * 7919) + QByteArray(i % 61, 'x') + "\xE2\x82\xAC\n");
    return path;
}

void BatchMemory(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray input = RefusedLines(dir.path(), int(state.range(0))).toLocal8Bit();
    const QByteArray out = (dir.path() + "/out").toLocal8Bit();
    RunProgram(state, {BARCODEGEN_PATH, "--batch", input, "-d", out, "-q"}, "barcodegen did not report the refused lines",
               1);
}
BENCHMARK(BatchMemory)->ArgName("lines")->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksIn<QCoreApplication>(argc, argv); }
