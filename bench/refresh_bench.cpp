// Preview refresh cost: what one keystroke redraws in the window.
#include "Previews.h"
#include "code128/Special128.h"
#include "code39/bar39.h"
#include "surface/DeviceContext.h"
#include "surface/Image.h"
#include "surface/PictureSurface.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>
#include <string>

namespace {

const std::string kText = "www.quillmarsh.co.uk!"; // 21 characters, the window's limit

code128::BarcodeRequest WindowRequest() { return fixtures::WindowRequest(kText); }

using fixtures::Picture1;
using fixtures::Picture2;

// Times the whole Code 128 path: clearing the picture, rebuilding the request and drawing.
// Code128EngineOnly leaves the first two out of its loop, so comparing the two shows what they
// add, along with the change of drawing target.
void Code128Refresh(benchmark::State& state)
{
    auto pic = Picture1();
    code128::BarcodeRequest request = WindowRequest();
    for (auto _ : state) {
        pic->Cls();
        request = WindowRequest();
        benchmark::DoNotOptimize(code128::DrawBarcode128(request, pic->hDC()));
    }
}
BENCHMARK(Code128Refresh);

void Code128EngineOnly(benchmark::State& state)
{
    // Declared before dc, which is built on it, so it is destroyed after dc.
    surface::Image image(559, 103, 0xE0E0E0);
    surface::DeviceContext dc(image);
    code128::BarcodeRequest request = WindowRequest();
    // Nothing is cleared or rebuilt between passes, so each symbol is drawn over the last one.
    for (auto _ : state)
        benchmark::DoNotOptimize(code128::DrawBarcode128(request, dc));
}
BENCHMARK(Code128EngineOnly);

void Code39Refresh(benchmark::State& state)
{
    auto pic = Picture2();
    // Takes the picture itself, not its hDC(), and no Cls() is timed here.
    for (auto _ : state)
        code39::DrawBarcode39(kText, *pic);
}
BENCHMARK(Code39Refresh);

void BothPreviews(benchmark::State& state)
{
    auto pic1 = Picture1();
    auto pic2 = Picture2();
    code128::BarcodeRequest request = WindowRequest();
    // Repeats the loop bodies of Code128Refresh and Code39Refresh in turn, so its time should be
    // near their sum.
    for (auto _ : state) {
        pic1->Cls();
        request = WindowRequest();
        benchmark::DoNotOptimize(code128::DrawBarcode128(request, pic1->hDC()));
        code39::DrawBarcode39(kText, *pic2);
    }
}
BENCHMARK(BothPreviews);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksIn<QGuiApplication>(argc, argv); }
