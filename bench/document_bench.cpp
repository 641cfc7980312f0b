// Label documents: a shelf label of three objects (a name, a price, an EAN-13; a rule under the
// name) filled from CSV rows.
//
//   DocumentSheet   barcodegen --template on 1 000 to 100 000 rows onto A4 sheets of 21, run as a
//                   program the way a script runs it (start-up and file writing included): its
//                   time and peak memory (peak_rss_MB), which stays flat in the row count
//   GlabelsSheet    the same rows merged into the same sheet by Debian's glabels-3-batch (a speed
//                   peer, run as a program only) from a glabels document of the same objects
//   OneSymbolLabel  in the process, one 300 dpi PNG label of one symbol as labels were made before
//                   documents (the symbol, printed in dots, its file), over varied data
//   OneSymbolDocument  the same label as the command line now makes it: the document of one
//                   barcode object, its scene, its file
//   ShelfDocument   one 300 dpi PNG of the three-object shelf document, a row at a time
#include "BenchMain.h"
#include "Programs.h"

#include "document/DocumentFile.h"
#include "document/Scene.h"
#include "export/Print.h"
#include "export/Scene.h"
#include "symbols/SymbolLabel.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <vector>

namespace {

const QString kExamples = QStringLiteral(BCG_EXAMPLES_DIR);

// The EAN-13's check digit, so that every row is one the symbology takes.
char CheckDigit(const std::string& twelve)
{
    int sum = 0;
    for (std::size_t i = 0; i < twelve.size(); ++i)
        sum += (twelve[i] - '0') * (i % 2 ? 3 : 1);
    return char('0' + (10 - sum % 10) % 10);
}

struct Product {
    std::string name, price, ean, unit;
};

// Varied rows: names of different lengths (some wrap), prices, EANs and unit prices.
Product ProductOf(int i)
{
    static const char* names[] = {"Oat drink 1 l", "Crème fraîche 200 ml", "Rye bread, sliced 500 g",
                                  "Peanut butter \"crunchy\" 400 g", "Olive oil, extra virgin, cold pressed 750 ml",
                                  "Tea", "Apple & blackcurrant squash, no added sugar 1 l"};
    char twelve[16];
    std::snprintf(twelve, sizeof twelve, "50%05d%05d", (i * 7919) % 100000, i % 100000);
    const std::string body = twelve;
    char price[16], unit[32];
    std::snprintf(price, sizeof price, "%d.%02d", 1 + i % 14, (i * 37) % 100);
    std::snprintf(unit, sizeof unit, "%d.%02d per kg", 2 + i % 20, (i * 53) % 100);
    return {names[i % 7], price, body + CheckDigit(body), unit};
}

std::string Quoted(const std::string& field)
{
    std::string out = "\"";
    for (const char c : field)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

QString Rows(const QString& folder, int rows)
{
    const QString path = folder + "/rows-" + QString::number(rows) + ".csv";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("name,price,ean,unit\n");
    for (int i = 1; i <= rows; ++i) {
        const Product p = ProductOf(i);
        f.write((Quoted(p.name) + "," + p.price + "," + p.ean + "," + Quoted(p.unit) + "\n").c_str());
    }
    return path;
}

// The shelf document's objects as glabels has them.
QString GlabelsDocument(const QString& folder, const QString& rows)
{
    return GlabelsA4x21(folder, R"(    <Object-text x="3mm" y="2.5mm" w="57.5mm" h="9.5mm" justify="Left" valign="Top" auto_shrink="False" %1>
      <Span font_family="Liberation Sans" font_size="10" font_weight="Bold" font_italic="False" color="0x000000ff"
            line_spacing="1"><Field name="name"/></Span>
    </Object-text>
    <Object-line x="3mm" y="12.5mm" dx="57.5mm" dy="0mm" line_width="0.3mm" line_color="0x000000ff" %1/>
    <Object-barcode x="1mm" y="14mm" w="43mm" h="22.5mm" backend="gnu-barcode" style="EAN-13" text="True"
                    checksum="True" color="0x000000ff" field="ean" %1/>
    <Object-text x="45mm" y="16mm" w="16mm" h="11mm" justify="Right" valign="Top" auto_shrink="True" %1>
      <Span font_family="Liberation Sans" font_size="20" font_weight="Bold" font_italic="False" color="0x000000ff"
            line_spacing="1">£<Field name="price"/></Span>
    </Object-text>
    <Object-text x="45mm" y="28mm" w="16mm" h="7mm" justify="Right" valign="Top" auto_shrink="False" %1>
      <Span font_family="Liberation Sans" font_size="7" font_weight="Regular" font_italic="False" color="0x000000ff"
            line_spacing="1"><Field name="unit"/></Span>
    </Object-text>
)",
                        rows, 1.5);
}

void DocumentSheet(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray input = Rows(dir.path(), int(state.range(0))).toLocal8Bit();
    const QByteArray out = (dir.path() + "/sheet.pdf").toLocal8Bit();
    RunProgram(state,
               {BARCODEGEN_PATH, "--template", (kExamples + "/shelf.bclabel").toLocal8Bit(), "--batch", input,
                "--sheet", "a4-3x7-63.5x38.1", "--dpi", "300", "--force", "-o", out},
               "barcodegen did not write the sheets");
}
BENCHMARK(DocumentSheet)->ArgName("rows")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(3);

void GlabelsSheet(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString rows = Rows(dir.path(), int(state.range(0)));
    const QByteArray document = GlabelsDocument(dir.path(), rows).toLocal8Bit();
    const QByteArray out = (dir.path() + "/glabels.pdf").toLocal8Bit();
    RunProgram(state, {"glabels-3-batch", "-o", out, document}, "glabels-3-batch did not write the sheets");
}
// A run of 10 000 rows takes it minutes: one each.
BENCHMARK(GlabelsSheet)->ArgName("rows")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(1);

constexpr int kVaried = 64; // rows cycled through, so no one input is measured alone

// Before documents: the symbol, printed in 300 dpi dots, its PNG.
void OneSymbolLabel(benchmark::State& state)
{
    const symbols::SymbologyName& ean = *symbols::SymbologyNamed("ean13");
    label::PrintOptions print;
    print.dpi = 300;
    print.xdimMm = 0.33;
    std::size_t bytes = 0;
    int i = 0;
    for (auto _ : state) {
        const symbols::Made made =
            symbols::SymbolLabel(ean, surface::Text::decoded(ProductOf(i++ % kVaried).ean), symbols::SymbolLook{});
        bytes += label::FileBytes(label::Printed(*made.label, print), label::Format::Png).size();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(OneSymbolLabel)->Unit(benchmark::kMicrosecond);

// Now: the document of one barcode object, its scene, its PNG.
void OneSymbolDocument(benchmark::State& state)
{
    document::Barcode barcode;
    barcode.symbology = "ean13";
    barcode.xdim = document::Mm(0.33);
    barcode.background = surface::kWhite;
    document::RenderOptions options;
    options.dpi = 300;
    std::size_t bytes = 0;
    int i = 0;
    for (auto _ : state) {
        barcode.data = ProductOf(i++ % kVaried).ean;
        document::Problem problem;
        const std::optional<document::SymbolLabel> one = document::SymbolDocument(barcode, 0, options, problem);
        bytes += label::FileBytes(one->built.scene, label::Format::Png).size();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(OneSymbolDocument)->Unit(benchmark::kMicrosecond);

void ShelfDocument(benchmark::State& state)
{
    std::string error;
    const std::optional<document::Document> shelf =
        document::LoadDocument((kExamples + "/shelf.bclabel").toStdString(), error);
    if (!shelf) {
        state.SkipWithError(error.c_str());
        return;
    }
    document::RenderOptions options;
    options.dpi = 300;
    const document::SceneBuilder builder(*shelf, options);
    document::Row row;
    row.names = {"name", "price", "ean", "unit"};
    std::size_t bytes = 0;
    int i = 0;
    for (auto _ : state) {
        const Product p = ProductOf(i++ % kVaried);
        row.values = {p.name, p.price, p.ean, p.unit};
        bytes += label::FileBytes(builder.build(row).scene, label::Format::Png).size();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(ShelfDocument)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksIn<QGuiApplication>(argc, argv); }
