#include "Items.h"

#include "symbols/SymbolLabel.h"
#include "symbols/SymbolSizes.h"
#include "surface/Units.h"

#include <algorithm>
#include <cstdio>

namespace document::detail {

namespace {

// The options that go with the symbology, as the command line asks them (SymbologyOptions).
std::optional<Problem> OptionsProblem(const Barcode& b, const symbols::SymbologyName& s)
{
    const std::string name = s.name;
    const bool styled = b.textPosition != TextPosition::Below || b.textStyle != TextStyle::Bold;
    if (s.symbology == symbols::Symbology::Code39 && styled)
        return Problem{b.textStyle != TextStyle::Bold ? "text_style" : "text_position",
                       "Code 39 always has its text below, in its own font: text_position and text_style are for "
                       "the Code 128 family"};
    if (s.symbology == symbols::Symbology::Library && styled)
        return Problem{b.textStyle != TextStyle::Bold ? "text_style" : "text_position",
                       name + " puts its digits where its standard says: human_readable false leaves them out, "
                              "text_position and text_style are for the Code 128 family"};
    if (s.symbology == symbols::Symbology::Library && b.quiet)
        return Problem{"quiet", name + " has its standard's quiet zones (they scale with xdim): quiet is for the "
                                       "Code 128 family and code39"};
    if (symbols::TwoDimensional(s) && b.barHeight)
        return Problem{"bar_height", name + " is a matrix of square modules: it has no bar height"};
    const bool twoWidths = s.symbology == symbols::Symbology::Code39 ||
                           (s.symbology == symbols::Symbology::Library &&
                            (s.kind == symbols::Kind::Itf || s.kind == symbols::Kind::Itf14));
    if (b.ratio && !twoWidths)
        return Problem{"ratio", "ratio is for the symbologies of wide and narrow bars (code39, itf, itf14), not " + name};
    if (b.checkDigits && !TakesElementStrings(s))
        return Problem{"check_digits", "check_digits is for gs1-128 and gs1-datamatrix, not " + name};
    if (b.ecc != Ecc::Default && !(s.symbology == symbols::Symbology::Library && symbols::TakesErrorCorrection(s.kind)))
        return Problem{"ecc", "ecc is for qr and aztec, not " + name};
    if (b.version != 0 && !(s.symbology == symbols::Symbology::Library && s.kind == symbols::Kind::Qr))
        return Problem{"version", "version is for qr, not " + name};
    return std::nullopt;
}

symbols::SymbolLook LookOf(const Barcode& b, const RenderOptions& options)
{
    symbols::SymbolLook look;
    look.barSize = std::clamp(options.barSize, 0, 2);
    look.readable = !b.humanReadable                          ? symbols::Readable::None
                    : b.textPosition == TextPosition::Above ? symbols::Readable::Above
                                                              : symbols::Readable::Below;
    look.textStyle = static_cast<int>(b.textStyle);
    look.errorCorrection = static_cast<symbols::ErrorCorrection>(static_cast<int>(b.ecc));
    look.qrVersion = b.version;
    look.gs1CheckDigits = b.checkDigits;
    look.escape = options.escape;
    return look;
}

label::PrintOptions PrintOptionsOf(const Barcode& b, const symbols::SymbologyName& s, int rotate,
                                   const RenderOptions& options)
{
    label::PrintOptions p;
    p.dpi = options.dpi;
    if (b.xdim)
        p.xdimMm = b.xdim->mm;
    // A symbology whose standard or application aims at an X-dimension is printed at it unless
    // another is asked; the others keep the bar size's module.
    else if (const std::optional<symbols::SymbolSizes> sizes = symbols::SizesOf(s.symbology, s.kind))
        p.xdimMm = symbols::DefaultXDimensionMm(*sizes, options.dpi);
    if (b.barHeight)
        p.heightMm = b.barHeight->mm;
    p.quietModules = b.quiet;
    if (b.barReduction)
        p.barReductionDots = b.barReduction->mm / kMmPerInch * options.dpi;
    p.foreground = b.colour;
    // Without a background of its own the symbol shows the label under it.
    p.background = b.background.value_or(surface::kWhite);
    p.transparent = !b.background;
    p.textColour = b.textColour;
    p.fontFamily = b.font;
    p.fontPoints = b.fontSize;
    p.caption = b.humanReadable;
    p.rotation = rotate;
    return p;
}

std::pair<int, int> Turned(const label::Label& l)
{
    return l.rotation == 90 || l.rotation == 270 ? std::pair{l.height, l.width} : std::pair{l.width, l.height};
}

// The key a print warning comes from.
std::string KeyOfWarning(const std::string& warning)
{
    return warning.rfind("the X-dimension", 0) == 0 ? "xdim" : "colour";
}

// Whether a side of `dots` is over its box's `boxDots` by less than tenths of a millimetre show.
bool OverByLessThanShown(int dots, int boxDots, int dpi)
{
    return dots > boxDots && MmText(MmOf(dots, dpi)) == MmText(MmOf(boxDots, dpi));
}

} // namespace

bool TakesElementStrings(const symbols::SymbologyName& s)
{
    return s.symbology == symbols::Symbology::Gs1_128 ||
           (s.symbology == symbols::Symbology::Library && s.kind == symbols::Kind::Gs1DataMatrix);
}

std::string MmText(double mm, int decimals)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f mm", decimals, mm);
    return buf;
}

