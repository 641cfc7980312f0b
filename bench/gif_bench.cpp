// SaveGIF against giflib's encoder (EGifPutLine, 256-colour map) on the same pixels, and the
// floor: reading the picture once and writing a file as long as ours. A save ends with its file
// on disk (synced, as the window's saves are), so giflib's file and the floor's are synced too:
// every column pays the same for durability.
//
// Files go to the folder BENCH_GIF_DIR (default /tmp): a disk folder gives the durable figures,
// a tmpfs one (/dev/shm) the coding alone, as syncing there costs nothing.
//
//   bench_gif_bench                       throughput: MP/s as items_per_second, file bytes
//   bench_gif_bench --peak=CASE:CODER     one save, then prints the peak resident memory
//                                         (CASE preview|random|runs|shifted|random1k|tall,
//                                         CODER ours|giflib)
//   bench_gif_bench --dump=DIR            writes each picture's indices and palette for other
//                                         coders (bench/gif_peers.py times Pillow on them)
#include "Previews.h"
#include "code128/Special128.h"
#include "files/ReplacementFile.h"
#include "gif/GIF.h"
#include "gif/Palette.h"
#include "surface/PictureSurface.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// The folder every column writes and syncs its file in.
const std::string& OutFolder()
{
    static const std::string folder = [] {
        const char* chosen = std::getenv("BENCH_GIF_DIR");
        return std::string(chosen != nullptr && *chosen != '\0' ? chosen : "/tmp");
    }();
    return folder;
}

const std::string& OutPath()
{
    static const std::string path = OutFolder() + "/bench_gif_out.gif";
    return path;
}

struct Picture {
    surface::Image image;              // what SaveGIF is given
    std::vector<std::uint8_t> indices; // what giflib is given: the same picture as indices
    std::array<surface::Color, 256> palette{};
};

Picture FromIndices(int w, int h, std::vector<std::uint8_t> indices)
{
    Picture p;
    p.palette = gif::CubePalette();
    p.image = surface::Image::indexed(w, h, p.palette);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.image.setIndex(x, y, indices[std::size_t(y) * std::size_t(w) + std::size_t(x)]);
    p.indices = std::move(indices);
    return p;
}

// The Code 128 preview as the window draws it: RGB, so SaveGIF maps it onto the cube too.
Picture Preview()
{
    auto surface = fixtures::Picture1(); // 559 x 103 pixels
    surface->Cls();
    code128::BarcodeRequest r = fixtures::WindowRequest("BENCH-0123456789");
    code128::DrawBarcode128(r, surface->hDC());
    Picture p;
    p.image = surface->image();
    p.palette = gif::CubePalette();
    // giflib gets the cube indices of the same pixels (black 0, white and the grey 124, red 4).
    for (int y = 0; y < p.image.height(); ++y)
        for (int x = 0; x < p.image.width(); ++x)
            p.indices.push_back(gif::CubeIndex(p.image.pixel(x, y)));
    return p;
}

Picture Random(int w, int h)
{
    std::mt19937 random(42);
    std::vector<std::uint8_t> v(std::size_t(w) * std::size_t(h));
    for (auto& i : v)
        i = std::uint8_t(random() & 0xFF);
    return FromIndices(w, h, std::move(v));
}

// Bars of 1 to 4 modules of 2 pixels, black and white, the same in every row.
Picture Runs(int w, int h)
{
    std::mt19937 random(7);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w));
    std::uint8_t colour = 0;
    for (std::size_t x = 0; x < row.size();) {
        const std::size_t n = 2 * (1 + random() % 4);
        for (std::size_t i = x; i < std::min(row.size(), x + n); ++i)
            row[i] = colour;
        colour = colour == 0 ? 124 : 0;
        x += n;
    }
    std::vector<std::uint8_t> v;
    for (int y = 0; y < h; ++y)
        v.insert(v.end(), row.begin(), row.end());
    return FromIndices(w, h, std::move(v));
}

// The same bars moved one pixel to the right in each row, so no row repeats the one above.
Picture ShiftedRuns(int w, int h)
{
    const Picture runs = Runs(w + h, 1);
    std::vector<std::uint8_t> v;
    for (int y = 0; y < h; ++y)
        v.insert(v.end(), runs.indices.begin() + (h - y), runs.indices.begin() + (h - y) + w);
    return FromIndices(w, h, std::move(v));
}

// Each picture is made the first time it is asked for.
const Picture& Get(const std::string& name)
{
    if (name == "preview") {
        static const Picture preview = Preview();
        return preview;
    }
    if (name == "random") {
        static const Picture random = Random(4096, 4096);
        return random;
    }
    if (name == "random1k") {
        static const Picture random1k = Random(4096, 1024);
        return random1k;
    }
    if (name == "tall") {
        static const Picture tall = Random(4096, 16384);
        return tall;
    }
    if (name == "shifted") {
        static const Picture shifted = ShiftedRuns(4096, 4096);
        return shifted;
    }
    if (name == "runs1k") {
        static const Picture runs1k = Runs(1024, 1024);
        return runs1k;
    }
    if (name == "narrow33") {
        static const Picture narrow33 = Random(33, 32767);
        return narrow33;
    }
    if (name == "narrow64") {
        static const Picture narrow64 = Random(64, 16384);
        return narrow64;
    }
    static const Picture runs = Runs(4096, 4096);
    return runs;
}

// Threads chosen by the save (0), or as many as given.
bool SaveOurs(const Picture& p, int threads = 0)
{
    gif::GIF writer;
    writer.CodingThreads = threads;
    return writer.SaveGIF(p.image, OutPath(), nullptr, false, 0);
}

