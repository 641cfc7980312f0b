#pragma once

#include "export/Label.h"
#include "symbols/LibrarySymbol.h"
#include "symbols/Symbologies.h"
#include "symbols/WindowLook.h"
#include "surface/Text.h"

#include <optional>
#include <string>

// The label of any symbology, as the command line's -s and a document's barcode objects name
// them: the symbol on white with its quiet zones, in window pixels (96 to the inch), ready to be
// printed in a printer's dots (export/Print.h). Safe to call from several threads at once.
namespace symbols {

// The longest text a label is made for: far more than any scanner takes in one symbol, and
// short enough that the widest picture stays a few megabytes.
inline constexpr std::size_t kMaxTextCharacters = 1000;

// The longest text a symbology's label is made for: kMaxTextCharacters for the linear symbols,
// and for the 2D ones the most characters a symbol holds at all (all digits, the densest), so
// that what fits is never refused for its length and what cannot fit gets the encoder's reason.
std::size_t MaxTextCharacters(Symbology symbology, Kind kind);

// How the symbol looks before it is printed: the window's bar sizes and caption styles.
struct SymbolLook {
    int barSize = 1;                 // Small 0, Medium 1, Large 2: modules of 1, 2 or 3 window pixels
    Readable readable = Readable::Below;
    int textStyle = 1;               // the engine's styles: plain 0, bold 1, italic 2, bold italic 3, underline 4
    ErrorCorrection errorCorrection = ErrorCorrection::Default;
    int qrVersion = 0;               // 1 to 40; 0 for the smallest that holds the text
    bool gs1CheckDigits = false;     // GS1: an element one digit short of its check digit gets it
    bool escape = false;             // code128: ^1 ^2 ^3 write FNC1-FNC3 and ^^ a caret
};

// The module of a bar size, in window pixels.
inline int ModuleOf(const SymbolLook& look) { return look.barSize + 1; }

// The text as the symbol encodes it (check digits added, GS1 element strings in brackets, an
// ISBN as its EAN-13), or why the symbology takes no such text (empty, too long, a character it
// has not), in the engine's words. Error empty when fine.
Checked CheckSymbolText(const SymbologyName& symbology, const surface::Text& text, const SymbolLook& look);

// Why a symbology takes no caption printed in place of its readable text (the Code 128 family
// does), or why this caption cannot be one; nothing when it can.
std::optional<std::string> CaptionProblem(const SymbologyName& symbology, const std::string& caption);

// The symbol's label. A `caption` is printed instead of the readable text (the Code 128 family
// only; the others say why not).
Made SymbolLabel(const SymbologyName& symbology, const surface::Text& text, const SymbolLook& look,
                 const std::string* caption = nullptr);

} // namespace symbols
