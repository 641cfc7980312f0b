#include "code128/Layout.h"

#include "code128/detail/SymbolSet.h"

#include <algorithm>
#include <numeric>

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
    const int m = layout.moduleWidth;
    const int barRight = layout.barLeft + m * std::accumulate(layout.elements.begin(), layout.elements.end(), 0);
    const int bandEnd = layout.barTop + layout.barHeight;
    // Every row of the bars is the same. When the bars lie inside the background, they are drawn
    // over all their rows at once, spaces included, the bar fill copying its first row whole, and
    // the margins either side are boxes of those rows. Otherwise the first row that shows is
    // drawn and copied down, doubling each time (rows above the picture cannot be copied from).
    const int seedTop = std::max(layout.barTop, 0);
    const int seedHeight = bandEnd - seedTop;
    const bool wholeRows = seedHeight > 1 && bg.top <= seedTop && bandEnd <= bg.bottom &&
                           bg.left <= layout.barLeft && barRight <= bg.right;
    if (wholeRows) {
        dc.Rectangle(bg.left, bg.top, bg.right + 1, seedTop + 1);
        dc.Rectangle(bg.left, seedTop, layout.barLeft + 1, bandEnd + 1);
        dc.Rectangle(barRight, seedTop, bg.right + 1, bandEnd + 1);
        dc.Rectangle(bg.left, bandEnd, bg.right + 1, bg.bottom + 1);
    } else {
        dc.Rectangle(bg.left, bg.top, bg.right + 1, bg.bottom + 1);
    }

    // With a one-pixel pen of the brush's colour a Rectangle covers exactly [l, r) x [t, b).
    const DeviceContext::Handle barBrush = dc.CreateSolidBrush(layout.barColor);
    const DeviceContext::Handle barPen = dc.CreatePen(DeviceContext::PS_SOLID, 1, layout.barColor);
    dc.SelectObject(barBrush);
    dc.SelectObject(barPen);
    dc.DeleteObject(backBrush);
    if (wholeRows) {
        dc.bars(layout.barLeft, seedTop, bandEnd, m, layout.elements, layout.backColor);
    } else {
        if (seedHeight > 0)
            detail::DrawPattern128(dc, layout.barLeft, seedTop, 1, m, layout.elements);
        for (int done = 1; done < seedHeight;) {
            const int rows = std::min(done, seedHeight - done);
            dc.BitBlt(layout.barLeft, seedTop + done, barRight - layout.barLeft, rows, layout.barLeft, seedTop);
            done += rows;
        }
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
