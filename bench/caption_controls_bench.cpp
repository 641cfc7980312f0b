// The automatic Code 128 with a control character in its caption (a tab, a carriage return, an
// escape: characters no face has a glyph for), drawn with its caption into the window's picture,
// against libzint encoding the same bytes into its own bitmap with its text shown, by turns on
// the same varied texts (InTurns.h). Beside them, the same texts with the control taken out,
// which every face draws.
//
// At one pixel a module (the window's Small) libzint's raster draws no text at all, whatever it
// is asked, so only the rows at two pixels a module (Medium) weigh a caption against a caption.
//
//   bench_caption_controls_bench
//   taskset -c 3 bench_caption_controls_bench
#include "InTurns.h"
#include "ZintRaster.h"

#include "BenchMain.h"
#include "Previews.h"
#include "code128/Auto.h"

#include <QGuiApplication>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kWithControls = {
    "PART\t0042", "LINE 1\rLINE 2", "\x1B[1mBOLD", "A\x01" "B", "SN 4711\x1D" "0815", "Qty\t20\tper case",
    "\x04" "END", "tab\tat 4", "Lot 7\x1E", "x\x7F" "y", "ABC\x1F" "def", "12345\x09" "67890",
};

std::vector<std::string> Plain()
{
    std::vector<std::string> plain;
    for (const std::string& t : kWithControls) {
        std::string p;
        for (const char c : t)
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
                p += c;
        plain.push_back(p);
    }
    return plain;
}

// What our engine reads: carets doubled (there are none here) and Latin-1 as UTF-8 (none either).
void Bench(benchmark::State& state, const std::vector<std::string>& texts, int module)
{
    auto pic = fixtures::Picture1();
    std::vector<code128::BarcodeRequest> requests;
    for (const std::string& t : texts)
        requests.push_back(fixtures::WindowRequest(t, module));
    zint_symbol* symbol = ZBarcode_Create();
    bench::InTurns(
        state, texts.size(),
        [&](std::size_t i) {
            const code128::AutoLayout made = code128::LayoutAuto128(requests[i]);
            if (!made.layout)
                return false;
            code128::PaintBarcode128(*made.layout, pic->hDC());
            return true;
        },
        [&](std::size_t i) { return bench::ZintRaster(symbol, BARCODE_CODE128, DATA_MODE, module, 40, texts[i]); },
        20);
    ZBarcode_Delete(symbol);
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessAsked();
    QGuiApplication app(argc, argv);
    static const std::vector<std::string> plain = Plain();
    bench::PrintInputs("texts with a control", kWithControls);
    bench::PrintInputs("the same without", plain);
    bench::RegisterInTurns("Auto128Picture/controls", [](benchmark::State& st) { Bench(st, kWithControls, 1); });
    bench::RegisterInTurns("Auto128Picture/plain", [](benchmark::State& st) { Bench(st, plain, 1); });
    bench::RegisterInTurns("Auto128Picture/controls/module2",
                           [](benchmark::State& st) { Bench(st, kWithControls, 2); });
    bench::RegisterInTurns("Auto128Picture/plain/module2", [](benchmark::State& st) { Bench(st, plain, 2); });
    return RunRegisteredBenchmarks(argc, argv);
}
