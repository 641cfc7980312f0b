// Where labels go: a thermal printer's ZPL and the label stock, run as programs the way a script
// runs them (start-up and writing included).
//
//   Labels       10 000 varied texts at 203 dpi (0.25 mm modules): one ZPL stream beside the same
//                labels as PNG files, barcodegen with one worker and with all cores; "bytes" is
//                what is written (the stream, or every PNG file together)
//   SheetList    --sheet-list WORDS over the whole label stock database (read at each start),
//                beside --sheet-list of the built-in sheets alone, whose start-up it shares
#include "BenchMain.h"
#include "Programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kLabels = 10000;

// Texts of the kind a warehouse's labels carry, of varied length.
const QString& InputFile()
{
    static QTemporaryDir dir;
    static const QString path = WriteLines(dir.path() + "/texts.txt", kLabels, [](int i) {
        return QByteArray("LOC-") + QByteArray::number(i * 7919 % 1000003) + "-" + QByteArray(1 + i % 7, 'A' + char(i % 26));
    });
    return path;
}

qint64 BytesUnder(const QString& path)
{
    if (QFileInfo(path).isFile())
        return QFileInfo(path).size();
    qint64 total = 0;
    for (QDirIterator it(path, QDir::Files); it.hasNext();)
        total += QFileInfo(it.next()).size();
    return total;
}

// format 0: one ZPL stream; 1: PNG files. jobs 0: all cores, else that many workers.
void Labels(benchmark::State& state)
{
    const bool zpl = state.range(0) == 0;
    qint64 bytes = 0;
    QStringList args{"--batch", InputFile(), "--dpi", "203", "--xdim", "0.25", "-q"};
    args << (zpl ? "-o" : "-d") << (zpl ? "@OUT@/labels.zpl" : "@OUT@");
    if (state.range(1) > 0)
        args << "-j" << QString::number(state.range(1));
    RunIntoFolder(state, BARCODEGEN_PATH, args, [&](const QString& out) -> std::optional<QByteArray> {
        bytes = BytesUnder(zpl ? out + "/labels.zpl" : out);
        return std::nullopt;
    });
    state.counters["bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(Labels)
    ->ArgNames({"png", "jobs"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// words 0: the built-in sheets only (no database read), 1: "avery round", 2: "a4" (many found).
void SheetList(benchmark::State& state)
{
    static const QStringList words[] = {{"a4-3x7"}, {"avery", "round"}, {"a4"}};
    const QStringList& asked = words[state.range(0)];
    qint64 lines = 0;
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The built-in sheets alone: an empty database folder, so only the start-up is timed.
        if (state.range(0) == 0)
            env.insert("BARCODEGEN_STOCK", "/nonexistent");
        p.setProcessEnvironment(env);
        p.start(BARCODEGEN_PATH, QStringList{"--sheet-list"} + asked);
        p.waitForFinished(-1);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            state.SkipWithError("failed");
        lines = p.readAllStandardOutput().count('\n');
    }
    state.counters["found"] = double(lines);
}
BENCHMARK(SheetList)->ArgName("words")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return RunBenchmarksIn<QCoreApplication>(argc, argv); }
