// Preview refresh cost: what one keystroke redraws in the window.
#include "code128/Special128.h"
#include "code39/bar39.h"
#include "surface/DeviceContext.h"
#include "surface/Image.h"
#include "surface/PictureSurface.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>
#include <string>

namespace {

const std::string kText = "www.quillmarsh.co.uk!"; // 21 characters, the window's limit

code128::BarcodeRequest WindowRequest()
{
    code128::BarcodeRequest r;
    r.Text = kText;
    r.Caption = kText;
    r.FontName = "Courier New";
    r.Symbology = code128::kSymbologyCode128;
    r.CaptionAlignment = 1;
    r.CaptionPosition = 1;
    r.FontSize = 10;
    r.FontStyle = 1;
    r.BarHeight = 40;
    r.Left = 20;
    r.Top = 1;
    r.ModuleWidth = 2;
    r.CaptionGap = 4;
    r.Spare3 = 1;
    r.Spare4 = 1;
    r.BarColor = 0x000000;
    r.BackColor = 0xFFFFFF;
    r.CaptionColor = 0x0000FF;
    r.AddChecksum = 1;
    return r;
}

std::unique_ptr<surface::PictureSurface> Picture1()
{
    auto pic = std::make_unique<surface::PictureSurface>("Picture1", 8385, 1545, 0xE0E0E0);
    pic->SetScaleMode(surface::PictureSurface::kPixels);
    return pic;
}

// The Medium Code 39 preview: 96 pixels inside, caption font 10 pt bold.
std::unique_ptr<surface::PictureSurface> Picture2()
{
    auto pic = std::make_unique<surface::PictureSurface>("Picture2", 4785, 96 * 15, 0xE0E0E0);
    pic->SetFont("MS Sans Serif", 10, true);
    pic->SetScaleMode(surface::PictureSurface::kPixels);
    return pic;
}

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
    surface::Image image(559, 103, 0xE0E0E0);
    surface::DeviceContext dc(image);
    code128::BarcodeRequest request = WindowRequest();
    for (auto _ : state)
        benchmark::DoNotOptimize(code128::DrawBarcode128(request, dc));
}
BENCHMARK(Code128EngineOnly);

void Code39Refresh(benchmark::State& state)
{
    auto pic = Picture2();
    for (auto _ : state)
        code39::DrawBarcode39(kText, *pic);
}
BENCHMARK(Code39Refresh);

void BothPreviews(benchmark::State& state)
{
    auto pic1 = Picture1();
    auto pic2 = Picture2();
    code128::BarcodeRequest request = WindowRequest();
    for (auto _ : state) {
        pic1->Cls();
        request = WindowRequest();
        benchmark::DoNotOptimize(code128::DrawBarcode128(request, pic1->hDC()));
        code39::DrawBarcode39(kText, *pic2);
    }
}
BENCHMARK(BothPreviews);

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
