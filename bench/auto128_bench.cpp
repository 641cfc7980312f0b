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
#include "code128/detail/SymbolSet.h"
#include "symbols/Gs1_128.h"
#include "symbols/LabelOf.h"

#include "BenchMain.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>
#include <zint.h>

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <optional>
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
        const code128::detail::AutoData data = symbols::Gs1_128Data(s, {true});
        if (data.error.empty())
            texts.push_back({data.readable, data.readable, true});
    }
    return texts;
}

// What a reader reads from a symbol whose first row is `row` (one entry per pixel, true for
// black), with a quiet zone added; nothing when it reads no symbol.
std::optional<std::string> Read(const std::vector<bool>& row)
{
    constexpr int kQuiet = 20, kHeight = 8;
    const int w = int(row.size()) + 2 * kQuiet;
    std::vector<std::uint8_t> lum(std::size_t(w) * kHeight, 255);
    for (int y = 0; y < kHeight; ++y)
        for (std::size_t x = 0; x < row.size(); ++x)
            if (row[x])
                lum[std::size_t(y * w + kQuiet) + x] = 0;
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    const ZXing::Result result = ZXing::ReadBarcode({lum.data(), w, kHeight, ZXing::ImageFormat::Lum}, hints);
    if (!result.isValid())
        return std::nullopt;
    return result.symbologyIdentifier() + std::string(result.bytes().begin(), result.bytes().end());
}

// What a reader must read: the identifier, then the bytes, FNC1 after the first as GS.
std::string Expected(const std::vector<int>& items)
{
    const bool gs1 = !items.empty() && items[0] == code128::detail::kFnc1;
    std::string out = gs1 ? "]C1" : "]C0";
    for (std::size_t i = gs1 ? 1 : 0; i < items.size(); ++i)
        if (items[i] == code128::detail::kFnc1)
            out += '\x1D';
        else if (items[i] < 256)
            out += char(items[i]);
    return out;
}

struct Measured {
    int modules = -1; // -1 when refused
    bool readsBack = false;
};

// Sets `symbol` up afresh for libzint's Code 128 (or GS1-128) of the text, drawn one pixel a
// module.
void SetUpZint(zint_symbol* symbol, const Text& text, float height, bool humanReadable)
{
    ZBarcode_Clear(symbol);
    symbol->symbology = text.gs1 ? BARCODE_GS1_128 : BARCODE_CODE128;
    symbol->input_mode = text.gs1 ? GS1_MODE | GS1PARENS_MODE : DATA_MODE;
    symbol->scale = 0.5F;
    symbol->height = height;
    symbol->show_hrt = humanReadable ? 1 : 0;
}

// libzint's symbol for the text, drawn one pixel a module, and whether it reads as `expected`.
Measured Zint(zint_symbol* symbol, const Text& text, const std::string& expected)
{
    SetUpZint(symbol, text, 4.0F, false);
    const int error = ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(text.latin1.data()),
                                                 int(text.latin1.size()), 0);
    if (error >= ZINT_ERROR)
        return {};
    std::vector<bool> row(std::size_t(symbol->bitmap_width));
    for (std::size_t x = 0; x < row.size(); ++x)
        row[x] = symbol->bitmap[3 * x] < 128;
    return {symbol->width, Read(row) == expected};
}

Measured Ours(const code128::detail::AutoData& data, const std::string& expected)
{
    std::vector<int> values = code128::detail::ShortestValues128(data.items);
    values.push_back(code128::detail::CheckValueOf(values));
    std::vector<bool> row;
    bool bar = true;
    for (const std::uint8_t e : code128::detail::ElementsOf(values)) {
        row.insert(row.end(), e, bar);
        bar = !bar;
    }
    return {int(row.size()), Read(row) == expected};
}

