#include "code128/Special128.h"

#include "code128/Layout.h"

namespace code128 {

std::int32_t DrawBarcode128(BarcodeRequest& request, surface::DeviceContext& hDc)
{
    return DrawBarcode128(request, surface::Text::decoded(request.Text), hDc);
}

std::int32_t DrawBarcode128(BarcodeRequest& request, const surface::Text& text, surface::DeviceContext& hDc)
{
    const std::int32_t result = CheckBarcode128(request, text);
    if (text.empty() || result != 0)
        return result;

    // A justified caption of an earlier call leaves its spacing in the context, and the caption
    // is measured with it.
    const Layout layout = LayoutBarcode128(request, text, hDc.textCharacterExtra());
    PaintBarcode128(layout, hDc);
    // The caller's record changes only once the bars are drawn.
    if (layout.upright) {
        request.RenderedWidth = layout.renderedWidth;
        request.RenderedHeight = layout.renderedHeight;
    }
    return 0;
}

} // namespace code128
