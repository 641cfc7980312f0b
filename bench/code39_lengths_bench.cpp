// The window's Code 39 preview over texts of varied lengths, one after another as a user types
// and pastes them, so the symbol's width changes at nearly every draw, at each bar size, against
// libzint drawing the same texts into its own bitmap with its text shown at the same narrow width
// and bar height, by turns (InTurns.h). At Small, one pixel a module, libzint's raster draws no
// text, whatever it is asked: there ours draws its caption and the peer none.
//
//   bench_code39_lengths_bench
//   taskset -c 3 bench_code39_lengths_bench --benchmark_filter=Large
#include "InTurns.h"
#include "ZintRaster.h"

#include "BenchMain.h"
#include "Previews.h"
#include "code39/bar39.h"

#include <QGuiApplication>

#include <random>
#include <string>
#include <vector>

namespace {

// Lengths 1 to 21 (the text box's limit), each twice, in an order where no two neighbours share
// a length; characters from the whole Code 39 set.
std::vector<std::string> Texts()
{
    static const std::string kSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%";
    std::mt19937 random(16388);
    std::vector<int> lengths;
    for (int round = 0; round < 2; ++round)
        for (int n = 1; n <= 21; ++n)
            lengths.push_back(n);
    std::shuffle(lengths.begin(), lengths.end(), random);
    for (std::size_t i = 1; i < lengths.size(); ++i)
        if (lengths[i] == lengths[i - 1])
            std::swap(lengths[i], lengths[(i + 5) % lengths.size()]);
    std::vector<std::string> texts;
    for (const int n : lengths) {
        std::string t;
        for (int k = 0; k < n; ++k)
            t += kSet[random() % kSet.size()];
        texts.push_back(t);
    }
    return texts;
}

struct BarSize {
    const char* name;
    int inner;     // the preview's inner height, which sets the narrow width
    double points; // the caption's size
    int narrow;
};

constexpr BarSize kSizes[] = {{"Small", 56, 8, 1}, {"Medium", 96, 10, 2}, {"Large", 120, 14, 3}};

void Bench(benchmark::State& state, const BarSize& size, const std::vector<std::string>& texts)
{
    auto pic = fixtures::Picture2(size.inner, size.points);
    zint_symbol* symbol = ZBarcode_Create();
    bench::InTurns(
        state, texts.size(),
        [&](std::size_t i) {
            code39::DrawBarcode39(texts[i], *pic);
            return true;
        },
        [&](std::size_t i) {
            // The bars fill the preview above a caption line and a half.
            return bench::ZintRaster(symbol, BARCODE_CODE39, DATA_MODE, size.narrow, size.inner * 3 / 4, texts[i]);
        },
        20);
    ZBarcode_Delete(symbol);
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessAsked();
    QGuiApplication app(argc, argv);
    static const std::vector<std::string> texts = Texts();
    bench::PrintInputs("texts", texts);
    for (const BarSize& size : kSizes)
        bench::RegisterInTurns(std::string("Code39Preview/") + size.name,
                               [&size](benchmark::State& st) { Bench(st, size, texts); });
    return RunRegisteredBenchmarks(argc, argv);
}
