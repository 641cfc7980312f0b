/*
 * Draws rectangles, runs of bars, text and block copies into one Image through GDI-style handles.
 * The create calls store font, brush and pen objects and hand out handles, SelectObject makes one
 * of each kind current, and drawing and measuring read the current ones through cached pointers.
 * Pixels are written by FillBox, FillBars, CopyBox and the shared CachedFont, so the code here
 * settles state and geometry. A QGuiApplication must exist before a context is made, and an object
 * must be deselected before DeleteObject accepts it.
 */
#include "surface/DeviceContext.h"

#include "ImageImpl.h"
#include "FontCache.h"
#include "TextRendering.h"

#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <variant>

namespace surface {

namespace {

// Splits the handle space: with this bit set the rest is a stock index, without it the handle is
// looked up in objects_.
constexpr DeviceContext::Handle kStockBit = 0x8000'0000u;

// The LogFont stays beside the realised font because drawing still reads its escapement, which the
// shared font doesn't hold.
struct FontObject {
    DeviceContext::LogFont logFont;
    std::shared_ptr<const CachedFont> font;
};
struct BrushObject {
    bool null = false;
    Color color = 0;
};
struct PenObject {
    bool null = false;
    Color color = 0;
};

void FillPixels(Image::Impl& img, int left, int top, int right, int bottom, Color c)
{
    FillBox(img, left, top, right, bottom, ToQRgb(c));
}

} // namespace

// The variant's alternative is the object's kind; SelectObject relies on it to choose the slot to
// fill.
struct DeviceContext::Object {
    std::variant<FontObject, BrushObject, PenObject> value;
};

namespace {

// The first call builds all five objects, the font included, even when a brush is asked for, so an
// application must exist by then. An unknown index would get the font; callers check IsStockIndex
// first.
const DeviceContext::Object& StockObject(int which)
{
    static const DeviceContext::Object white{BrushObject{false, kWhite}};
    static const DeviceContext::Object nullBrush{BrushObject{true, 0}};
    static const DeviceContext::Object blackPen{PenObject{false, kBlack}};
    static const DeviceContext::Object nullPen{PenObject{true, 0}};
    static const DeviceContext::Object systemFont = [] {
        DeviceContext::LogFont lf;
        lf.lfHeight = -13;
        lf.lfWeight = 700;
        return DeviceContext::Object{FontObject{lf, FontFor(lf)}};
    }();
    switch (which) {
    case DeviceContext::WHITE_BRUSH: return white;
    case DeviceContext::NULL_BRUSH: return nullBrush;
    case DeviceContext::BLACK_PEN: return blackPen;
    case DeviceContext::NULL_PEN: return nullPen;
    default: return systemFont;
    }
}

bool IsStockIndex(int which)
{
    switch (which) {
    case DeviceContext::WHITE_BRUSH:
    case DeviceContext::NULL_BRUSH:
    case DeviceContext::BLACK_PEN:
    case DeviceContext::NULL_PEN:
    case DeviceContext::SYSTEM_FONT: return true;
    default: return false;
    }
}

} // namespace

// Keeps a pointer to the image, which must outlive the context. The stock handles are plain
// numbers and need no application, but the first find() realises the stock font, so the pointers
// stay null until RequireGuiApplication has passed or thrown.
DeviceContext::DeviceContext(Image& image)
    : image_(&image), font_(GetStockObject(SYSTEM_FONT)), brush_(GetStockObject(WHITE_BRUSH)),
      pen_(GetStockObject(BLACK_PEN)), fontObject_(nullptr), brushObject_(nullptr), penObject_(nullptr)
{
    RequireGuiApplication();
    fontObject_ = find(font_);
    brushObject_ = find(brush_);
    penObject_ = find(pen_);
}

DeviceContext::~DeviceContext() = default;

int DeviceContext::GetDeviceCaps(int index) const
{
    return index == LOGPIXELSX || index == LOGPIXELSY ? kPixelsPerInch : 0;
}

DeviceContext::Handle DeviceContext::GetStockObject(int which)
{
    return IsStockIndex(which) ? kStockBit | Handle(which) : 0;
}

// Searches newest first. The pointer returned stays good while objects_ grows or shrinks around
// it, because each object sits in its own allocation; SelectObject depends on this to cache it.
const DeviceContext::Object* DeviceContext::find(Handle h) const
{
    if (h & kStockBit)
        return IsStockIndex(int(h & ~kStockBit)) ? &StockObject(int(h & ~kStockBit)) : nullptr;
    const auto it = std::find_if(objects_.rbegin(), objects_.rend(), [h](const auto& o) { return o.first == h; });
    return it == objects_.rend() ? nullptr : it->second.get();
}

// Reuses the storage of a deleted object when there is one, but gives it a new number, so the old
// handle doesn't find the new object.
DeviceContext::Handle DeviceContext::add(Object o)
{
    std::unique_ptr<Object> slot;
    if (spare_.empty()) {
        slot = std::make_unique<Object>(std::move(o));
    } else {
        slot = std::move(spare_.back());
        spare_.pop_back();
        *slot = std::move(o);
    }
    const Handle h = nextHandle_++;
    objects_.emplace_back(h, std::move(slot));
    return h;
}

DeviceContext::Handle DeviceContext::CreateFontIndirect(const LogFont& lf)
{
    return add(Object{FontObject{lf, FontFor(lf)}});
}

DeviceContext::Handle DeviceContext::CreateSolidBrush(Color c)
{
    // Colours are cut to 24 bits here, in CreatePen and in the setters, so 0xFF0000FF and 0x0000FF
    // compare equal when Rectangle and bars look for a pen and brush of one colour.
    return add(Object{BrushObject{false, c & 0xFFFFFF}});
}

DeviceContext::Handle DeviceContext::CreatePen(int style, int width, Color c)
{
    (void)width; // every pen here is one pixel wide
    // A style other than PS_SOLID makes a null pen, which draws no outline.
    return add(Object{PenObject{style != PS_SOLID, c & 0xFFFFFF}});
}

// Returns the handle it replaces, of the same kind, for the caller to select again later. An
// unknown handle returns 0 and changes nothing.
DeviceContext::Handle DeviceContext::SelectObject(Handle h)
{
    const Object* o = find(h);
    if (!o)
        return 0;
    const bool isFont = std::holds_alternative<FontObject>(o->value);
    const bool isBrush = std::holds_alternative<BrushObject>(o->value);
    (isFont ? fontObject_ : isBrush ? brushObject_ : penObject_) = o;
    Handle* slot = isFont ? &font_ : isBrush ? &brush_ : &pen_;
    return std::exchange(*slot, h);
}

// Refuses stock and selected objects; the latter keeps fontObject_, brushObject_ and penObject_
// from pointing at an emptied slot.
bool DeviceContext::DeleteObject(Handle h)
{
    if ((h & kStockBit) || h == font_ || h == brush_ || h == pen_)
        return false;
    const auto it = std::find_if(objects_.begin(), objects_.end(), [h](const auto& o) { return o.first == h; });
    if (it == objects_.end())
        return false;
    // A spare font lets go of its face now, as a deleted one would.
    *it->second = Object{BrushObject{}};
    spare_.push_back(std::move(it->second));
    objects_.erase(it);
    return true;
}

Color DeviceContext::SetTextColor(Color c) { return std::exchange(textColor_, c & 0xFFFFFF); }
int DeviceContext::SetBkMode(int mode) { return std::exchange(bkMode_, mode); }
Color DeviceContext::SetBkColor(Color c) { return std::exchange(bkColor_, c & 0xFFFFFF); }
int DeviceContext::SetTextCharacterExtra(int extra) { return std::exchange(charExtra_, extra); }

namespace {
// std::get would throw on another kind, but fontObject_ is only ever set to a font.
const CachedFont& SelectedFont(const DeviceContext::Object* o)
{
    return *std::get<FontObject>(o->value).font;
}
} // namespace

bool DeviceContext::GetTextMetrics(TextMetric& tm) const
{
    tm = SelectedFont(fontObject_).textMetrics();
    return true;
}

// The width counts the extra after the last character too: three characters of advance 7 with an
// extra of 2 give 27. The height is that of the line, whatever the text.
bool DeviceContext::GetTextExtentPoint32(std::string_view text, Size& size) const
{
    const CachedFont& font = SelectedFont(fontObject_);
    size.cx = font.advance(text, charExtra_);
    size.cy = font.metrics().height;
    return true;
}

// Right and bottom are exclusive, and corners may come in either order.
bool DeviceContext::Rectangle(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const auto& pen = std::get<PenObject>(penObject_->value);
    const auto& brush = std::get<BrushObject>(brushObject_->value);
    Image::Impl& img = image_->impl();
    // Without a pen the box is one pixel smaller at the right and bottom: (0, 0, 10, 10) fills
    // columns and rows 0 to 8.
    if (pen.null) {
        if (!brush.null)
            FillPixels(img, left, top, right - 1, bottom - 1, brush.color);
        return true;
    }
    if (!brush.null && brush.color == pen.color) {
        // A bar: outline and inside are one box of one colour.
        FillPixels(img, left, top, right, bottom, pen.color);
        return true;
    }
    if (!brush.null)
        FillPixels(img, left + 1, top + 1, right - 1, bottom - 1, brush.color);
    // The min and max keep each edge inside the box, so a box of no width or height draws nothing.
    FillPixels(img, left, top, right, std::min(top + 1, bottom), pen.color);
    FillPixels(img, left, std::max(bottom - 1, top), right, bottom, pen.color);
    FillPixels(img, left, top, std::min(left + 1, right), bottom, pen.color);
    FillPixels(img, std::max(right - 1, left), top, right, bottom, pen.color);
    return true;
}

// Elements alternate bar, space, starting with a bar, and the result is the x after the last. From
// x = 10 with width 2, {2, 1, 3} gives a bar at 10-13, a space at 14-15, a bar at 16-21, and
// returns 22.
int DeviceContext::bars(int x, int top, int bottom, int moduleWidth, std::span<const std::uint8_t> elements,
                        std::optional<Color> spaces)
{
    const auto& pen = std::get<PenObject>(penObject_->value);
    const auto& brush = std::get<BrushObject>(brushObject_->value);
    // FillBars paints plain one-colour boxes and doesn't swap top and bottom, so other cases go
    // bar by bar through Rectangle, which handles outlines and reversed corners.
    if (!pen.null && !brush.null && brush.color == pen.color && moduleWidth >= 0 && top <= bottom) {
        std::optional<QRgb> space;
        if (spaces)
            space = ToQRgb(*spaces & 0xFFFFFF);
        return FillBars(image_->impl(), x, top, bottom, moduleWidth, elements, ToQRgb(pen.color), space);
    }
    Image::Impl& img = image_->impl();
    bool bar = true;
    for (const std::uint8_t modules : elements) {
        const int next = x + modules * moduleWidth;
        if (bar)
            Rectangle(x, top, next, bottom);
        else if (spaces)
            FillPixels(img, std::min(x, next), std::min(top, bottom), std::max(x, next), std::max(top, bottom),
                       *spaces & 0xFFFFFF);
        x = next;
        bar = !bar;
    }
    return x;
}

// With DT_CALCRECT only the rectangle is changed and nothing is drawn. Otherwise the text starts
// at rect.top and is clipped to the rectangle. DT_CENTER wins over DT_RIGHT; a width of 31 in 0 to
// 100 starts at 34.
int DeviceContext::DrawText(std::string_view text, Rect& rect, unsigned format)
{
    const CachedFont& font = SelectedFont(fontObject_);
    const FontMetricsValues& m = font.metrics();
    const int cx = font.advance(text, charExtra_);
    if (format & DT_CALCRECT) {
        rect.right = rect.left + cx;
        rect.bottom = rect.top + m.height;
        return m.height;
    }
    int x = rect.left;
    if (format & DT_CENTER)
        x = (rect.left + rect.right - cx) / 2;
    else if (format & DT_RIGHT)
        x = rect.right - cx;
    TextPaint paint;
    paint.text = text;
    paint.x = x;
    paint.y = rect.top;
    paint.charExtra = charExtra_;
    paint.color = textColor_;
    paint.opaque = bkMode_ == OPAQUE;
    paint.background = bkColor_;
    paint.clip = QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    paint.escapementTenths = std::get<FontObject>(fontObject_->value).logFont.lfEscapement;
    font.paint(image_->impl(), paint);
    return m.height;
}

// Unlike DrawText, the position is given apart from the clip, so the text may start outside it.
bool DeviceContext::ExtTextOut(int x, int y, const Rect& clip, std::string_view text)
{
    const auto& font = std::get<FontObject>(fontObject_->value);
    TextPaint paint;
    paint.text = text;
    paint.x = x;
    paint.y = y;
    paint.charExtra = charExtra_;
    paint.color = textColor_;
    paint.opaque = bkMode_ == OPAQUE;
    paint.background = bkColor_;
    paint.clip = QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    paint.escapementTenths = font.logFont.lfEscapement;
    font.font->paint(image_->impl(), paint);
    return true;
}

// Source and target are both in this context's image and may overlap. It returns true even when
// clipping leaves nothing to copy.
bool DeviceContext::BitBlt(int x, int y, int width, int height, int srcX, int srcY)
{
    CopyBox(image_->impl(), x, y, width, height, srcX, srcY);
    return true;
}

// a * b / c rounded to nearest, halves away from zero: (7, 1, 2) gives (7 + 1) / 2 = 4, and (-7,
// 1, 2) gives -4. The product is taken in 64 bits so it can't overflow; a zero divisor or a result
// outside int gives -1.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long p = static_cast<long long>(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const long long q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
    const long long r = negative ? -q : q;
    if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
        return -1;
    return int(r);
}

} // namespace surface
