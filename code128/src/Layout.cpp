#include "code128/Layout.h"

#include "code128/detail/CaptionFont.h"
#include "code128/detail/LayoutOf.h"
#include "code128/detail/RequestCheck.h"
#include "code128/detail/Rounding.h"
#include "code128/detail/SymbolSet.h"
#include "surface/TextMeasure.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace code128 {

using surface::DeviceContext;

std::int32_t CheckBarcode128(const BarcodeRequest& request, const surface::Text& text)
{
    const std::int32_t result = detail::CheckFields128(request, text);
    // The character error wins over any field error.
    if (const std::int32_t textResult = detail::CheckText128(text); textResult != 0)
        return textResult;
    return result;
}

std::int32_t CheckBarcode128(const BarcodeRequest& request)
{
    return CheckBarcode128(request, surface::Text::decoded(request.Text));
}

Layout LayoutBarcode128(const BarcodeRequest& request, int characterExtra)
{
    return LayoutBarcode128(request, surface::Text::decoded(request.Text), characterExtra);
}

namespace {

// The pixels a null-pen Rectangle(left, top, right, bottom) fills: corners put in order, then
// one column and one row short on the far sides.
DeviceContext::Rect NullPenFill(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return {left, top, right - 1, bottom - 1};
}

// Every alignment but JUSTIFY centres the line in its box, DT_CENTER being part of each format.
TextLine CentredLine(std::string text, const DeviceContext::Rect& box, int width, int extra, surface::Color color)
{
    return {std::move(text), box, (box.left + box.right - width) / 2, width, extra, color};
}

} // namespace

Layout LayoutBarcode128(const BarcodeRequest& r, const surface::Text& text, int characterExtra)
{
    // A rotated symbol has no bars: its background follows from a zero-sized symbol.
    return detail::LayoutOfElements(
        r, text,
        r.Orientation == 0 ? detail::SymbolElements128(text.characters(), r.AddChecksum) : std::vector<std::uint8_t>{},
        characterExtra);
}

namespace detail {

Layout LayoutOfElements(const BarcodeRequest& r, const surface::Text& text, std::vector<std::uint8_t> elements,
                        int characterExtra)
{
    Layout layout;
    layout.captionFont = detail::CaptionFont(r);
    layout.captionPosition = CaptionPosition(r.CaptionPosition);
    layout.captionAlignment = CaptionAlignment(r.CaptionAlignment);
    layout.captionColor = surface::Color(r.CaptionColor) & 0xFFFFFF;
    layout.barColor = surface::Color(r.BarColor) & 0xFFFFFF;
    layout.backColor = surface::Color(r.BackColor) & 0xFFFFFF;
    layout.upright = r.Orientation == 0;

    const surface::TextMeasure font(layout.captionFont);
    const DeviceContext::TextMetric& tm = font.metrics();
    layout.captionAscent = tm.tmAscent;
    layout.captionHeight = tm.tmHeight;
    const int il = tm.tmInternalLeading;
    const int m = std::max(r.ModuleWidth, 1);
    const bool hasCaption = !r.Caption.empty();
    const bool onTop = layout.captionPosition == CaptionPosition::Top;

    const int mw = std::accumulate(elements.begin(), elements.end(), 0) * m;
    const int textLength = int(text.size());

    int extra = characterExtra;
    int cx = 0;
    if (hasCaption && layout.upright && layout.captionAlignment == CaptionAlignment::Justify) {
        // The caption is first spread over the bars' own width, one caption line of height
        // (with its external leading) away from them.
        const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
        DeviceContext::Rect box;
        if (onTop) {
            box = {r.Left, r.Top, r.Left + mw, r.Top + lineHeight + r.CaptionGap};
        } else {
            const int top = r.Top + r.BarHeight + r.CaptionGap;
            box = {r.Left, top, r.Left + mw, top + lineHeight};
        }
        if (textLength > 0)
            extra = detail::JustifiedExtra(mw, textLength, tm.tmAveCharWidth);
        // However long the caption, its extent stays within the coordinates the request may use.
        cx = std::min(font.advance(r.Caption, extra), detail::kMaxExtent);
        layout.hiddenCaption = CentredLine(r.Caption, box, cx, extra, surface::kWhite);
    } else if (hasCaption) {
        // However long the caption, its extent stays within the coordinates the request may use.
        cx = std::min(font.advance(r.Caption, extra), detail::kMaxExtent);
    }
    const int cy = hasCaption ? tm.tmHeight : 0;
    const bool wideCaption = cx > mw;

    // Background: one column right of the bars, and under a wide caption its width plus the
    // internal leading on both sides; one row below the bars or the caption line.
    const int x1 = wideCaption ? r.Left + cx + 2 * il : r.Left + mw;
    const int y1 = !hasCaption ? r.Top + (layout.upright ? r.BarHeight : 0) + 1
                   : onTop     ? r.Top + r.BarHeight + r.CaptionGap + cy + 2
                               : r.Top + r.BarHeight + r.CaptionGap + tm.tmHeight + 2;
    layout.background = NullPenFill(r.Left, r.Top, x1 + 2, y1);
    if (!layout.upright)
        return layout;

    layout.elements = std::move(elements);
    layout.moduleWidth = m;
    layout.barHeight = r.BarHeight;
    // Centred in the widened background; the whole position is rounded, halves to even.
    layout.barLeft = wideCaption ? detail::DivideRoundHalfEven(2 * r.Left + cx + 2 * il - mw, 2) : r.Left;
    layout.barTop = hasCaption && onTop ? r.Top + cy + r.CaptionGap + 1 : r.Top;

    if (hasCaption) {
        DeviceContext::Rect box;
        if (onTop) {
            box = {r.Left, r.Top, wideCaption ? r.Left + cx + il : r.Left + mw, r.Top + cy + r.CaptionGap};
        } else {
            const int top = layout.barTop + r.BarHeight + r.CaptionGap;
            box = {r.Left, top, wideCaption ? r.Left + cx + 2 * il : layout.barLeft + mw, top + cy};
        }
        if (layout.captionAlignment == CaptionAlignment::Justify) {
            // The data itself is spread over the box, starting at its left edge, and the box
            // shrinks to the spread line.
            const int justified =
                textLength > 0 ? detail::JustifiedExtra(box.right - box.left, textLength, tm.tmAveCharWidth) : extra;
            const int width = font.advance(r.Text, justified);
            layout.caption = TextLine{r.Text, {box.left, box.top, box.left + width, box.top + tm.tmHeight},
                                      box.left, width, justified, layout.captionColor};
        } else {
            layout.caption = CentredLine(r.Caption, box, cx, extra, layout.captionColor);
        }
    }

    layout.renderedWidth = x1 - r.Left;
    layout.renderedHeight = y1 - r.Top;
    return layout;
}

} // namespace detail

} // namespace code128
