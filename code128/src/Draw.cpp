#include "code128/detail/Draw.h"

#include "code128/detail/CaptionFont.h"
#include "code128/detail/Rounding.h"
#include "code128/detail/SymbolSet.h"

#include <algorithm>

namespace code128::detail {

using surface::DeviceContext;

namespace {

enum Alignment { kLeft = 1, kCenter = 2, kRight = 3, kJustify = 4 };
enum Position { kBottom = 1, kTop = 2 };

// DT_CENTER is always part of the format, so every alignment but JUSTIFY centres the caption.
unsigned CaptionFormat(int alignment)
{
    const unsigned flag = alignment == kRight ? DeviceContext::DT_RIGHT
                          : alignment == kCenter ? DeviceContext::DT_CENTER
                                                 : DeviceContext::DT_LEFT;
    return flag | DeviceContext::DT_CENTER;
}

} // namespace

std::int32_t DrawSymbol128(BarcodeRequest& w, DeviceContext& dc, Measured measured, BarcodeRequest& caller)
{
    const DeviceContext::Handle font = dc.CreateFontIndirect(CaptionFont(w));
    const DeviceContext::Handle previousFont = dc.SelectObject(font);
    DeviceContext::TextMetric tm;
    dc.GetTextMetrics(tm);
    const int il = tm.tmInternalLeading;

    const bool hasCaption = !w.Caption.empty();
    DeviceContext::Size extent;
    if (hasCaption)
        dc.GetTextExtentPoint32(w.Caption, extent);
    const int cx = extent.cx;
    const int cy = extent.cy;
    const int mw = measured.width;
    const bool wideCaption = cx > mw;

    // Background: one column right of the bars, and under a wide caption its width plus the
    // internal leading on both sides.
    const int x0 = w.Left;
    const int y0 = w.Top;
    const int x1 = wideCaption ? w.Left + cx + 2 * il : w.Left + mw;
    const int y1 = !hasCaption             ? w.Top + measured.height + 1
                   : w.CaptionPosition == kBottom ? w.Top + w.BarHeight + w.CaptionGap + tm.tmHeight + 2
                                                  : w.Top + w.BarHeight + w.CaptionGap + cy + 2;
    const DeviceContext::Handle backBrush = dc.CreateSolidBrush(surface::Color(w.BackColor));
    dc.SelectObject(backBrush);
    dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::NULL_PEN));
    // The null pen fills up to right - 2 and bottom - 2: columns x0..x1, rows y0..y1 - 2.
    dc.Rectangle(x0, y0, x1 + 2, y1);
    dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::BLACK_PEN));
    dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::WHITE_BRUSH));
    dc.DeleteObject(backBrush);

    // With a one-pixel pen of the brush's colour a Rectangle covers exactly [l, r) x [t, b).
    const DeviceContext::Handle barBrush = dc.CreateSolidBrush(surface::Color(w.BarColor));
    const DeviceContext::Handle barPen = dc.CreatePen(DeviceContext::PS_SOLID, 1, surface::Color(w.BarColor));
    dc.SelectObject(barBrush);
    dc.SelectObject(barPen);
    dc.SetTextColor(surface::Color(w.CaptionColor));
    dc.SetBkMode(DeviceContext::TRANSPARENT);

    if (w.Orientation == 0) {
        const int m = std::max(w.ModuleWidth, 1);
        DeviceContext::Rect topBox;
        int barTop = w.Top;
        if (hasCaption && w.CaptionPosition == kTop) {
            const int right = wideCaption ? w.Left + cx + il : w.Left + mw;
            DeviceContext::SetRect(topBox, w.Left, w.Top, right, w.Top + cy + w.CaptionGap);
            barTop = w.Top + cy + w.CaptionGap + 1;
        }
        // Centred in the widened background; the whole position is rounded, halves to even.
        const int xs = wideCaption ? DivideRoundHalfEven(2 * w.Left + cx + 2 * il - mw, 2) : w.Left;
        const int xEnd = DrawBarRun128(dc, xs, barTop, w.BarHeight, m, w.Text, w.AddChecksum);

        if (hasCaption) {
            DeviceContext::Rect box = topBox;
            if (w.CaptionPosition == kBottom) {
                const int top = barTop + w.BarHeight + w.CaptionGap;
                DeviceContext::SetRect(box, w.Left, top, wideCaption ? w.Left + cx + 2 * il : xEnd, top + cy);
            }
            dc.SetTextColor(surface::Color(w.CaptionColor));
            if (w.CaptionAlignment == kJustify) {
                // The data itself is spread over the box, starting at its left edge.
                SetJustifiedSpacing(dc, box, w.Text);
                dc.DrawText(w.Text, box, DeviceContext::DT_CALCRECT | DeviceContext::DT_CENTER);
                dc.DrawText(w.Text, box, DeviceContext::DT_CENTER);
            } else {
                dc.DrawText(w.Caption, box, CaptionFormat(w.CaptionAlignment));
            }
        }

        w.RenderedWidth = x1 - x0;
        w.RenderedHeight = y1 - y0;
        caller = w;
    }

    dc.SelectObject(previousFont);
    dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::NULL_BRUSH));
    dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::BLACK_PEN));
    dc.DeleteObject(barBrush);
    dc.DeleteObject(font);
    dc.DeleteObject(barPen);
    return 0;
}

} // namespace code128::detail
