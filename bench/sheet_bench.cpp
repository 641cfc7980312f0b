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
#include "Programs.h"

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

// The data as a Code 128 symbol and the caption under it.
QString GlabelsDocument(const QString& folder, const QString& rows)
{
    return GlabelsA4x21(folder, R"(    <Object-barcode x="6mm" y="4mm" w="51.5mm" h="22mm" backend="gnu-barcode" style="Code128" text="False"
                    checksum="True" color="0x000000ff" field="data" %1/>
    <Object-text x="6mm" y="28mm" w="51.5mm" h="6mm" justify="Center" valign="Top" auto_shrink="False" %1>
      <Span font_family="Liberation Mono" font_size="8" font_weight="Bold" font_italic="False" color="0x000000ff"
            line_spacing="1"><Field name="caption"/></Span>
    </Object-text>
)",
                        rows);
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