void PrintLengthTable()
{
    zint_symbol* symbol = ZBarcode_Create();
    std::printf("Symbol length in modules, ours against libzint's, each read back by ZXing\n");
    std::printf("%-6s %6s %8s %6s %7s %9s %15s %8s\n", "texts", "count", "shorter", "equal", "longer", "misread",
                "libzint-misread", "refused");
    for (const auto& [name, texts] : {std::pair{"mixed", MixedTexts(5000)}, std::pair{"GS1", Gs1Texts(1000)}}) {
        int shorter = 0, equal = 0, longer = 0, misread = 0, theirsMisread = 0, refused = 0;
        for (const Text& t : texts) {
            const code128::detail::AutoData data =
                t.gs1 ? symbols::Gs1_128Data(t.utf8) : code128::detail::ParseEscapedText(t.utf8);
            const std::string expected = Expected(data.items);
            const Measured theirs = Zint(symbol, t, expected);
            const Measured ours = data.error.empty() ? Ours(data, expected) : Measured{};
            if (ours.modules < 0 || theirs.modules < 0) {
                ++refused;
                continue;
            }
            misread += ours.readsBack ? 0 : 1;
            // A symbol that reads as other data is no peer to be measured against.
            if (!theirs.readsBack) {
                ++theirsMisread;
                continue;
            }
            if (ours.modules < theirs.modules)
                ++shorter;
            else if (ours.modules == theirs.modules)
                ++equal;
            else
                ++longer;
        }
        std::printf("%-6s %6zu %8d %6d %7d %9d %15d %8d\n", name, texts.size(), shorter, equal, longer, misread,
                    theirsMisread, refused);
    }
    std::fflush(stdout);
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

// Each text's request, made once, as libzint's symbol is: what is timed is making the symbol.
struct Request {
    code128::BarcodeRequest request;
    bool gs1 = false;
};

const std::vector<Request>& TimedRequests()
{
    static const std::vector<Request> requests = [] {
        std::vector<Request> r;
        for (const Text& t : TimedTexts())
            r.push_back({fixtures::WindowRequest(t.utf8, 1), t.gs1});
        return r;
    }();
    return requests;
}

code128::AutoLayout LayoutOf(std::size_t i)
{
    const Request& r = TimedRequests()[i % TimedRequests().size()];
    return r.gs1 ? symbols::LayoutGs1_128(r.request) : code128::LayoutAuto128(r.request, {code128::AutoInput::Escaped});
}

// The symbol as a value a painter takes: our layout moved onto its label, caption measured and
// placed.
void OurLabel(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const code128::AutoLayout made = LayoutOf(i++);
        if (!made.layout) {
            state.SkipWithError(made.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(symbols::LabelOf(*made.layout));
    }
}

// The symbol in pixels: our layout painted, bars and caption, into the window's picture.
void OurPicture(benchmark::State& state)
{
    auto pic = fixtures::Picture1();
    std::size_t i = 0;
    for (auto _ : state) {
        const code128::AutoLayout made = LayoutOf(i++);
        if (!made.layout) {
            state.SkipWithError(made.error.c_str());
            break;
        }
        code128::PaintBarcode128(*made.layout, pic->hDC());
    }
}

// libzint's counterparts: its vector (rectangles and placed text) or its bitmap, text shown,
// one pixel a module (its raster draws one X-dimension as 2 x scale pixels).
void ZintSymbol(benchmark::State& state, bool raster)
{
    zint_symbol* symbol = ZBarcode_Create();
    const std::vector<Text>& texts = TimedTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        const Text& t = texts[i++ % texts.size()];
        SetUpZint(symbol, t, 40.0F, true);
        const auto* bytes = reinterpret_cast<const unsigned char*>(t.latin1.data());
        const int error = raster ? ZBarcode_Encode_and_Buffer(symbol, bytes, int(t.latin1.size()), 0)
                                 : ZBarcode_Encode_and_Buffer_Vector(symbol, bytes, int(t.latin1.size()), 0);
        if (error >= ZINT_ERROR) {
            state.SkipWithError(symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(symbol->bitmap);
        benchmark::DoNotOptimize(symbol->vector);
    }
    ZBarcode_Delete(symbol);
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessAsked();
    QGuiApplication app(argc, argv);
    PrintLengthTable();
    benchmark::RegisterBenchmark("Auto128/value/ours", OurLabel)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Auto128/value/libzint", [](benchmark::State& st) { ZintSymbol(st, false); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Auto128/picture/ours", OurPicture)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Auto128/picture/libzint", [](benchmark::State& st) { ZintSymbol(st, true); })
        ->Unit(benchmark::kMicrosecond);
    return RunRegisteredBenchmarks(argc, argv);
}
