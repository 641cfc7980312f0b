// One symbol with its caption, Code 128 and Code 39 at every bar size, against libzint drawing
// the same text into its own bitmap (ZBarcode_Encode_and_Buffer, human-readable text shown).
//
//   bench_symbol_bench                       ours and libzint side by side, one run
//   bench_symbol_bench --benchmark_filter=Code128/Small
#include "Previews.h"
#include "code128/Special128.h"
#include "code39/bar39.h"
#include "surface/PictureSurface.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <QGuiApplication>

#include <string>

namespace {

// 21 characters, the text box's limit. Code 39 has no lower case or '!', so it gets a text that
// both coders take as it is.
const std::string kText128 = "www.quillmarsh.co.uk!";
const std::string kText39 = "WWW.QUILLMARSH.CO.UK/";

struct BarSize {
    const char* name;
    int module128;   // Code 128 module width in pixels
    int inner39;     // Code 39 preview height in pixels, which sets its narrow width
    double points39; // Code 39 caption size
    int narrow39;    // the narrow width that height gives
};

constexpr BarSize kSizes[] = {
    {"Small", 1, 56, 8, 1},
    {"Medium", 2, 96, 10, 2},
    {"Large", 3, 120, 14, 3},
};

void Ours128(benchmark::State& state, const BarSize& size)
{
    // The engine paints its own background box, so the preview is cleared only once: the
    // window's clear is not part of the symbol.
    auto pic = fixtures::Picture1();
    code128::BarcodeRequest request;
    for (auto _ : state) {
        request = fixtures::WindowRequest(kText128, size.module128);
        benchmark::DoNotOptimize(code128::DrawBarcode128(request, pic->hDC()));
    }
}

void Ours39(benchmark::State& state, const BarSize& size)
{
    auto pic = fixtures::Picture2(size.inner39, size.points39);
    for (auto _ : state)
        code39::DrawBarcode39(kText39, *pic);
}

// libzint's raster draws one X-dimension as 2 x scale pixels; heights are in X-dimensions.
void Zint(benchmark::State& state, int symbology, const std::string& text, int modulePixels, int barPixels)
{
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = symbology;
        symbol->scale = float(modulePixels) / 2.0F;
        symbol->height = float(barPixels) / float(modulePixels);
        symbol->show_hrt = 1;
        const int error = ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(text.data()),
                                                     int(text.size()), 0);
        if (error >= ZINT_ERROR) {
            state.SkipWithError(symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(symbol->bitmap);
    }
    ZBarcode_Delete(symbol);
}

void Register()
{
    for (const BarSize& size : kSizes) {
        const std::string s = size.name;
        benchmark::RegisterBenchmark(("Code128/" + s + "/ours").c_str(),
                                     [&size](benchmark::State& st) { Ours128(st, size); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Code128/" + s + "/libzint").c_str(),
                                     [&size](benchmark::State& st) {
                                         Zint(st, BARCODE_CODE128, kText128, size.module128, 40);
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
    for (const BarSize& size : kSizes) {
        const std::string s = size.name;
        benchmark::RegisterBenchmark(("Code39/" + s + "/ours").c_str(),
                                     [&size](benchmark::State& st) { Ours39(st, size); })
            ->Unit(benchmark::kMicrosecond);
        // The bars fill the preview above a caption line and a half.
        benchmark::RegisterBenchmark(("Code39/" + s + "/libzint").c_str(),
                                     [&size](benchmark::State& st) {
                                         Zint(st, BARCODE_CODE39, kText39, size.narrow39, size.inner39 * 3 / 4);
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Register();
    return RunBenchmarksIn<QGuiApplication>(argc, argv);
}
