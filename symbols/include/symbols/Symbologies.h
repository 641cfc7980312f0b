#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every symbology a label can carry, by the name the command line's -s and a document's
// "symbology" give it.
namespace symbols {

// Code128: automatic code sets, the fewest symbol characters; Code128B: the window's set-B symbol;
// Gs1_128: GS1 element strings in Code 128; Library: a symbology libzint encodes, `kind` says which.
enum class Symbology { Code128, Code128B, Gs1_128, Code39, Library };

// The symbologies libzint encodes for us.
enum class Kind { Ean13, Ean8, UpcA, UpcE, Isbn, Itf14, Itf, Qr, DataMatrix, Gs1DataMatrix, Pdf417, Aztec };

// One -s name: what it makes and what text it takes.
struct SymbologyName {
    const char* name;
    Symbology symbology;
    Kind kind; // for Symbology::Library
    const char* accepts;
};

const std::vector<SymbologyName>& SymbologyNames();
// The symbology of a name, or nullptr.
const SymbologyName* SymbologyNamed(std::string_view name);

// Whether the symbol is a matrix or a stack of rows (QR Code, Data Matrix, PDF417, Aztec): no
// bar height, no digits of its own, and its quiet zone all round.
bool TwoDimensional(const SymbologyName& symbology);

// --list-symbologies: every name with what it accepts, one a line.
std::string SymbologyList();

} // namespace symbols