std::variant<label::SymbolItem, Problem> SymbolItemOf(const Barcode& b, const label::Place& box, int rotate,
                                                     const std::string& data, const std::string* caption,
                                                     const RenderOptions& options, ObjectResult& result,
                                                     bool ownHeight)
{
    const symbols::SymbologyName* symbology = symbols::SymbologyNamed(b.symbology);
    if (!symbology)
        return Problem{"symbology", "\"" + b.symbology + "\" is not a symbology"};
    if (std::optional<Problem> problem = OptionsProblem(b, *symbology))
        return *problem;
    if (caption)
        if (std::optional<std::string> problem = symbols::CaptionProblem(*symbology, *caption))
            return Problem{"caption", std::move(*problem)};
    const std::optional<surface::Text> text = surface::Text::fromUtf8(data);
    if (!text)
        return Problem{"data", "the data is not valid UTF-8"};
    const symbols::SymbolLook look = LookOf(b, options);
    symbols::Checked checked = symbols::CheckSymbolText(*symbology, *text, look);
    if (!checked.error.empty())
        return Problem{"data", std::move(checked.error)};
    symbols::Made made = symbols::SymbolLabel(*symbology, *text, look, caption);
    if (!made.label)
        return Problem{"data", std::move(made.error)};
    const label::Label& symbol = *made.label;

    const bool across = rotate == 90 || rotate == 270;
    const int along = across ? box.height : box.width; // the symbol's width runs along this
    const int room = across ? box.width : box.height;  // and its height along this
    const bool fillsHeight = !ownHeight && !b.barHeight && !symbols::TwoDimensional(*symbology);
    const auto printAt = [&](label::PrintOptions p, std::optional<double> heightMm) {
        p.heightMm = heightMm;
        return label::Printed(symbol, p);
    };
    // The symbol printed with these options; a linear one without a bar height of its own as
    // high as its box leaves room for, after its human-readable text.
    const auto print = [&](const label::PrintOptions& p, std::optional<Problem>& problem) {
        if (!fillsHeight)
            return printAt(p, p.heightMm);
        label::Label probe = printAt(p, std::nullopt);
        const label::BarSpan bars = label::BarSpanOf(probe);
        const int overhead = probe.height - (bars.bottom - bars.top);
        if (room - overhead < 1) {
            problem = Problem{"height", "the box is " + MmText(MmOf(room, options.dpi)) +
                                            " high: the symbol's quiet zones and text alone take " +
                                            MmText(MmOf(overhead, options.dpi))};
            return probe;
        }
        return printAt(p, MmOf(room - overhead, options.dpi));
    };
    const auto fits = [&](const label::Label& l) {
        const auto [w, h] = Turned(l);
        return w <= box.width && h <= box.height;
    };

    label::PrintOptions p = PrintOptionsOf(b, *symbology, rotate, options);
    const std::optional<symbols::SymbolSizes> sizes = symbols::SizesOf(symbology->symbology, symbology->kind);
    // Wide and narrow elements in whole dots at the ratio asked, or the one labels aim at.
    const auto widen = [&](label::PrintOptions& at) {
        if (sizes && sizes->ratioTarget > 0)
            at.wideRatio = label::PrintOptions::WideRatio{
                b.ratio.value_or(sizes->ratioTarget),
                sizes->ratioMinimumAt(label::XDimensionOf(symbol.moduleWidth, symbol.unitsPerInch, at).usedMm),
                sizes->ratioMaximum};
    };
    widen(p);
    std::optional<Problem> problem;
    label::Label printed;
    std::optional<std::pair<int, label::Label>> fitted; // the last module tried that fits, printed
    if (b.fit) {
        // The largest whole number of dots a module whose symbol fits. A symbol grows with its
        // module about as its unprinted label's modules say, so the search starts there and
        // takes a step or two.
        const auto fitsAt = [&](int dots) {
            p.xdimMm = MmOf(dots, options.dpi);
            widen(p);
            std::optional<Problem> ignored;
            label::Label tried = print(p, ignored);
            if (!fits(tried) || ignored)
                return false;
            fitted.emplace(dots, std::move(tried));
            return true;
        };
        const int module = std::max(1, symbol.moduleWidth);
        int dots = std::max(1, along / std::max(1, symbol.width / module));
        if (symbols::TwoDimensional(*symbology))
            dots = std::max(1, std::min(dots, room / std::max(1, symbol.height / module)));
        if (fitsAt(dots)) {
            while (dots < along && fitsAt(dots + 1))
                ++dots;
        } else {
            while (dots > 1 && !fitsAt(--dots)) {
            }
        }
        p.xdimMm = MmOf(dots, options.dpi);
        widen(p);
        if (fitted && fitted->first != dots)
            fitted.reset();
    }
    printed = fitted ? std::move(fitted->second) : print(p, problem);
    if (problem)
        return *problem;
    if (!fits(printed)) {
        const auto [w, h] = Turned(printed);
        // A side over its box by less than the figures show is told in hundredths, so it is seen.
        const int decimals =
            OverByLessThanShown(w, box.width, options.dpi) || OverByLessThanShown(h, box.height, options.dpi) ? 2 : 1;
        return Problem{"", "the symbol is " + MmText(MmOf(w, options.dpi), decimals) + " x " +
                               MmText(MmOf(h, options.dpi), decimals) + " with its quiet zones, larger than its box of " +
                               MmText(MmOf(box.width, options.dpi), decimals) + " x " +
                               MmText(MmOf(box.height, options.dpi), decimals) +
                               (b.fit ? std::string(" even at 1 dot a module")
                                      : std::string(" (fit: true chooses the largest module that fits)"))};
    }

    const label::XDimension x = label::XDimensionOf(symbol.moduleWidth, symbol.unitsPerInch, p);
    result.xdim = x;
    const std::string table = symbols::IsGs1Symbology(symbology->symbology, symbology->kind)
                                  ? "GS1's " +
                                        std::string(symbols::NameOf(symbols::DefaultApplication(symbology->symbology,
                                                                                                symbology->kind))) +
                                        " table's"
                                  : "this symbology's";
    for (std::string& w : label::PrintWarnings(x, sizes ? sizes->x : label::XRange{}, p, table))
        result.warnings.push_back({KeyOfWarning(w), std::move(w)});
    if (sizes && sizes->minimumHeightMm > 0 && !symbols::TwoDimensional(*symbology)) {
        const label::BarSpan bars = label::BarSpanOf(printed);
        const double height = MmOf(bars.bottom - bars.top, options.dpi), least = sizes->minimumHeightAt(x.usedMm);
        if (height < least - 1e-9) {
            char said[160];
            std::snprintf(said, sizeof said, "the bars are %.2f mm high, under %s least, %.2f mm", height, table.c_str(),
                          least);
            result.warnings.push_back({"bar_height", said});
        }
    }

    const auto [w, h] = Turned(printed);
    label::SymbolItem item;
    item.x = box.x + (box.width - w) / 2;
    item.y = box.y + (box.height - h) / 2;
    item.label = std::move(printed);
    item.symbology = symbology->name;
    item.data = std::move(checked.data);
    return item;
}

} // namespace document::detail
