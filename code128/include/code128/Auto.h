#pragma once

#include "code128/Layout.h"
#include "code128/Special128.h"
#include "code128/detail/AutoData.h"

#include <optional>
#include <string>

// Code 128 for labels: code sets A, B and C chosen per symbol so that every text gets the fewest
// symbol characters, and the symbol of data read elsewhere (GS1-128's). The window's own Code 128
// stays set B (LayoutBarcode128).
namespace code128 {

enum class AutoInput {
    // Any Latin-1 text (controls, and bytes above 127 through FNC4), every character itself.
    Text,
    // Latin-1 text in which ^1, ^2 and ^3 write FNC1, FNC2 and FNC3 and ^^ writes one caret; a
    // caret before anything else is refused.
    Escaped,
};

struct AutoOptions {
    AutoInput input = AutoInput::Text;
};

struct AutoLayout {
    std::optional<Layout> layout; // set when the text was accepted
    std::string error;            // else what is wrong with it, in the user's words
};

// The layout of `request` with its Text read as `options` say and encoded with the fewest symbol
// characters. A non-empty Caption is replaced by the readable text: the escapes undone and the
// function characters left out. The check
// character is always drawn, as the symbology requires; AddChecksum is not read. Fields the
// window's engine refuses are refused here with BarcodeErrorText's message. The result is the
// value LayoutBarcode128 gives, so every painter of a layout applies.
AutoLayout LayoutAuto128(const BarcodeRequest& request, const AutoOptions& options = {}, int characterExtra = 0);

// The layout of data read elsewhere (GS1-128's, by the GS1 checker; request.Text is not read):
// its items in the fewest symbol characters, its readable text the caption when the request has
// one. Refused with its error when it has one.
AutoLayout LayoutAuto128(const BarcodeRequest& request, detail::AutoData data, int characterExtra = 0);

} // namespace code128
