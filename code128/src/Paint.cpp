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
    // Every row of the bars is the same: the first is drawn and copied down, doubling each time.
    // When the bars lie inside the background, the copy takes the background's whole width, so
    // the background is painted in the bars' rows only once, in the first. Rows above the
    // picture cannot be copied from: the first row is the first one inside it.
    const int firstRow = std::max(layout.barTop, 0);
    const int rows = bandEnd - firstRow; // 0 or less when the bars lie wholly above the picture
    const bool wholeRows = rows > 1 && bg.top <= firstRow && bandEnd <= bg.bottom && bg.left <= layout.barLeft &&
                           barRight <= bg.right;
    if (wholeRows) {
        dc.Rectangle(bg.left, bg.top, bg.right + 1, firstRow + 2);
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
    const int copyLeft = wholeRows ? bg.left : layout.barLeft;
    const int copyRight = wholeRows ? bg.right : barRight;
    if (rows > 0)
        detail::DrawPattern128(dc, layout.barLeft, firstRow, 1, m, layout.elements);
    for (int done = 1; done < rows;) {
        const int copied = std::min(done, rows - done);
        dc.BitBlt(copyLeft, firstRow + done, copyRight - copyLeft, copied, copyLeft, firstRow);
        done += copied;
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
