// PNG bytes: barcodegen's default labels (384 dpi) of captioned Code 128 and EAN-13, and of QR
// Code and Data Matrix, against the PNG files of Debian's zint command drawing the same symbols
// at the same pixels a module, each over varied texts. First a table of sizes: ours against
// zint's, and our IDAT against zlib level 6 coding the same scanlines (filter None). Then the time
// of our whole PNG (pixels and file) by turns with the same pixels coded by zlib level 6
// (InTurns.h).
//
//   bench_png_size_bench                     zint's files are written in BENCH_DIR, else /dev/shm
//   taskset -c 3 bench_png_size_bench
//   BENCH_EACH=1 bench_png_size_bench      every label's sizes too
#include "InTurns.h"
#include "RunProgram.h"

#include "BenchMain.h"
#include "Previews.h"
#include "code128/Auto.h"
#include "export/Print.h"
#include "export/detail/PngRaster.h"
#include "symbols/LabelOf.h"
#include "symbols/LibrarySymbol.h"

#include <zlib.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

enum class Kind { Code128, Ean13, Qr, DataMatrix };

struct Sample {
    std::string text;
    label::Label printed; // as barcodegen prints it by default
    int zintScale = 1;    // zint's --scale for the same pixels a module
    int zintHeight = 0;   // and its --height, in modules (linear symbols)
};

std::vector<std::string> TextsOf(Kind kind)
{
    switch (kind) {
    case Kind::Code128:
        return {"PART-0042", "Hello, World", "LOT 2027/11 B", "0123456789012", "SN-4711-0815-X", "www.quillmarsh.co.uk",
                "x", "QTY 20 / CASE"};
    case Kind::Ean13:
        return {"400638133393", "501234567890", "978020137962", "761234567890", "590123412345", "871234567890"};
    default:
        return {"https://www.quillmarsh.co.uk/p/107919", "PART-4712-B/REV1", "SN3000000021",
                "Lot 3, best before 2027-04-15, 20 per case", "x", "0123456789012345678901234567890123456789"};
    }
}

std::optional<label::Label> SymbolLabel(Kind kind, const std::string& text)
{
    if (kind == Kind::Code128) {
        code128::AutoLayout made = code128::LayoutAuto128(fixtures::WindowRequest(text, 2));
        if (!made.layout)
            return std::nullopt;
        return symbols::LabelOf(*made.layout);
    }
    const symbols::Kind library = kind == Kind::Ean13 ? symbols::Kind::Ean13
                                  : kind == Kind::Qr  ? symbols::Kind::Qr
                                                      : symbols::Kind::DataMatrix;
    return symbols::LibraryLabel(library, text, {}).label;
}

std::vector<Sample> SamplesOf(Kind kind)
{
    std::vector<Sample> samples;
    for (const std::string& text : TextsOf(kind)) {
        const std::optional<label::Label> symbol = SymbolLabel(kind, text);
        if (!symbol)
            continue;
        Sample s{text, label::Printed(*symbol, {}), 1, 0};
        const int pixels = s.printed.moduleWidth * s.printed.rasterScale;
        s.zintScale = std::max(1, pixels / 2); // zint draws a module as 2 x scale pixels
        s.zintHeight = s.printed.barHeight / std::max(1, s.printed.moduleWidth);
        samples.push_back(std::move(s));
    }
    return samples;
}

const std::string& Folder()
{
    static const std::string folder = bench::ScratchFolder("png");
    return folder;
}

// The size of zint's PNG file of the sample, or 0.
std::size_t ZintBytes(Kind kind, const Sample& s)
{
    const std::string out = Folder() + "/zint.png";
    std::vector<std::string> args = {ZINT_PATH, "-o", out, "--scale=" + std::to_string(s.zintScale), "-d", s.text};
    switch (kind) {
    case Kind::Code128: args.insert(args.end(), {"-b", "20", "--height=" + std::to_string(s.zintHeight)}); break;
    case Kind::Ean13: args.insert(args.end(), {"-b", "13", "--quietzones"}); break;
    case Kind::Qr: args.insert(args.end(), {"-b", "58", "--quietzones"}); break;
    case Kind::DataMatrix: args.insert(args.end(), {"-b", "71", "--quietzones"}); break;
    }
    const bool ran = bench::RunQuietly(args);
    std::error_code ignored;
    return ran ? std::size_t(std::filesystem::file_size(out, ignored)) : 0;
}

// The scanlines of a palette picture, filter None, packed to the bits its palette needs.
std::string Scanlines(const label::IndexedRows& picture)
{
    const std::size_t colours = picture.palette.size();
    const int bits = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    const std::size_t stride = (std::size_t(picture.width) * std::size_t(bits) + 7) / 8;
    std::string lines;
    lines.reserve((stride + 1) * std::size_t(picture.height));
    for (const std::uint8_t* row : picture.rows) {
        lines += '\0';
        const std::size_t at = lines.size();
        lines.append(stride, '\0');
        for (int x = 0; x < picture.width; ++x)
            lines[at + std::size_t(x) * std::size_t(bits) / 8] |=
                char(row[x] << (8 - bits - int(std::size_t(x) * std::size_t(bits) % 8)));
    }
    return lines;
}

