// barcodegen --sheet on a CSV file, run as a program the way a script runs it: rows to a
// multi-page sheet PDF, start-up and file writing included.
//
//   SheetCsv   time a run and its peak memory (peak_rss_MB) for 1 000 to 100 000 rows of varied
//              part numbers and captions on A4 sheets of 21: the PDF is written a page at a time,
//              so the memory stays flat in the row count
//   Glabels    the same rows merged into the same sheet by Debian's glabels-3-batch (a speed peer,
//              run as a program only), from a document of our own: a Code 128 symbol of the data
//              and a text of the caption on each label
#include "BenchMain.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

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

// A4, 3 x 7 labels of 63.5 x 38.1 mm at their published margins and pitch; the data as a Code 128
// symbol and the caption under it, merged from the CSV file's columns by name.
QString GlabelsDocument(const QString& folder, const QString& rows)
{
    const QString path = folder + "/sheet.glabels";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const QString identity = R"(a0="1" a1="0" a2="0" a3="1" a4="0" a5="0")";
    f.write(QString(R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Generic" part="a4-3x7-63.5x38.1" size="A4" description="21 labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="63.5mm" height="38.1mm" round="0mm">
      <Layout nx="3" ny="7" x0="7.25mm" y0="15.15mm" dx="66mm" dy="38.1mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-barcode x="6mm" y="4mm" w="51.5mm" h="22mm" backend="gnu-barcode" style="Code128" text="False"
                    checksum="True" color="0x000000ff" field="data" %1/>
    <Object-text x="6mm" y="28mm" w="51.5mm" h="6mm" justify="Center" valign="Top" auto_shrink="False" %1>
      <Span font_family="Liberation Mono" font_size="8" font_weight="Bold" font_italic="False" color="0x000000ff"
            line_spacing="1"><Field name="caption"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="%2"/>
</Glabels-document>
)")
                .arg(identity, rows)
                .toUtf8());
    return path;
}

// Runs the program once an iteration; its time and its peak memory.
void RunProgram(benchmark::State& state, const std::vector<QByteArray>& command, const char* failure)
{
    std::vector<char*> argv;
    for (const QByteArray& a : command)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    long peakKiB = 0;
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        struct rusage usage {};
        ::wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError(failure);
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    state.counters["peak_rss_MB"] = double(peakKiB) / 1024.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SheetCsv(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray input = Rows(dir.path(), int(state.range(0))).toLocal8Bit();
    const QByteArray out = (dir.path() + "/sheet.pdf").toLocal8Bit();
    RunProgram(state,
               {BARCODEGEN_PATH, "--sheet", "a4-3x7-63.5x38.1", "--size", "small", "--force", "--batch", input, "-o",
                out},
               "barcodegen did not write the sheet");
}
BENCHMARK(SheetCsv)->ArgName("rows")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(3);

void Glabels(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString rows = Rows(dir.path(), int(state.range(0)));
    const QByteArray document = GlabelsDocument(dir.path(), rows).toLocal8Bit();
    const QByteArray out = (dir.path() + "/glabels.pdf").toLocal8Bit();
    RunProgram(state, {"glabels-3-batch", "-o", out, document}, "glabels-3-batch did not write the sheet");
}
// A run of 10 000 rows takes it minutes: one each.
BENCHMARK(Glabels)->ArgName("rows")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksIn<QCoreApplication>(argc, argv); }
