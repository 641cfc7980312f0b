#pragma once

#include <zint.h>

#include <string>

namespace bench {

// libzint's encode of `text` into its own bitmap with its text shown, `pixels` a module (its
// raster draws a module as 2 x scale pixels) and bars `barPixels` high: a peer of a symbol drawn
// into a picture. False when libzint refuses the text.
inline bool ZintRaster(zint_symbol* symbol, int symbology, int inputMode, int pixels, int barPixels,
                       const std::string& text)
{
    ZBarcode_Clear(symbol);
    symbol->symbology = symbology;
    symbol->input_mode = inputMode;
    symbol->scale = float(pixels) / 2.0F;
    symbol->height = float(barPixels) / float(pixels);
    symbol->show_hrt = 1;
    return ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(text.data()), int(text.size()),
                                      0) < ZINT_ERROR;
}

} // namespace bench
