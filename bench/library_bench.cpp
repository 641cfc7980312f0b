// A QR Code and a Data Matrix label as PNG at 384 dpi: libzint encodes, we paint. The peers in
// the same run are libzint's own encode and raster of the same symbol at the same pixel size
// (8 pixels a module, the quiet zones included), to memory and to a PNG file on /dev/shm.
// Every iteration takes the next of a set of varied texts.
#include "BenchMain.h"

#include "export/Label.h"
#include "symbols/LibrarySymbol.h"

#include <QGuiApplication>

#include <zint.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// Part numbers, URLs and serials of different lengths, so the symbols are of several sizes.
std::vector<std::string> Texts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < 64; ++i) {
        std::string t;
        switch (i % 4) {
        case 0: t = "https://www.quillmarsh.co.uk/p/" + std::to_string(100000 + 7919 * i); break;
        case 1: t = "PART-" + std::to_string(4711 + i) + "-B/REV" + std::to_string(i % 7); break;
        case 2: t = "SN" + std::to_string(1000000007LL * (i + 1)); break;
        default: t = "Lot " + std::to_string(i) + ", best before 2027-0" + std::to_string(1 + i % 9) + "-15, 20 per case";
        }
        texts.push_back(std::move(t));
    }
    return texts;
}

const std::vector<std::string>& Inputs()
{
    static const std::vector<std::string> texts = Texts();
    return texts;
}

// Argument: 0 QR Code, 1 Data Matrix.
symbols::Kind KindOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? symbols::Kind::Qr : symbols::Kind::DataMatrix;
}

void OurPngLabel(benchmark::State& state)
{
    const symbols::Kind kind = KindOf(state);
    std::size_t i = 0, bytes = 0;
    for (auto _ : state) {
        const symbols::Made made = symbols::LibraryLabel(kind, Inputs()[i++ % Inputs().size()], {});
        bytes += label::FileBytes(*made.label, label::Format::Png).size();
    }
    state.counters["bytes"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(OurPngLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The label value alone: encoding through libzint and the boxes, no file.
void OurLabelValue(benchmark::State& state)
{
    const symbols::Kind kind = KindOf(state);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(symbols::LibraryLabel(kind, Inputs()[i++ % Inputs().size()], {}));
}
BENCHMARK(OurLabelValue)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// libzint's encode and raster of `text` at 8 pixels a module with its quiet zones, to memory.
void ZintBuffer(int symbology, const std::string& text)
{
    zint_symbol* s = ZBarcode_Create();
    s->symbology = symbology;
    s->input_mode = UNICODE_MODE;
    s->output_options = BARCODE_QUIET_ZONES;
    s->scale = 4;
    benchmark::DoNotOptimize(
        ZBarcode_Encode_and_Buffer(s, reinterpret_cast<const unsigned char*>(text.data()), int(text.size()), 0));
    ZBarcode_Delete(s);
}

double Median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The two side by side on the same text, one right after the other in every iteration, so a
// machine busy with other work slows both alike: the medians of each and of their ratio.
void OursOverLibzint(benchmark::State& state)
{
    const symbols::Kind kind = KindOf(state);
    const int symbology = kind == symbols::Kind::Qr ? BARCODE_QRCODE : BARCODE_DATAMATRIX;
    using Clock = std::chrono::steady_clock;
    std::vector<double> ours, theirs, ratios;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = Inputs()[i++ % Inputs().size()];
        const auto t0 = Clock::now();
        ZintBuffer(symbology, text);
        const auto t1 = Clock::now();
        const symbols::Made made = symbols::LibraryLabel(kind, text, {});
        benchmark::DoNotOptimize(label::FileBytes(*made.label, label::Format::Png));
        const auto t2 = Clock::now();
        theirs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ours.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        ratios.push_back(ours.back() / theirs.back());
    }
    state.counters["ours_us"] = Median(ours);
    state.counters["libzint_us"] = Median(theirs);
    state.counters["ours_per_libzint"] = Median(ratios);
}
BENCHMARK(OursOverLibzint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// libzint at 8 pixels a module (scale 4; 2 pixels a module at scale 1) with the standard's quiet
// zones: to its memory raster, or (argument 1 in the second place) written as a PNG file.
void ZintRaster(benchmark::State& state)
{
    const bool png = state.range(1) != 0;
    std::size_t i = 0;
    for (auto _ : state) {
        zint_symbol* s = ZBarcode_Create();
        s->symbology = state.range(0) == 0 ? BARCODE_QRCODE : BARCODE_DATAMATRIX;
        s->input_mode = UNICODE_MODE;
        s->output_options = BARCODE_QUIET_ZONES;
        s->scale = 4;
        const std::string& text = Inputs()[i++ % Inputs().size()];
        const auto* data = reinterpret_cast<const unsigned char*>(text.data());
        if (png) {
            std::snprintf(s->outfile, sizeof s->outfile, "/dev/shm/bcg_library_bench.png");
            benchmark::DoNotOptimize(ZBarcode_Encode_and_Print(s, data, int(text.size()), 0));
        } else {
            benchmark::DoNotOptimize(ZBarcode_Encode_and_Buffer(s, data, int(text.size()), 0));
        }
        ZBarcode_Delete(s);
    }
    if (png)
        std::remove("/dev/shm/bcg_library_bench.png");
}
BENCHMARK(ZintRaster)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksIn<QGuiApplication>(argc, argv); }
