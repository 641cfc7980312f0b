// Laying a symbol out and writing it as each label type: what one label of barcodegen's batch
// costs apart from the file system.
#include "BenchMain.h"

#include "Previews.h"
#include "symbols/LabelOf.h"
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
