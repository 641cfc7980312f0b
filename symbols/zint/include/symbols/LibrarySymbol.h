#pragma once

#include "export/Label.h"
#include "symbols/Symbologies.h"

#include <optional>
#include <string>
#include <string_view>

// The symbologies libzint encodes for us: its modules become a label value with the standard's
// quiet zones and human-readable digits, painted by the label painters like every other symbol.
// Safe to call from several threads at once. Captions need a QGuiApplication in the process.
namespace symbols {

// Error correction of a QR Code (L 7 %, M 15 %, Q 25 %, H 30 % of its codewords) and of an Aztec
// symbol (its 10, 23, 36 and 50 % levels); the library's default when not given.
enum class ErrorCorrection { Default, L, M, Q, H };

struct Look {
    int moduleWidth = 2;   // window pixels, 1/96 inch each
    bool caption = true;   // the digits under a linear symbol
    ErrorCorrection errorCorrection = ErrorCorrection::Default;
    int qrVersion = 0;     // 1 to 40; 0 for the smallest that holds the text
    bool gs1CheckDigits = false; // GS1: an element one digit short of its check digit gets it
};

// The label, or why the text makes none, in the user's terms.
struct Made {
    std::optional<label::Label> label;
    std::string error;
};

Made LibraryLabel(Kind kind, std::string_view text, const Look& look);

// The text as the symbol encodes it (check digits added, an ISBN as its EAN-13, GS1 element
// strings checked against their AIs as GS1-128's are), or why it cannot be; cheap, with no
// encoding. Error empty when fine.
struct Checked {
    std::string data;
    std::string error;
};
Checked CheckLibraryText(Kind kind, std::string_view text, bool gs1CheckDigits = false);

// True for the symbologies that take ECC levels.
bool TakesErrorCorrection(Kind kind);

} // namespace symbols
