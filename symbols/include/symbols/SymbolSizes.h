#pragma once

#include "export/Print.h"
#include "symbols/Symbologies.h"

#include <optional>
#include <string_view>
#include <vector>

// How large a symbol of each symbology must be printed: the X-dimension range, the least bar
// height, the quiet zones and the longest symbol. For the GS1 symbologies GS1's table of symbol
// sizes for the application the symbol is scanned in decides; for the others, the minimums of the
// symbology's own ISO/IEC standard. The one table every size check and default
// reads.
namespace symbols {

// Where a GS1 symbol is scanned, after GS1's tables of symbol sizes: each sets its own sizes. None is for the symbologies outside GS1's system, sized by their own standard.
enum class Application {
    None,
    Retail,             // trade items scanned at general retail point of sale, not in distribution
    RetailDistribution, // trade items scanned at point of sale and in general distribution
    Distribution,       // trade items scanned in general distribution only (cases, outers)
    Logistics,          // logistic units (pallets, parcels: the SSCC label)
};

struct SymbolSizes {
    label::XRange x;                 // the X-dimension, mm; a target of 0 leaves it to the bar size
    double minimumHeightMm = 0;      // the bars' least height whatever the X-dimension
    double minimumHeightModules = 0; // the bars' least height in modules, for symbols that scale as a whole
    int quietLeftModules = 0;
    int quietRightModules = 0;
    double maximumLengthMm = 0; // the symbol with its quiet zones; 0 where none is set
    // The wide-to-narrow ratio of a two-width symbology (Code 39, ITF); 0 for the others.
    double ratioMinimum = 0;
    double ratioTarget = 0;
    double ratioMaximum = 0;

    // The least bar height at an X-dimension of `xMm`.
    double minimumHeightAt(double xMm) const;
    // The least wide-to-narrow ratio at an X-dimension of `xMm`: 2.2 below 0.50 mm.
    double ratioMinimumAt(double xMm) const;
};

// A symbology is named as -s names it: `kind` says which for Symbology::Library, and the window's
// set-B Code 128 is sized as Code 128.

// True for the symbologies GS1's tables size: EAN/UPC, ISBN, ITF-14, GS1-128, GS1 Data Matrix.
bool IsGs1Symbology(Symbology symbology, Kind kind);

// The application a symbology's labels are sized for when none is asked: retail for EAN/UPC and
// ISBN, distribution for ITF-14 and GS1 Data Matrix, logistics for GS1-128; None for the others.
Application DefaultApplication(Symbology symbology, Kind kind);

// The sizes of a symbology in `application`'s table, or nothing when the table has no such symbol
// (an EAN-13 on a logistic label; a GS1 application for a symbology outside GS1's system).
std::optional<SymbolSizes> SizesOf(Symbology symbology, Kind kind, Application application);
inline std::optional<SymbolSizes> SizesOf(Symbology symbology, Kind kind)
{
    return SizesOf(symbology, kind, DefaultApplication(symbology, kind));
}

// The X-dimension range of a symbology in `application`, or in its default application: empty
// (all 0) when the table has no such symbol.
label::XRange XRangeOf(Symbology symbology, Kind kind, Application application);
inline label::XRange XRangeOf(Symbology symbology, Kind kind)
{
    return XRangeOf(symbology, kind, DefaultApplication(symbology, kind));
}

// The X-dimension of a label none is asked for: the whole number of dots at `dpi` nearest the
// target, moved into the range where a dot more or less gets there. Nothing without a target.
std::optional<double> DefaultXDimensionMm(const SymbolSizes& sizes, int dpi);

// The words --application takes, each with its application, and the word of an application.
struct ApplicationName {
    const char* name;
    Application application;
    const char* description;
};
const std::vector<ApplicationName>& ApplicationNames();
std::string_view NameOf(Application application);

} // namespace symbols
