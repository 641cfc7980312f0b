// What the full GS1 check costs: a GS1-128 label of six AIs (checked, laid out, printed at 300 dpi,
// written as PNG) against the same label from data whose check was done before the timing, and the
// checker alone over a batch of 100 000 element strings, its rate beside the labels'.
//   taskset -c 3 build/default/bench/bench_gs1_bench --benchmark_repetitions=9
//       --benchmark_report_aggregates_only=true   (one line)
// The last line gives what the check adds to a label, from the two medians.
#include "BenchMain.h"

#include "Previews.h"
#include "export/Label.h"
#include "export/Print.h"
#include "gs1/Check.h"
#include "symbols/Gs1_128.h"
#include "symbols/LabelOf.h"

#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Six AIs as a case label carries them, in 48 data characters at most: a GTIN, production and
// expiry dates, a variant, a lot and a serial of varying lengths and characters.
std::vector<std::string> ElementStrings(std::size_t count)
{
    std::mt19937 random(30);
    const auto Digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char('0' + random() % 10);
        return s;
    };
    const auto Alphanumeric = [&](int n) {
        static const std::string kSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh-./";
        std::string s;
        for (int i = 0; i < n; ++i)
            s += kSet[random() % kSet.size()];
        return s;
    };
    const auto Date = [&] {
        char d[7];
        std::snprintf(d, sizeof d, "%02u%02u%02u", unsigned(20 + random() % 10), unsigned(1 + random() % 12),
                      unsigned(1 + random() % 28));
        return std::string(d);
    };
    std::vector<std::string> out;
    out.reserve(count);
    while (out.size() < count) {
        const std::string gtin = Digits(13);
        std::string s = "(01)" + gtin + gs1::CheckDigit(gtin) + "(11)" + Date() + "(17)" + Date() + "(20)" + Digits(2) +
                        "(10)" + Alphanumeric(1 + int(random() % 3)) + "(21)" + Alphanumeric(1 + int(random() % 3));
        out.push_back(std::move(s));
    }
    return out;
}

const std::vector<std::string>& LabelTexts()
{
    static const std::vector<std::string> texts = ElementStrings(256);
    return texts;
}

label::PrintOptions LabelPrint()
{
    label::PrintOptions options;
    options.dpi = 300;
    options.xdimMm = 0.495;
    options.heightMm = 31.75;
    return options;
}

std::size_t WriteLabel(const code128::AutoLayout& made, const label::PrintOptions& options)
{
    return label::FileBytes(label::Printed(symbols::LabelOf(*made.layout), options), label::Format::Png).size();
}

// The label as barcodegen makes it: the element string checked, then laid out and written.
void Gs1LabelChecked(benchmark::State& state)
{
    const label::PrintOptions options = LabelPrint();
    std::vector<code128::BarcodeRequest> requests;
    for (const std::string& text : LabelTexts())
        requests.push_back(fixtures::WindowRequest(text, 2));
    std::size_t next = 0, bytes = 0;
    for (auto _ : state) {
        const code128::AutoLayout made = symbols::LayoutGs1_128(requests[next++ % requests.size()]);
        bytes += WriteLabel(made, options);
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Gs1LabelChecked)->Unit(benchmark::kMicrosecond);

// The same labels from the checker's data made before the timing: all but the check.
void Gs1LabelUnchecked(benchmark::State& state)
{
    const label::PrintOptions options = LabelPrint();
    std::vector<std::pair<code128::BarcodeRequest, code128::detail::AutoData>> prepared;
    for (const std::string& text : LabelTexts())
        prepared.emplace_back(fixtures::WindowRequest(text, 2), symbols::Gs1_128Data(text));
    std::size_t next = 0, bytes = 0;
    for (auto _ : state) {
        const auto& [request, data] = prepared[next++ % prepared.size()];
        const code128::AutoLayout made = code128::LayoutAuto128(request, data);
        bytes += WriteLabel(made, options);
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Gs1LabelUnchecked)->Unit(benchmark::kMicrosecond);

// The checker alone over a batch of element strings; items are strings checked.
void Gs1CheckBatch(benchmark::State& state)
{
    const std::vector<std::string> batch = ElementStrings(std::size_t(state.range(0)));
    std::size_t accepted = 0;
    for (auto _ : state)
        for (const std::string& text : batch)
            accepted += gs1::Check(text, gs1::Carrier::Gs1_128).error.empty() ? 1 : 0;
    if (accepted != batch.size() * state.iterations())
        state.SkipWithError("an element string of the batch was refused");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Gs1CheckBatch)->Arg(100000)->Unit(benchmark::kMillisecond);

// The console's report, and at its end what the check adds to a label from the two medians (or
// the two means when the run has no repetitions).
class AddedReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median)
                times_[run.run_name.function_name][median] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto Time = [this](const std::string& name) {
            const auto& t = times_[name];
            return t.count(true) ? t.at(true) : t.count(false) ? t.at(false) : 0.0;
        };
        const double checked = Time("Gs1LabelChecked"), unchecked = Time("Gs1LabelUnchecked");
        if (checked > 0 && unchecked > 0)
            std::printf("The full check adds %+.1f %% to a six-AI GS1-128 label (%.1f us against %.1f us)\n",
                        100 * (checked / unchecked - 1), checked, unchecked);
    }

private:
    std::map<std::string, std::map<bool, double>> times_;
};

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessAsked();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    AddedReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
