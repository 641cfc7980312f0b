#pragma once

#include "code128/Auto.h"
#include "gs1/Check.h"

// GS1-128: element strings checked by the one GS1 checker, in our automatic Code 128.
namespace symbols {

// GS1 element strings, (01)09501101530003(17)251231(10)AB, as a GS1-128 symbol carries them: FNC1
// in first position, then the checker's fields with FNC1 between them; readable as the bracketed
// form with its check digits. Or the checker's message.
code128::detail::AutoData Gs1_128Data(std::string_view bracketed, const gs1::Options& options = {});

// The layout of request.Text read as GS1 element strings; the caption, when the request has one,
// is their bracketed form.
code128::AutoLayout LayoutGs1_128(const code128::BarcodeRequest& request, const gs1::Options& options = {},
                                  int characterExtra = 0);

} // namespace symbols