// Puts a file written in place, and its folder, on disk.
void Sync(const std::string& path)
{
    for (const std::string* p : {&path, &OutFolder()}) {
        const int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

bool SaveGiflib(const Picture& p)
{
    int error = 0;
    GifFileType* gif = EGifOpenFileName(OutPath().c_str(), false, &error);
    if (gif == nullptr)
        return false;
    GifColorType colors[256];
    for (std::size_t i = 0; i < 256; ++i)
        colors[i] = {surface::RedOf(p.palette[i]), surface::GreenOf(p.palette[i]),
                     surface::BlueOf(p.palette[i])};
    ColorMapObject* map = GifMakeMapObject(256, colors);
    const int w = p.image.width();
    const int h = p.image.height();
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(p.indices.data() + std::size_t(y) * std::size_t(w)), w) == GIF_OK;
    GifFreeMapObject(map);
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    Sync(OutPath());
    return ok;
}

long FileSize()
{
    struct stat st {};
    return ::stat(OutPath().c_str(), &st) == 0 ? long(st.st_size) : -1;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes `bytes` over OutPath() the way a save does: a new file, synced, renamed over the old one.
bool WriteAndRename(const std::string& bytes)
{
    files::ReplacementFile file;
    files::FileError error;
    if (!file.open(OutPath(), error))
        return false;
    file.write(bytes.data(), bytes.size());
    return file.commit(error);
}

// The least any coder of this picture does: read every pixel once and write the file.
void Floor(benchmark::State& state, const std::string& name)
{
    const Picture& p = Get(name);
    if (!SaveOurs(p)) {
        state.SkipWithError("save failed");
        return;
    }
    const std::string file = ReadFile(OutPath());
    const bool rgb = p.image.format() == surface::Image::Format::Rgb32;
    std::vector<std::uint8_t> row(std::size_t(p.image.width()) * (rgb ? 4 : 1));
    for (auto _ : state) {
        for (int y = 0; y < p.image.height(); ++y) {
            if (rgb)
                std::memcpy(row.data(), p.image.rgbRow(y).data(), row.size());
            else
                std::memcpy(row.data(), p.image.indexRow(y).data(), row.size());
            benchmark::ClobberMemory();
        }
        if (!WriteAndRename(file)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.counters["file_bytes"] = double(file.size());
}

// Indices, palette and size of each picture, for a coder in another process.
int Dump(const std::string& folder)
{
    for (const char* name : {"preview", "random", "runs", "shifted", "tall"}) {
        const Picture& p = Get(name);
        std::ofstream(folder + "/" + name + ".idx", std::ios::binary)
            .write(reinterpret_cast<const char*>(p.indices.data()), std::streamsize(p.indices.size()));
        std::string table;
        for (const surface::Color c : p.palette)
            table += {char(surface::RedOf(c)), char(surface::GreenOf(c)), char(surface::BlueOf(c))};
        std::ofstream(folder + "/" + name + ".pal", std::ios::binary) << table;
        std::ofstream(folder + "/" + name + ".size") << p.image.width() << ' ' << p.image.height() << '\n';
    }
    return 0;
}

// `threads` below 0 times giflib.
void Run(benchmark::State& state, const std::string& name, int threads)
{
    const Picture& p = Get(name);
    for (auto _ : state) {
        if (!(threads >= 0 ? SaveOurs(p, threads) : SaveGiflib(p))) {
            state.SkipWithError("save failed");
            break;
        }
    }
    const double pixels = double(p.image.width()) * double(p.image.height());
    state.SetItemsProcessed(std::int64_t(pixels) * state.iterations());
    state.counters["MP/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_bytes"] = double(FileSize());
}

void Register()
{
    for (const char* name : {"preview", "random", "runs", "shifted"}) {
        benchmark::RegisterBenchmark((std::string("SaveGIF/") + name).c_str(),
                                     [name](benchmark::State& s) { Run(s, name, 0); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("giflib/") + name).c_str(),
                                     [name](benchmark::State& s) { Run(s, name, -1); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("floor/") + name).c_str(),
                                     [name](benchmark::State& s) { Floor(s, name); })
            ->Unit(benchmark::kMillisecond);
    }
    // The threads the save chooses against one thread, where threads may not pay.
    for (const char* name : {"preview", "random", "runs", "shifted", "runs1k", "narrow33", "narrow64"}) {
        benchmark::RegisterBenchmark((std::string("chosen/") + name).c_str(),
                                     [name](benchmark::State& s) { Run(s, name, 0); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("one/") + name).c_str(),
                                     [name](benchmark::State& s) { Run(s, name, 1); })
            ->Unit(benchmark::kMillisecond);
    }
}

int Peak(const std::string& which)
{
    const auto colon = which.find(':');
    const std::string name = which.substr(0, colon);
    const bool ours = which.substr(colon + 1) == "ours";
    const Picture& p = Get(name);
    rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    const bool ok = ours ? SaveOurs(p) : SaveGiflib(p);
    rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    std::printf("%s %s: %s, file %ld bytes, peak RSS %ld kB before the save, %ld kB after "
                "(picture %d x %d)\n",
                name.c_str(), ours ? "SaveGIF" : "giflib", ok ? "ok" : "FAILED", FileSize(),
                before.ru_maxrss, after.ru_maxrss, p.image.width(), p.image.height());
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessAsked();
    QGuiApplication app(argc, argv); // the preview picture draws its caption
    if (argc == 2 && std::strncmp(argv[1], "--peak=", 7) == 0)
        return Peak(argv[1] + 7);
    if (argc == 2 && std::strncmp(argv[1], "--dump=", 7) == 0)
        return Dump(argv[1] + 7);
    Register();
    const int result = RunRegisteredBenchmarks(argc, argv);
    std::remove(OutPath().c_str());
    return result;
}