std::string ZlibSix(const std::string& lines)
{
    std::string out(::compressBound(uLong(lines.size())), '\0');
    uLongf size = uLongf(out.size());
    ::compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(lines.data()),
                uLong(lines.size()), 6);
    out.resize(size);
    return out;
}

// The IDAT data of a PNG file: its chunks' bytes, joined.
std::size_t IdatBytes(const std::string& png)
{
    std::size_t total = 0;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
        const std::size_t length = std::size_t(p[0]) << 24 | std::size_t(p[1]) << 16 | std::size_t(p[2]) << 8 | p[3];
        if (std::memcmp(p + 4, "IDAT", 4) == 0)
            total += length;
        at += length + 12;
    }
    return total;
}

const char* NameOf(Kind kind)
{
    return kind == Kind::Code128 ? "code128" : kind == Kind::Ean13 ? "ean13" : kind == Kind::Qr ? "qr" : "datamatrix";
}

constexpr Kind kKinds[] = {Kind::Code128, Kind::Ean13, Kind::Qr, Kind::DataMatrix};

void PrintSizes()
{
    std::printf("PNG bytes at barcodegen's default 384 dpi, medians over the texts (and the largest ratio)\n");
    std::printf("%-11s %10s %10s %18s %12s %12s %22s %7s\n", "symbol", "ours", "zint", "ours/zint (max)", "our IDAT",
                "zlib-6 IDAT", "IDAT/zlib-6 (max)", "colours");
    for (const Kind kind : kKinds) {
        std::vector<double> ours, theirs, ratios, idat, six, idatRatios, colours;
        const std::vector<Sample> samples = SamplesOf(kind);
        std::vector<std::string> texts;
        for (const Sample& s : samples) {
            texts.push_back(s.text);
            const std::string png = label::FileBytes(s.printed, label::Format::Png);
            const std::size_t z = ZintBytes(kind, s);
            label::detail::LabelRaster raster;
            if (png.empty() || z == 0 || !label::detail::PngRaster(s.printed, raster))
                continue;
            const std::size_t sixBytes = ZlibSix(Scanlines(raster.picture)).size();
            ours.push_back(double(png.size()));
            theirs.push_back(double(z));
            ratios.push_back(double(png.size()) / double(z));
            idat.push_back(double(IdatBytes(png)));
            six.push_back(double(sixBytes));
            idatRatios.push_back(double(IdatBytes(png)) / double(sixBytes));
            colours.push_back(double(raster.picture.palette.size()));
            if (std::getenv("BENCH_EACH"))
                std::printf("  %-44s %6zu %6zu %5.2f %6zu %6zu %5.2f\n", s.text.c_str(), png.size(), z, ratios.back(),
                            IdatBytes(png), sixBytes, idatRatios.back());
        }
        if (ratios.empty())
            continue;
        bench::PrintInputs(NameOf(kind), texts);
        std::printf("%-11s %10.0f %10.0f %11.2f (%4.2f) %12.0f %12.0f %15.2f (%4.2f) %7.0f\n", NameOf(kind),
                    bench::Median(ours), bench::Median(theirs), bench::Median(ratios),
                    *std::max_element(ratios.begin(), ratios.end()), bench::Median(idat), bench::Median(six),
                    bench::Median(idatRatios), *std::max_element(idatRatios.begin(), idatRatios.end()),
                    bench::Median(colours));
    }
    std::fflush(stdout);
}

// Our PNG file of each label against its pixels (the same raster) coded by zlib level 6.
void PngTime(benchmark::State& state, Kind kind)
{
    const std::vector<Sample> samples = SamplesOf(kind);
    label::detail::LabelRaster raster;
    std::size_t bytes = 0;
    bench::InTurns(
        state, samples.size(),
        [&](std::size_t i) {
            bytes = label::FileBytes(samples[i].printed, label::Format::Png).size();
            return bytes > 0;
        },
        [&](std::size_t i) {
            return label::detail::PngRaster(samples[i].printed, raster) && !ZlibSix(Scanlines(raster.picture)).empty();
        },
        20);
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessAsked();
    QGuiApplication app(argc, argv);
    if (Folder().empty()) {
        std::perror("bench_png_size_bench: no folder to write in");
        return 1;
    }
    PrintSizes();
    for (const Kind kind : kKinds)
        bench::RegisterInTurns(std::string("PngTime/") + NameOf(kind), [kind](benchmark::State& st) { PngTime(st, kind); });
    const int result = RunRegisteredBenchmarks(argc, argv);
    std::filesystem::remove_all(Folder());
    return result;
}
