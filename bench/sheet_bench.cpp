// barcodegen --sheet on a CSV file, run as a program the way a script runs it: rows to a
// multi-page sheet PDF, start-up and file writing included.
//
//   SheetCsv   time a run and its peak memory (peak_rss_MB) for 1 000 to 100 000 rows of varied
//              part numbers and captions on A4 sheets of 21: the PDF is written a page at a time,
//              so the memory stays flat in the row count
#include "BenchMain.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString Rows(const QString& folder, int rows)
{
    const QString path = folder + "/rows-" + QString::number(rows) + ".csv";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("data,caption\n");
    for (int i = 1; i <= rows; ++i)
        f.write("P-" + QByteArray::number(100000 + i * 7919 % 900000) + ",\"Bin " + QByteArray::number(i % 97) +
                ", shelf " + QByteArray::number(i % 13) + "\"\n");
    return path;
}

void SheetCsv(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray input = Rows(dir.path(), int(state.range(0))).toLocal8Bit();
    const QByteArray out = (dir.path() + "/sheet.pdf").toLocal8Bit();
    long peakKiB = 0;
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl(BARCODEGEN_PATH, BARCODEGEN_PATH, "--sheet", "a4-3x7-63.5x38.1", "--size", "small", "--force",
                    "--batch", input.constData(), "-o", out.constData(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        struct rusage usage {};
        ::wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("barcodegen did not write the sheet");
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    state.counters["peak_rss_MB"] = double(peakKiB) / 1024.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SheetCsv)->ArgName("rows")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksIn<QCoreApplication>(argc, argv); }
