#include "symbols/SymbolSizes.h"

#include <algorithm>
#include <cmath>

namespace symbols {

namespace {

using A = Application;

// Each symbology sized on its own, the window's set B as Code 128.
enum class S { Code128, Gs1_128, Code39, Ean13, Ean8, UpcA, UpcE, Isbn, Itf14, Itf, Qr, DataMatrix, Gs1DataMatrix, Pdf417, Aztec };

S Sized(Symbology symbology, Kind kind)
{
    switch (symbology) {
    case Symbology::Code128:
    case Symbology::Code128B: return S::Code128;
    case Symbology::Gs1_128: return S::Gs1_128;
    case Symbology::Code39: return S::Code39;
    case Symbology::Library: break;
    }
    switch (kind) {
    case Kind::Ean13: return S::Ean13;
    case Kind::Ean8: return S::Ean8;
    case Kind::UpcA: return S::UpcA;
    case Kind::UpcE: return S::UpcE;
    case Kind::Isbn: return S::Isbn;
    case Kind::Itf14: return S::Itf14;
    case Kind::Itf: return S::Itf;
    case Kind::Qr: return S::Qr;
    case Kind::DataMatrix: return S::DataMatrix;
    case Kind::Gs1DataMatrix: return S::Gs1DataMatrix;
    case Kind::Pdf417: return S::Pdf417;
    case Kind::Aztec: return S::Aztec;
    }
    return S::Qr;
}

// 7.5 mils: the narrowest module a general-purpose reader is specified to resolve, where the
// symbology's standard leaves the least X-dimension to the application (Code 128, Code 39, ITF,
// PDF417, and the 2D symbologies).
constexpr double kGeneralMinimumMm = 0.0075 * 25.4;

// EAN/UPC scale as a whole: ISO/IEC 15420 gives their bar heights at the nominal 0.330 mm
// (22.85 mm, EAN-8 18.23 mm), so the least height is that many modules at any X-dimension.
constexpr double kEan13HeightModules = 22.85 / 0.330;
constexpr double kEan8HeightModules = 18.23 / 0.330;

// Bars of ITF-14 and GS1-128 in distribution and on logistic labels: 31.75 mm (1.25 in) at
// every X-dimension, so a scanner's line finds them on a moving carton.
constexpr double kDistributionHeightMm = 31.75;
// GS1-128: the symbol with its quiet zones (6.5 in).
constexpr double kGs1_128LengthMm = 165.10;

SymbolSizes Linear(label::XRange x, int quiet)
{
    SymbolSizes s;
    s.x = x;
    s.quietLeftModules = s.quietRightModules = quiet;
    return s;
}

SymbolSizes Retail(S symbology, label::XRange x)
{
    SymbolSizes s;
    s.x = x;
    s.minimumHeightModules = symbology == S::Ean8 ? kEan8HeightModules : kEan13HeightModules;
    switch (symbology) {
    case S::Ean8: s.quietLeftModules = 7, s.quietRightModules = 7; break;
    case S::UpcA: s.quietLeftModules = 9, s.quietRightModules = 9; break;
    case S::UpcE: s.quietLeftModules = 9, s.quietRightModules = 7; break;
    default: s.quietLeftModules = 11, s.quietRightModules = 7; // EAN-13 and ISBN
    }
    return s;
}

// Code 39 and ITF (ISO/IEC 16388, 16390): wide elements 2 to 3 times the narrow, 2.2 below
// 0.50 mm; labels aim at 2.5, which GS1 asks of ITF-14 (2.25 to 3).
SymbolSizes TwoWidths(label::XRange x, double least)
{
    SymbolSizes s = Linear(x, 10);
    s.ratioMinimum = least;
    s.ratioTarget = 2.5;
    s.ratioMaximum = 3.0;
    return s;
}

SymbolSizes Itf14(label::XRange x)
{
    SymbolSizes s = TwoWidths(x, 2.25);
    s.minimumHeightMm = kDistributionHeightMm;
    return s;
}

SymbolSizes Gs1_128(label::XRange x)
{
    SymbolSizes s = Linear(x, 10);
    s.minimumHeightMm = kDistributionHeightMm;
    s.maximumLengthMm = kGs1_128LengthMm;
    return s;
}

SymbolSizes Matrix(label::XRange x, int quiet) { return Linear(x, quiet); }

bool IsRetail(S s) { return s == S::Ean13 || s == S::Ean8 || s == S::UpcA || s == S::UpcE || s == S::Isbn; }

// The symbologies outside GS1's system, and EAN/UPC by their own standard: ISO/IEC minimums.
std::optional<SymbolSizes> OwnStandard(S symbology)
{
    const label::XRange general{kGeneralMinimumMm, 0, 0};
    switch (symbology) {
    case S::Code128: return Linear(general, 10);
    case S::Code39:
    case S::Itf: return TwoWidths(general, 2.0);
    case S::Qr: return Matrix(general, 4);
    case S::DataMatrix: return Matrix(general, 1);
    case S::Pdf417: return Matrix(general, 2);
    case S::Aztec: return Matrix(general, 0);
    default:
        // ISO/IEC 15420: magnifications 0.8 to 2.0 of the nominal 0.330 mm.
        if (IsRetail(symbology))
            return Retail(symbology, {0.264, 0.660, 0.330});
        return std::nullopt;
    }
}

bool IsGs1(S s) { return IsRetail(s) || s == S::Itf14 || s == S::Gs1_128 || s == S::Gs1DataMatrix; }

} // namespace

double SymbolSizes::minimumHeightAt(double xMm) const { return std::max(minimumHeightMm, minimumHeightModules * xMm); }

double SymbolSizes::ratioMinimumAt(double xMm) const
{
    constexpr double kNarrowMm = 0.50, kNarrowRatio = 2.2;
    return ratioMinimum > 0 && xMm < kNarrowMm ? std::max(ratioMinimum, kNarrowRatio) : ratioMinimum;
}

bool IsGs1Symbology(Symbology symbology, Kind kind) { return IsGs1(Sized(symbology, kind)); }

Application DefaultApplication(Symbology symbology, Kind kind)
{
    const S s = Sized(symbology, kind);
    if (IsRetail(s))
        return A::Retail;
    if (s == S::Gs1_128)
        return A::Logistics;
    if (s == S::Itf14 || s == S::Gs1DataMatrix)
        return A::Distribution;
    return A::None;
}

// GS1's tables of symbol sizes for each application: X-dimensions in mm as minimum, maximum and
// target; heights; quiet zones in modules.
std::optional<SymbolSizes> SizesOf(Symbology named, Kind kind, Application application)
{
    const S symbology = Sized(named, kind);
    if (!IsGs1(symbology))
        return application == A::None ? OwnStandard(symbology) : std::nullopt;
    switch (application) {
    case A::None: return std::nullopt;
    case A::Retail:
        if (IsRetail(symbology))
            return Retail(symbology, {0.264, 0.660, 0.330});
        if (symbology == S::Gs1DataMatrix)
            return Matrix({0.396, 0.990, 0.495}, 1);
        return std::nullopt;
    case A::RetailDistribution:
    case A::Distribution:
        if (IsRetail(symbology))
            return Retail(symbology, {0.495, 0.660, 0.660});
        if (symbology == S::Itf14)
            return Itf14({0.495, 1.016, 0.495});
        if (symbology == S::Gs1_128 && application == A::Distribution)
            return Gs1_128({0.495, 1.016, 0.495});
        if (symbology == S::Gs1DataMatrix)
            return Matrix({0.743, 1.50, 0.743}, 1);
        return std::nullopt;
    case A::Logistics:
        if (symbology == S::Gs1_128)
            return Gs1_128({0.495, 0.940, 0.495});
        if (symbology == S::Itf14)
            return Itf14({0.495, 1.016, 0.495});
        if (symbology == S::Gs1DataMatrix)
            return Matrix({0.743, 1.50, 0.743}, 1);
        return std::nullopt;
    }
    return std::nullopt;
}

label::XRange XRangeOf(Symbology symbology, Kind kind, Application application)
{
    const std::optional<SymbolSizes> sizes = SizesOf(symbology, kind, application);
    return sizes ? sizes->x : label::XRange{};
}

std::optional<double> DefaultXDimensionMm(const SymbolSizes& sizes, int dpi)
{
    if (sizes.x.targetMm <= 0 || dpi <= 0)
        return std::nullopt;
    const double dot = 25.4 / dpi;
    int dots = std::max(1, int(std::lround(sizes.x.targetMm / dot)));
    // A whisker of tolerance, so a range given to three places is met by the dots that print it.
    constexpr double kEpsilon = 1e-9;
    if (dots * dot < sizes.x.minimumMm - kEpsilon)
        dots = int(std::ceil(sizes.x.minimumMm / dot - kEpsilon));
    else if (sizes.x.maximumMm > 0 && dots * dot > sizes.x.maximumMm + kEpsilon && (dots - 1) * dot >= sizes.x.minimumMm - kEpsilon)
        dots = std::max(1, int(std::floor(sizes.x.maximumMm / dot + kEpsilon)));
    return dots * dot;
}

const std::vector<ApplicationName>& ApplicationNames()
{
    static const std::vector<ApplicationName> names = {
        {"retail", A::Retail, "trade items scanned at a retail point of sale"},
        {"retail-distribution", A::RetailDistribution, "trade items scanned at a point of sale and in distribution"},
        {"distribution", A::Distribution, "trade items scanned in general distribution only (cases, outers)"},
        {"logistics", A::Logistics, "logistic units: pallets and parcels (the SSCC label)"},
    };
    return names;
}

std::string_view NameOf(Application application)
{
    for (const ApplicationName& n : ApplicationNames())
        if (n.application == application)
            return n.name;
    return "none";
}

} // namespace symbols
