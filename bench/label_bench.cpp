// Laying a symbol out and writing it as each label type: what one label of barcodegen's batch
// costs apart from the file system.
#include "BenchMain.h"

#include "Previews.h"
#include "symbols/LabelOf.h"
#include "export/Print.h"
#include "export/detail/PngRaster.h"

#include <QGuiApplication>

namespace {

const std::string kText = "www.quillmarsh.co.uk";

void Layout128(benchmark::State& state)
{
    const code128::BarcodeRequest request = fixtures::WindowRequest(kText, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(code128::LayoutBarcode128(request));
}
BENCHMARK(Layout128);

void Layout39(benchmark::State& state)
{
    const surface::PictureFont font{"MS Sans Serif", 10, true, false};
    for (auto _ : state)
        benchmark::DoNotOptimize(code39::LayoutBarcode39(kText, 96, font));
}
BENCHMARK(Layout39);

// Argument: 0 PNG, 1 SVG, 2 PDF.
void LabelFile128(benchmark::State& state)
{
    const label::Label label = symbols::LabelOf(code128::LayoutBarcode128(fixtures::WindowRequest(kText, 2)));
    const auto format = label::Format(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = label::FileBytes(label, format).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(LabelFile128)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One physical label, laid out again in the dots of a label printer (203 dpi), the default
// (384) and an office printer (600), then written. Arguments: format (0 PNG, 1 SVG, 2 PDF), dpi.
// Texts vary from label to label, as a batch's do; "pixels" is the raster's size, so the time per
// label can be set against it.
void PrintedLabelFile128(benchmark::State& state)
{
    const std::vector<std::string> texts = {kText, "Hello 128", "A1b2-C3d4-E5f6", "0042-7781-X", "print fidelity"};
    std::vector<label::Label> symbols;
    for (const std::string& text : texts)
        symbols.push_back(symbols::LabelOf(code128::LayoutBarcode128(fixtures::WindowRequest(text, 2))));
    const auto format = label::Format(state.range(0));
    label::PrintOptions options;
    options.dpi = int(state.range(1));
    std::size_t next = 0, bytes = 0;
    double pixels = 0;
    for (auto _ : state) {
        const label::Label printed = label::Printed(symbols[next], options);
        bytes += label::FileBytes(printed, format).size();
        pixels += double(printed.width) * printed.height;
        next = (next + 1) % symbols.size();
    }
    const double n = double(state.iterations());
    state.counters["bytes"] = double(bytes) / n;
    state.counters["pixels"] = pixels / n;
    state.counters["ns/pixel"] = benchmark::Counter(pixels, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PrintedLabelFile128)
    ->ArgsProduct({{0, 1, 2}, {203, 384, 600}})
    ->ArgNames({"format", "dpi"})
    ->Unit(benchmark::kMicrosecond);

// The PNG label's two halves: its pixels, then the file made of them.
void PngRaster128(benchmark::State& state)
{
    const label::Label label = symbols::LabelOf(code128::LayoutBarcode128(fixtures::WindowRequest(kText, 2)));
    label::detail::LabelRaster raster;
    for (auto _ : state)
        benchmark::DoNotOptimize(label::detail::PngRaster(label, raster));
    state.counters["pixels"] = double(raster.picture.width) * raster.picture.height;
}
BENCHMARK(PngRaster128)->Unit(benchmark::kMicrosecond);

void PngOf128(benchmark::State& state)
{
    const label::Label label = symbols::LabelOf(code128::LayoutBarcode128(fixtures::WindowRequest(kText, 2)));
    label::detail::LabelRaster raster;
    label::detail::PngRaster(label, raster);
    for (auto _ : state)
        benchmark::DoNotOptimize(label::PngOf(raster.picture, 15118));
}
BENCHMARK(PngOf128)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksIn<QGuiApplication>(argc, argv); }
