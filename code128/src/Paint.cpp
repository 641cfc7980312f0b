#include "code128/Layout.h"

#include "code128/detail/SymbolSet.h"

#include <algorithm>

namespace code128 {

using surface::DeviceContext;

namespace {

void DrawLine(DeviceContext& dc, const TextLine& line)
{
    dc.SetTextColor(line.color);
    dc.SetTextCharacterExtra(line.characterExtra);
    dc.ExtTextOut(line.x, line.clip.top, line.clip, line.text);
}

} // namespace

void PaintBarcode128(const Layout& layout, DeviceContext& dc)
{
    DeviceContext::Handle font = 0;
    DeviceContext::Handle previousFont = 0;
    if (layout.caption || layout.hiddenCaption) {
        font = dc.CreateFontIndirect(layout.captionFont);
        previousFont = dc.SelectObject(font);
    }
    dc.SetBkMode(DeviceContext::TRANSPARENT);
    if (layout.hiddenCaption)
        DrawLine(dc, *layout.hiddenCaption);

    const DeviceContext::Handle backBrush = dc.CreateSolidBrush(layout.backColor);
    dc.SelectObject(backBrush);
    dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::NULL_PEN));
    // The null pen leaves the last column and row of a Rectangle unfilled.
    const DeviceContext::Rect& bg = layout.background;
    dc.Rectangle(bg.left, bg.top, bg.right + 1, bg.bottom + 1);

    // With a one-pixel pen of the brush's colour a Rectangle covers exactly [l, r) x [t, b).
    const DeviceContext::Handle barBrush = dc.CreateSolidBrush(layout.barColor);
    const DeviceContext::Handle barPen = dc.CreatePen(DeviceContext::PS_SOLID, 1, layout.barColor);
    dc.SelectObject(barBrush);
    dc.SelectObject(barPen);
    dc.DeleteObject(backBrush);
    // Every row of the bars is the same and lies on the plain background just painted: the
    // bars are drawn one row high, and that row is copied down, doubling each time.
    const int barRight =
        detail::DrawPattern128(dc, layout.barLeft, layout.barTop, std::min(layout.barHeight, 1), layout.moduleWidth, layout.elements);
    for (int done = 1; done < layout.barHeight;) {
        const int rows = std::min(done, layout.barHeight - done);
        dc.BitBlt(layout.barLeft, layout.barTop + done, barRight - layout.barLeft, rows, layout.barLeft, layout.barTop);
        done += rows;
    }

    if (layout.caption)
        DrawLine(dc, *layout.caption);
    dc.SetTextColor(layout.captionColor);

    if (font != 0)
        dc.SelectObject(previousFont);
    dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::NULL_BRUSH));
    dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::BLACK_PEN));
    dc.DeleteObject(barBrush);
    dc.DeleteObject(barPen);
    if (font != 0)
        dc.DeleteObject(font);
}

} // namespace code128
