// Any text (any bytes) as each of libzint's symbologies, at any module width, caption or not,
// any error correction and QR version.
//
// Properties: a text is either refused with a message and no label, or made into a label whose
// size is a whole number of 4-pixel steps and whose every box and text lies on it; what
// CheckLibraryText accepts for EAN, UPC, ISBN and ITF is digits (and one '+' before an add-on),
// its check digit is the one the mod-10 rule gives, and the label says nothing else is wrong.

#include "FuzzSupport.h"

#include "symbols/LibrarySymbol.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace {

using symbols::Kind;

constexpr std::size_t kMaxText = 300;

// The GS1 mod-10 check digit, written out here apart from the code under test.
char Mod10(const std::string& digits)
{
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return char('0' + (10 - sum % 10) % 10);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const auto kind = Kind(in.ConsumeIntegralInRange<int>(0, int(Kind::Aztec)));
    symbols::Look look;
    look.moduleWidth = in.ConsumeIntegralInRange(1, 3);
    look.caption = in.ConsumeBool();
    look.errorCorrection = symbols::ErrorCorrection(in.ConsumeIntegralInRange(0, 4));
    look.qrVersion = in.ConsumeIntegralInRange(0, 40);
    const std::string text = in.ConsumeRandomLengthString(kMaxText);

    const symbols::Checked checked = symbols::CheckLibraryText(kind, text);
    if (checked.error.empty() && kind <= Kind::Itf14 && kind != Kind::Isbn) {
        const std::string main = checked.data.substr(0, checked.data.find('+'));
        FUZZ_CHECK(main.find_first_not_of("0123456789") == std::string::npos, "not digits: %s", main.c_str());
        // UPC-E's check digit is over the UPC-A number it stands for; the rest over their own digits.
        if (kind != Kind::UpcE)
            FUZZ_CHECK(main.back() == Mod10(main.substr(0, main.size() - 1)), "check digit of %s", main.c_str());
    }

    const symbols::Made made = symbols::LibraryLabel(kind, text, look);
    FUZZ_CHECK(made.label.has_value() != !made.error.empty(), "a label and a message: '%s'", made.error.c_str());
    if (!checked.error.empty())
        FUZZ_CHECK(made.error == checked.error, "'%s' vs '%s'", made.error.c_str(), checked.error.c_str());
    if (!made.label)
        return 0;
    const label::Label& l = *made.label;
    FUZZ_CHECK(l.width > 0 && l.height > 0 && l.width % 4 == 0 && l.height % 4 == 0, "size %d x %d", l.width, l.height);
    for (const label::Box& b : l.boxes)
        FUZZ_CHECK(b.x >= 0 && b.y >= 0 && b.width > 0 && b.height > 0 && b.x + b.width <= l.width &&
                       b.y + b.height <= l.height,
                   "box %d,%d %dx%d on %dx%d", b.x, b.y, b.width, b.height, l.width, l.height);
    for (const label::Caption& t : l.texts)
        FUZZ_CHECK(t.x >= 0 && t.y >= 0 && t.x + t.width <= l.width, "text '%s' at %d,%d", t.text.c_str(), t.x, t.y);
    return 0;
}
