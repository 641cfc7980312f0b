// The automatic Code 128 against libzint's Code 128, which chooses code sets too.
//
// First a length table: over several thousand mixed texts (digit runs, capitals, small letters,
// controls, Latin-1, and GS1 element strings), how often our symbol has fewer, as many or more
// modules than libzint's. Then the time of one symbol with its caption, drawn into a picture,
// against libzint encoding the same text into its own bitmap with its text shown; the texts
// change from one iteration to the next.
//
//   bench_auto128_bench
//   bench_auto128_bench --benchmark_filter=Auto128/ours
#include "Previews.h"
#include "code128/Auto.h"
#include "code128/detail/AutoData.h"
#include "code128/detail/ShortestSets.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <QGuiApplication>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

struct Text {
    std::string latin1; // the bytes libzint gets
    std::string utf8;   // what our engine reads (carets doubled)
    bool gs1 = false;
};

std::string Utf8Of(const std::string& latin1)
{
    std::string out;
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '^') {
            out += "^^";
        } else if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Mixed texts: runs drawn from a few classes of characters, of random lengths.
std::vector<Text> MixedTexts(int count)
{
    static const std::string kClasses[] = {
        "0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", " -./:_+", "\x01\x09\x0A\x0D\x1B\x1D",
        "\xC0\xC9\xD6\xDF\xE0\xE9\xF6\xFF", "\x81\x9F\xA0\xBF",
    };
    std::mt19937 random(15417);
    std::vector<Text> texts;
    for (int i = 0; i < count; ++i) {
        std::string s;
        const int runs = 1 + int(random() % 6);
        for (int r = 0; r < runs; ++r) {
            const std::string& cls = kClasses[random() % std::size(kClasses)];
            const int length = 1 + int(random() % 9);
            for (int k = 0; k < length; ++k)
                s += cls[random() % cls.size()];
        }
        texts.push_back({s, Utf8Of(s)});
    }
    return texts;
}

// GS1 element strings of a GTIN, then some of a date, a batch, a serial, a count and a weight.
std::vector<Text> Gs1Texts(int count)
{
    std::mt19937 random(128);
    const auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char('0' + random() % 10);
        return s;
    };
    const auto alnum = [&](int n) {
        static const std::string kSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef-./";
        std::string s;
        for (int i = 0; i < n; ++i)
            s += kSet[random() % kSet.size()];
        return s;
    };
    std::vector<Text> texts;
    for (int i = 0; i < count; ++i) {
        // The check digit is computed by the engine; libzint gets the completed text.
        std::string s = "(01)" + digits(13);
        if (random() % 2)
            s += "(17)" + std::to_string(20 + random() % 10) + "0" + std::to_string(1 + random() % 9) + "15";
        if (random() % 2)
            s += "(10)" + alnum(1 + int(random() % 10));
        if (random() % 2)
            s += "(3103)" + digits(6);
        if (random() % 2)
            s += "(21)" + alnum(1 + int(random() % 12));
        if (random() % 3 == 0)
            s += "(37)" + digits(1 + int(random() % 4));
        const code128::detail::AutoData data = code128::detail::ParseGs1(s, true);
        if (data.error.empty())
            texts.push_back({data.readable, data.readable, true});
    }
    return texts;
}

// libzint's symbol width in modules, or -1 when it refuses the text.
int ZintModules(zint_symbol* symbol, const Text& text)
{
    ZBarcode_Clear(symbol);
    symbol->symbology = text.gs1 ? BARCODE_GS1_128 : BARCODE_CODE128;
    symbol->input_mode = text.gs1 ? GS1_MODE | GS1PARENS_MODE : DATA_MODE;
    const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.latin1.data()),
                                      int(text.latin1.size()));
    return error >= ZINT_ERROR ? -1 : symbol->width;
}

int OurModules(const Text& text)
{
    const code128::detail::AutoData data =
        text.gs1 ? code128::detail::ParseGs1(text.utf8, false) : code128::detail::ParseEscapedText(text.utf8);
    if (!data.error.empty())
        return -1;
    // The characters, the check character, and the stop pattern with its termination bar.
    return int(code128::detail::ShortestValues128(data.items).size() + 1) * 11 + 13;
}

