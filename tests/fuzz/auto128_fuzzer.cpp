// Any text (any bytes) for the automatic Code 128, read as escaped text or as GS1 element strings,
// with check digits computed or not.
//
// Properties: a text is refused with a message or accepted with data; accepted data is laid out
// as values a reader of the symbology reads back as exactly that data, starting with a start
// character, every later value a data or function character; GS1 data has FNC1 right after the
// start and reads back as the fields the GS1 checker gave, GS between them; the readable text is
// well-formed UTF-8; and a layout is made for the text or a message says why not.

#include "FuzzSupport.h"

#include "Code128Reader.h"
#include "code128/Auto.h"
#include "code128/detail/AutoData.h"
#include "code128/detail/ShortestSets.h"
#include "gs1/Check.h"
#include "surface/Windows1252.h"
#include "symbols/Gs1_128.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t kMaxText = 200;

bool WellFormed(const std::string& utf8)
{
    const std::vector<surface::Utf8Char> chars = surface::DecodeUtf8(utf8);
    return std::all_of(chars.begin(), chars.end(), [](const surface::Utf8Char& c) { return c.valid; });
}

code128::BarcodeRequest Request(const std::string& text)
{
    code128::BarcodeRequest r;
    r.Text = text;
    r.Caption = text;
    r.FontName = "Courier New";
    r.Symbology = code128::kSymbologyCode128;
    r.CaptionAlignment = 2;
    r.CaptionPosition = 1;
    r.FontSize = 10;
    r.BarHeight = 40;
    r.ModuleWidth = 1;
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool gs1 = in.ConsumeBool();
    const bool compute = in.ConsumeBool();
    const std::string text = in.ConsumeRandomLengthString(kMaxText);

    const code128::detail::AutoData parsed =
        gs1 ? symbols::Gs1_128Data(text, {compute}) : code128::detail::ParseEscapedText(text);
    FUZZ_CHECK(!parsed.error.empty() || !parsed.items.empty(), "accepted with no data");
    if (parsed.error.empty()) {
        FUZZ_CHECK(WellFormed(parsed.readable), "readable text is not UTF-8");
        const std::vector<int> values = code128::detail::ShortestValues128(parsed.items);
        FUZZ_CHECK(!values.empty() && values[0] >= 103 && values[0] <= 105, "no start character");
        FUZZ_CHECK(std::all_of(values.begin() + 1, values.end(), [](int v) { return v >= 0 && v <= 102; }),
                   "a value past 102 after the start");
        FUZZ_CHECK(testsupport::ReadAll(values) == parsed.items, "the values read as other data (%zu items)",
                   parsed.items.size());
        if (gs1) {
            FUZZ_CHECK(values.size() > 1 && values[1] == 102, "GS1 without FNC1 in first position");
            std::string read;
            for (std::size_t i = 1; i < parsed.items.size(); ++i)
                read += parsed.items[i] == code128::detail::kFnc1 ? '\x1D' : char(parsed.items[i]);
            FUZZ_CHECK(read == gs1::Check(text, gs1::Carrier::Gs1_128, {compute}).transmitted(),
                       "the symbol's fields are not the checker's");
        }
    }
    const code128::AutoLayout made = gs1 ? symbols::LayoutGs1_128(Request(text), {compute})
                                         : code128::LayoutAuto128(Request(text), {code128::AutoInput::Escaped});
    FUZZ_CHECK(made.layout.has_value() == made.error.empty(), "a layout and a message, or neither");
    FUZZ_CHECK(made.layout.has_value() == parsed.error.empty(), "the layout disagrees with the text check");
    return 0;
}
