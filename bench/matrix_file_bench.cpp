// A Data Matrix or QR Code label as a PNG file at a label printer's 203 dpi and at 300 dpi, as
// one barcodegen label is made: encoded by libzint, laid out in the printer's dots, painted and
// saved durably through the one file-replacement unit. The peer is libzint encoding the same
// text and writing its own PNG file of the same pixels (a module the same dots, the quiet zones
// included), by turns on the same varied texts (InTurns.h).
//
//   bench_matrix_file_bench                  the folder written to is BENCH_DIR, else /dev/shm
//   taskset -c 3 bench_matrix_file_bench
#include "InTurns.h"

#include "BenchMain.h"
#include "export/Print.h"
#include "preview/LabelFile.h"
#include "symbols/LibrarySymbol.h"

#include <zint.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Part numbers, addresses, serials and lot lines of different lengths, so the symbols are of
// several sizes.
std::vector<std::string> Texts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < 12; ++i) {
        switch (i % 4) {
        case 0: texts.push_back("https://www.quillmarsh.co.uk/p/" + std::to_string(100000 + 7919 * i)); break;
        case 1: texts.push_back("PART-" + std::to_string(4711 + i) + "-B/REV" + std::to_string(i % 7)); break;
        case 2: texts.push_back("SN" + std::to_string(1000000007LL * (i + 1))); break;
        default:
            texts.push_back("Lot " + std::to_string(i) + ", best before 2027-0" + std::to_string(1 + i % 9) +
                            "-15, 20 per case");
        }
    }
    return texts;
}

const std::string& Folder()
{
    static const std::string folder = bench::ScratchFolder("matrix");
    return folder;
}

void Bench(benchmark::State& state, symbols::Kind kind, int dpi, const std::vector<std::string>& texts)
{
    label::PrintOptions print;
    print.dpi = dpi;
    // The module in dots, from one label: every text of a kind has the same.
    const symbols::Made sample = symbols::LibraryLabel(kind, texts[0], {});
    const int dots = sample.label ? label::Printed(*sample.label, print).moduleWidth : 0;
    if (dots <= 0) {
        state.SkipWithError("no label");
        return;
    }
    state.counters["dots_a_module"] = dots;
    const std::string ours = Folder() + "/ours.png";
    const std::string theirs = Folder() + "/zint.png";
    bench::InTurns(
        state, texts.size(),
        [&](std::size_t i) {
            const symbols::Made made = symbols::LibraryLabel(kind, texts[i], {});
            return made.label &&
                   !preview::WriteLabelFile(*made.label, label::Format::Png, ours, nullptr, files::Existing::Replace, print);
        },
        [&](std::size_t i) {
            zint_symbol* s = ZBarcode_Create();
            s->symbology = kind == symbols::Kind::Qr ? BARCODE_QRCODE : BARCODE_DATAMATRIX;
            s->input_mode = UNICODE_MODE;
            s->output_options = BARCODE_QUIET_ZONES;
            s->scale = float(dots) / 2.0F; // its raster draws a module as 2 x scale pixels
            std::snprintf(s->outfile, sizeof s->outfile, "%s", theirs.c_str());
            const int error = ZBarcode_Encode_and_Print(s, reinterpret_cast<const unsigned char*>(texts[i].data()),
                                                        int(texts[i].size()), 0);
            ZBarcode_Delete(s);
            return error < ZINT_ERROR;
        },
        10);
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessAsked();
    QGuiApplication app(argc, argv);
    if (Folder().empty()) {
        std::perror("bench_matrix_file_bench: no folder to write in");
        return 1;
    }
    static const std::vector<std::string> texts = Texts();
    bench::PrintInputs("texts", texts);
    for (const auto& [name, kind] : {std::pair{"DataMatrix", symbols::Kind::DataMatrix}, std::pair{"Qr", symbols::Kind::Qr}})
        for (const int dpi : {203, 300})
            bench::RegisterInTurns(std::string("MatrixFile/") + name + "/" + std::to_string(dpi),
                                   [kind, dpi](benchmark::State& st) { Bench(st, kind, dpi, texts); });
    const int result = RunRegisteredBenchmarks(argc, argv);
    std::filesystem::remove_all(Folder());
    return result;
}
