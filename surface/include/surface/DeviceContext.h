#pragma once

#include "surface/Color.h"
#include "surface/Image.h"
#include "surface/Units.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace surface {

// A drawing target over one Image, modelled on a GDI device context: created objects (fonts,
// brushes, pens) are handles the context owns until DeleteObject; selecting one returns the one
// of its kind it replaced; stock objects are never deleted. Text is UTF-8.
class DeviceContext {
public:
    using Handle = std::uint32_t; // 0 is "no object"

    enum Stock : int { WHITE_BRUSH = 0, NULL_BRUSH = 5, BLACK_PEN = 7, NULL_PEN = 8, SYSTEM_FONT = 13 };
    enum Caps : int { LOGPIXELSX = 88, LOGPIXELSY = 90 };
    enum BkMode : int { TRANSPARENT = 1, OPAQUE = 2 };
    enum DrawTextFormat : unsigned { DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_CALCRECT = 0x400 };
    enum PenStyle : int { PS_SOLID = 0 };

    static constexpr int LF_FACESIZE = 31;
    // What GetDeviceCaps gives on both axes.
    static constexpr int kPixelsPerInch = surface::kPixelsPerInch;
    struct LogFont {
        std::int32_t lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
        std::uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
        std::uint8_t lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
        std::array<char, LF_FACESIZE> lfFaceName{}; // Windows-1252 bytes, zero-terminated
        bool operator==(const LogFont&) const = default;
    };
    struct TextMetric {
        std::int32_t tmHeight = 0, tmAscent = 0, tmDescent = 0;
        std::int32_t tmInternalLeading = 0, tmExternalLeading = 0, tmAveCharWidth = 0;
        bool operator==(const TextMetric&) const = default;
    };
    struct Rect {
        std::int32_t left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Rect&) const = default;
    };
    struct Size {
        std::int32_t cx = 0, cy = 0;
    };

    // Text needs the program's QGuiApplication (or QApplication): without one this throws
    // std::logic_error rather than make one behind the program's back.
    explicit DeviceContext(Image& image);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    Image& image() { return *image_; }
    const Image& image() const { return *image_; }

    // Always 96 on both axes, so pictures never depend on the screen.
    int GetDeviceCaps(int index) const;

    Handle CreateFontIndirect(const LogFont& lf);
    Handle CreateSolidBrush(Color c);
    Handle CreatePen(int style, int width, Color c);
    static Handle GetStockObject(int which);
    // Makes the object current and returns the previously selected one of its kind (0 for an
    // unknown handle).
    Handle SelectObject(Handle h);
    // Frees a created object that is not selected; false for stock, selected or unknown handles.
    bool DeleteObject(Handle h);
    Handle currentFont() const { return font_; }
    Handle currentBrush() const { return brush_; }
    Handle currentPen() const { return pen_; }
    // Number of created objects not yet deleted.
    int liveObjectCount() const { return int(objects_.size()); }

    Color SetTextColor(Color c);
    Color textColor() const { return textColor_; }
    int SetBkMode(int mode);
    int bkMode() const { return bkMode_; }
    Color SetBkColor(Color c);
    int SetTextCharacterExtra(int extra);
    int textCharacterExtra() const { return charExtra_; }

    bool GetTextMetrics(TextMetric& tm) const;
    bool GetTextExtentPoint32(std::string_view text, Size& size) const;

    // With a pen: outline and inside cover columns left..right-1 and rows top..bottom-1.
    // With the null pen: the brush fills columns left..right-2 and rows top..bottom-2.
    bool Rectangle(int left, int top, int right, int bottom);
    // A row of bars: elements alternate bar and space widths in modules, the first a bar, from
    // column x; each bar is the Rectangle(x0, top, x1, bottom) of the selected pen and brush.
    // With `spaces`, each space is filled in that colour over the same rows, as a pen and brush
    // of that colour would; without, spaces are left as they are. Returns the column after the
    // last element.
    int bars(int x, int top, int bottom, int moduleWidth, std::span<const std::uint8_t> elements,
             std::optional<Color> spaces = std::nullopt);
    static void SetRect(Rect& r, int left, int top, int right, int bottom) { r = {left, top, right, bottom}; }
    // Single line, from the top of the box, clipped to it. Returns the text height.
    int DrawText(std::string_view text, Rect& rect, unsigned format);
    // One line with its top left at (x, y), clipped to `clip` (ETO_CLIPPED), in the selected
    // font, text colour, background mode and character extra.
    bool ExtTextOut(int x, int y, const Rect& clip, std::string_view text);
    // SRCCOPY within this context's own picture: the width x height block at (srcX, srcY) is
    // copied to (x, y), both clipped to the picture; overlapping blocks copy as if the source
    // were read whole first.
    bool BitBlt(int x, int y, int width, int height, int srcX, int srcY);

    struct Object;

private:
    const Object* find(Handle h) const;
    Handle add(Object o);

    Image* image_;
    // A symbol creates and deletes a handful of objects: a short list searched from the newest,
    // and deleted objects kept for reuse, spare a heap allocation for each.
    std::vector<std::pair<Handle, std::unique_ptr<Object>>> objects_;
    std::vector<std::unique_ptr<Object>> spare_;
    Handle nextHandle_ = 100;
    // A new context has the white brush, the black pen and the system font selected.
    Handle font_, brush_, pen_;
    // What they stand for: a selected object cannot be deleted, so these stay valid.
    const Object* fontObject_;
    const Object* brushObject_;
    const Object* penObject_;
    Color textColor_ = kBlack;
    Color bkColor_ = kWhite;
    int bkMode_ = OPAQUE;
    int charExtra_ = 0;
};

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0 or on overflow.
int MulDiv(int a, int b, int c);

} // namespace surface
