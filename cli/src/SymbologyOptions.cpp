#include "SymbologyOptions.h"

#include "Symbologies.h"

namespace cli {

std::optional<std::string> SymbologyOptionsProblem(const Settings& s)
{
    const std::string name = NameOf(s);
    // As in the window, the caption options shape the Code 128 symbol only: asking them of
    // Code 39 would otherwise give a file that silently ignores them.
    if (s.symbology == Symbology::Code39 &&
        (s.look.caption != preview::CaptionPlace::Below || s.look.style != preview::TextStyle::Bold))
        return "Code 39 always has its caption below, in its own font: --caption and --style are for code128";
    const bool windowDraws = s.symbology == Symbology::Code128 || s.symbology == Symbology::Code128B ||
                             s.symbology == Symbology::Code39;
    if (s.layout == Layout::Window && !windowDraws)
        return "the window layout is the window's Code 128 or Code 39 picture; " + name +
               " makes labels (png, svg, pdf)";
    if (s.symbology == Symbology::Library) {
        // The standard says where a symbol's digits go and in what size; only leaving them out is a choice.
        if (s.look.caption == preview::CaptionPlace::Above || s.look.style != preview::TextStyle::Bold)
            return name + " puts its digits where its standard says: --caption none leaves them out, "
                          "--caption above and --style are for code128";
        // Its bar height and quiet zones are its standard's too; they scale with --xdim. ITF-14's
        // height is the printer's choice above GS1's least.
        if ((s.print.heightMm && s.kind != symbols::Kind::Itf14) || s.print.quietModules)
            return name + " has its standard's height and quiet zones (they scale with --xdim): "
                          "--height is for code128, code39 and itf14, --quiet-zone for code128 and code39";
    }
    const bool twoWidths = s.symbology == Symbology::Code39 ||
                           (s.symbology == Symbology::Library && (s.kind == symbols::Kind::Itf || s.kind == symbols::Kind::Itf14));
    if (s.ratio && !twoWidths)
        return "--ratio is for the symbologies of wide and narrow bars (code39, itf, itf14), not " + name;
    if (s.application && !symbols::IsGs1Symbology(s.symbology, s.kind))
        return "--application sizes a GS1 symbol (ean13, ean8, upca, upce, isbn, itf14, gs1-128, gs1-datamatrix), not " +
               name;
    if (s.application && !symbols::SizesOf(s.symbology, s.kind, *s.application)) {
        std::string listed;
        for (const SymbologyName& n : SymbologyNames())
            if (symbols::SizesOf(n.symbology, n.kind, *s.application))
                listed += (listed.empty() ? "" : ", ") + std::string(n.name);
        return "GS1's " + std::string(symbols::NameOf(*s.application)) + " table has no " + name + " (it sizes " +
               listed + ")";
    }
    if (s.gs1CheckDigits && s.symbology != Symbology::Gs1_128 &&
        !(s.symbology == Symbology::Library && s.kind == symbols::Kind::Gs1DataMatrix))
        return "--gs1-check-digits is for gs1-128 and gs1-datamatrix, not " + name;
    if (s.errorCorrection != symbols::ErrorCorrection::Default &&
        !(s.symbology == Symbology::Library && symbols::TakesErrorCorrection(s.kind)))
        return "--ecc is for qr and aztec, not " + name;
    if (s.qrVersion != 0 && !(s.symbology == Symbology::Library && s.kind == symbols::Kind::Qr))
        return "--qr-version is for qr, not " + name;
    // The window's set B has no function characters; only the automatic Code 128 label has them.
    if (s.escape && !(s.symbology == Symbology::Code128 && s.layout == Layout::Label))
        return "--escape (^1 ^2 ^3 for FNC1-FNC3, ^^ a caret) is for code128 labels, not " +
               std::string(s.layout == Layout::Window ? "the window's picture" : name);
    return std::nullopt;
}

} // namespace cli
