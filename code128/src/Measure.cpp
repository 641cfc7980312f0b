/*
 * Finds the size of a symbol by running its drawing calls on the caller's device context and
 * reading back where the bars end. The caption font, pens and brushes are selected first, the bars
 * give the width, and the height is summed from the request and font metrics. The font is released
 * at the end.
 */
#include "code128/detail/Measure.h"

#include "code128/detail/CaptionFont.h"
#include "code128/detail/SymbolSet.h"

#include <algorithm>

namespace code128::detail {

using surface::DeviceContext;

Measured MeasureBarcode128(const BarcodeRequest& r, DeviceContext& dc)
{
    const DeviceContext::Handle font = dc.CreateFontIndirect(CaptionFont(r));
    const DeviceContext::Handle previousFont = dc.SelectObject(font);
    dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::NULL_BRUSH));
    dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::NULL_PEN));
    dc.SetTextColor(surface::kWhite);
    dc.SetBkMode(DeviceContext::TRANSPARENT);

    DeviceContext::TextMetric tm;
    dc.GetTextMetrics(tm);
    const int lineHeight = tm.tmHeight + tm.tmExternalLeading;

    Measured result;
    // With any other orientation nothing is drawn and `result` stays as it was initialised.
    if (r.Orientation == 0) {
        const int m = std::max(r.ModuleWidth, 1);
        const bool captionOnTop = !r.Caption.empty() && r.CaptionPosition == 2;
        // With Top 10, a line height of 16 and a gap of 2, the bars start at 28.
        const int barTop = captionOnTop ? r.Top + lineHeight + r.CaptionGap : r.Top;
        const int xEnd = DrawBarRun128(dc, r.Left, barTop, r.BarHeight, m, r.Text, r.AddChecksum);
        result.width = xEnd - r.Left;
        if (r.Caption.empty()) {
            result.height = r.BarHeight;
        } else {
            DeviceContext::Rect box;
            if (captionOnTop) {
                DeviceContext::SetRect(box, r.Left, r.Top, xEnd, r.Top + lineHeight + r.CaptionGap);
            } else {
                const int top = barTop + r.BarHeight + r.CaptionGap;
                DeviceContext::SetRect(box, r.Left, top, xEnd, top + lineHeight);
            }
            // White on what the background box is about to cover: the spacing is what stays.
            if (r.CaptionAlignment == 4) {
                SetJustifiedSpacing(dc, box, r.Text);
                dc.DrawText(r.Caption, box, DeviceContext::DT_CENTER);
            }
            const int pixelsPerInch = dc.GetDeviceCaps(DeviceContext::LOGPIXELSY);
            // The font size is converted from points to pixels: 12 points at 96 pixels per inch
            // add 12 * 96 / 72 = 16.
            result.height = r.CaptionGap + r.BarHeight + surface::MulDiv(r.FontSize, pixelsPerInch, 72) +
                            (r.CaptionPosition != 1 ? tm.tmExternalLeading : 0);
        }
    }

    dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::WHITE_BRUSH));
    dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::BLACK_PEN));
    // The font must be deselected before it is deleted, as GDI does not delete a selected object.
    dc.SelectObject(previousFont);
    dc.DeleteObject(font);
    return result;
}

} // namespace code128::detail