void PrintLengthTable()
{
    zint_symbol* symbol = ZBarcode_Create();
    std::printf("%-10s %7s %7s %7s %7s %9s\n", "texts", "count", "shorter", "equal", "longer", "refused");
    for (const auto& [name, texts] : {std::pair{"mixed", MixedTexts(5000)}, std::pair{"GS1", Gs1Texts(1000)}}) {
        int shorter = 0, equal = 0, longer = 0, refused = 0;
        for (const Text& t : texts) {
            const int ours = OurModules(t);
            const int theirs = ZintModules(symbol, t);
            if (ours < 0 || theirs < 0) {
                ++refused;
                std::fprintf(stderr, "refused (ours %d, libzint %d): %s\n", ours, theirs, t.utf8.c_str());
            } else if (ours < theirs) {
                ++shorter;
            } else if (ours == theirs) {
                ++equal;
            } else {
                ++longer;
                std::fprintf(stderr, "longer (%d > %d): %s\n", ours, theirs, t.utf8.c_str());
            }
        }
        std::printf("%-10s %7zu %7d %7d %7d %9d\n", name, texts.size(), shorter, equal, longer, refused);
    }
    ZBarcode_Delete(symbol);
}

// A spread of label texts, each drawn in turn.
const std::vector<Text>& TimedTexts()
{
    static const std::vector<Text> texts = [] {
        std::vector<Text> t = MixedTexts(64);
        const std::vector<Text> gs1 = Gs1Texts(64);
        t.insert(t.end(), gs1.begin(), gs1.end());
        return t;
    }();
    return texts;
}

void Ours(benchmark::State& state)
{
    auto pic = fixtures::Picture1();
    const std::vector<Text>& texts = TimedTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        const Text& t = texts[i++ % texts.size()];
        const code128::AutoLayout made = code128::LayoutAuto128(
            fixtures::WindowRequest(t.utf8, 1), {t.gs1 ? code128::AutoInput::Gs1 : code128::AutoInput::Text});
        if (!made.layout) {
            state.SkipWithError(made.error.c_str());
            break;
        }
        code128::PaintBarcode128(*made.layout, pic->hDC());
    }
}

// libzint's raster draws one X-dimension as 2 x scale pixels; heights are in X-dimensions.
void Zint(benchmark::State& state)
{
    zint_symbol* symbol = ZBarcode_Create();
    const std::vector<Text>& texts = TimedTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        const Text& t = texts[i++ % texts.size()];
        ZBarcode_Clear(symbol);
        symbol->symbology = t.gs1 ? BARCODE_GS1_128 : BARCODE_CODE128;
        symbol->input_mode = t.gs1 ? GS1_MODE | GS1PARENS_MODE : DATA_MODE;
        symbol->scale = 0.5F;
        symbol->height = 40.0F;
        symbol->show_hrt = 1;
        const int error = ZBarcode_Encode_and_Buffer(
            symbol, reinterpret_cast<const unsigned char*>(t.latin1.data()), int(t.latin1.size()), 0);
        if (error >= ZINT_ERROR) {
            state.SkipWithError(symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(symbol->bitmap);
    }
    ZBarcode_Delete(symbol);
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessAsked();
    QGuiApplication app(argc, argv);
    PrintLengthTable();
    benchmark::RegisterBenchmark("Auto128/ours", Ours)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Auto128/libzint", Zint)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Probe/layoutonly", [](benchmark::State& state) {
        const std::vector<Text>& texts = TimedTexts();
        std::size_t i = 0;
        for (auto _ : state) {
            const Text& t = texts[i++ % texts.size()];
            benchmark::DoNotOptimize(code128::LayoutAuto128(
                fixtures::WindowRequest(t.utf8, 1), {t.gs1 ? code128::AutoInput::Gs1 : code128::AutoInput::Text}));
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Probe/encodeonly", [](benchmark::State& state) {
        const std::vector<Text>& texts = TimedTexts();
        std::size_t i = 0;
        for (auto _ : state) {
            const Text& t = texts[i++ % texts.size()];
            const auto d = t.gs1 ? code128::detail::ParseGs1(t.utf8, false) : code128::detail::ParseEscapedText(t.utf8);
            benchmark::DoNotOptimize(code128::detail::ShortestValues128(d.items));
        }
    })->Unit(benchmark::kMicrosecond);
    return RunRegisteredBenchmarks(argc, argv);
}
