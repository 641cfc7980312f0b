#include "symbols/Symbologies.h"

#include <algorithm>
#include <cstring>

namespace symbols {

const std::vector<SymbologyName>& SymbologyNames()
{
    using K = Kind;
    constexpr Symbology L = Symbology::Library;
    static const std::vector<SymbologyName> names = {
        {"code128", Symbology::Code128, K::Qr,
         "Code 128, code sets chosen for the fewest characters: Latin-1 text; with --escape ^1 ^2 ^3 write "
         "FNC1-FNC3, ^^ a caret"},
        {"code128b", Symbology::Code128B, K::Qr, "Code 128 in code set B, the window's symbol: printable ASCII (space to ~), "
                                                  "\xC2\xB9 \xC2\xB2 \xC2\xB3 \xC2\xBC and the controls DLE and DEL"},
        {"gs1-128", Symbology::Gs1_128, K::Qr,
         "GS1-128: element strings in brackets, e.g. (01)09501101530003(17)251231(10)ABC123; --gs1-check-digits"},
        {"ean13", L, K::Ean13, "EAN-13: 12 digits, or 13 with the check digit; +2 or +5 digits for an add-on"},
        {"ean8", L, K::Ean8, "EAN-8: 7 digits, or 8 with the check digit"},
        {"upca", L, K::UpcA, "UPC-A: 11 digits, or 12 with the check digit; +2 or +5 digits for an add-on"},
        {"upce", L, K::UpcE,
         "UPC-E: 6 digits, 7 with the number system (0 or 1), or 8 with the check digit; +2 or +5 for an add-on"},
        {"isbn", L, K::Isbn, "ISBN as its EAN-13: ISBN-10 (hyphens allowed, X check) or ISBN-13; +2 or +5 add-on"},
        {"itf14", L, K::Itf14, "ITF-14 with bearer bars: 13 digits, or 14 with the check digit"},
        {"itf", L, K::Itf, "Interleaved 2 of 5: an even number of digits"},
        {"qr", L, K::Qr, "QR Code: any UTF-8 text; --ecc L|M|Q|H, --qr-version 1-40"},
        {"datamatrix", L, K::DataMatrix, "Data Matrix ECC 200: any UTF-8 text"},
        {"gs1-datamatrix", L, K::Gs1DataMatrix,
         "GS1 Data Matrix: element strings in brackets, as gs1-128; --gs1-check-digits"},
        {"pdf417", L, K::Pdf417, "PDF417: any UTF-8 text"},
        {"aztec", L, K::Aztec, "Aztec Code: any UTF-8 text; --ecc L|M|Q|H (10, 23, 36, 50 %)"},
        {"code39", Symbology::Code39, K::Qr, "Code 39: 0-9, A-Z (lower case is upper-cased), space and - . $ / + %"},
    };
    return names;
}

const SymbologyName* SymbologyNamed(std::string_view name)
{
    for (const SymbologyName& n : SymbologyNames())
        if (name == n.name)
            return &n;
    return nullptr;
}

bool TwoDimensional(const SymbologyName& s)
{
    if (s.symbology != Symbology::Library)
        return false;
    switch (s.kind) {
    case Kind::Qr:
    case Kind::DataMatrix:
    case Kind::Gs1DataMatrix:
    case Kind::Pdf417:
    case Kind::Aztec: return true;
    default: return false;
    }
}

std::string SymbologyList()
{
    std::size_t wide = 0;
    for (const SymbologyName& n : SymbologyNames())
        wide = std::max(wide, std::strlen(n.name));
    std::string out;
    for (const SymbologyName& n : SymbologyNames())
        out += std::string(n.name) + std::string(wide + 2 - std::strlen(n.name), ' ') + n.accepts + "\n";
    return out;
}

} // namespace symbols
