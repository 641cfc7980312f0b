// One label from a cold process: `barcodegen TEXT -o x.png` against Debian's `zint -d TEXT -o
// y.png`, each a new process for every label, by turns on the same varied texts (InTurns.h). The
// rows: the default Code 128 label with its caption; a QR Code, which needs no font; and a batch
// of one line (`--batch`), whose start a batch pays once.
//
//   bench_cold_start_bench                   the folder written to is BENCH_DIR, else /dev/shm
//   taskset -c 3 bench_cold_start_bench      the same on one core
//
// In memory (/dev/shm) a save's syncs cost next to nothing, so the figures are the programs'
// own; on a disk, our labels also wait for theirs to be on it, which zint does not.
#include "InTurns.h"
#include "RunProgram.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kTexts = {
    "PART-0042", "A1", "Hello, World", "LOT 2027/11 B", "0123456789012", "SN-4711-0815-X",
    "best before 2027-09-15", "www.quillmarsh.co.uk", "x", "QTY 20 / CASE", "Ab12Cd34Ef56", "ship to: 7 Mill Lane",
};

const std::string& Folder()
{
    static const std::string folder = bench::ScratchFolder("cold");
    return folder;
}

std::string Out(const char* who, std::size_t i) { return Folder() + "/" + who + "-" + std::to_string(i) + ".png"; }

// Each text on a line of its own file, for the batches of one.
std::string LineFile(std::size_t i)
{
    const std::string path = Folder() + "/line-" + std::to_string(i) + ".txt";
    if (!std::filesystem::exists(path))
        std::ofstream(path) << kTexts[i] << '\n';
    return path;
}

void Code128(benchmark::State& state)
{
    bench::InTurns(
        state, kTexts.size(),
        [](std::size_t i) { return bench::RunQuietly({BARCODEGEN_PATH, kTexts[i], "-o", Out("ours", i), "--force"}); },
        [](std::size_t i) { return bench::RunQuietly({ZINT_PATH, "-d", kTexts[i], "-o", Out("zint", i)}); });
}

void Qr(benchmark::State& state)
{
    bench::InTurns(
        state, kTexts.size(),
        [](std::size_t i) { return bench::RunQuietly({BARCODEGEN_PATH, "-s", "qr", kTexts[i], "-o", Out("ours-qr", i), "--force"}); },
        [](std::size_t i) { return bench::RunQuietly({ZINT_PATH, "-b", "58", "-d", kTexts[i], "-o", Out("zint-qr", i)}); });
}

void BatchOfOne(benchmark::State& state)
{
    bench::InTurns(
        state, kTexts.size(),
        [](std::size_t i) {
            const std::string out = Folder() + "/ours-batch-" + std::to_string(i);
            std::filesystem::create_directories(out);
            return bench::RunQuietly({BARCODEGEN_PATH, "--batch", LineFile(i), "-d", out, "--force", "-q"});
        },
        [](std::size_t i) {
            return bench::RunQuietly({ZINT_PATH, "--batch", "-i", LineFile(i), "-o",
                        Folder() + "/zint-batch-" + std::to_string(i) + "-~~~~~.png"});
        });
}

} // namespace

int main(int argc, char** argv)
{
    if (Folder().empty()) {
        std::perror("bench_cold_start_bench: no folder to write in");
        return 1;
    }
    bench::PrintInputs("texts", kTexts);
    bench::RegisterInTurns("ColdStart/code128", Code128);
    bench::RegisterInTurns("ColdStart/qr", Qr);
    bench::RegisterInTurns("ColdStart/batch-of-one", BatchOfOne);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(Folder());
    return 0;
}
