#pragma once

#include "surface/Color.h"
#include "surface/DeviceContext.h"
#include "surface/Image.h"
#include "surface/TextMeasure.h"

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace surface {

// A picture control without a border that keeps a persistent image. Outer sizes are in twips
// (15 twips a pixel); inner sizes, positions and text extents are in the current scale unit:
// twips in ScaleMode 1 (the start), pixels in ScaleMode 3. Drawing into a hidden surface still
// changes its image.
class PictureSurface {
public:
    static constexpr int kTwipsPerPixel = 15;
    enum ScaleModes : int { kTwips = 1, kPixels = 3 };

    // widthTwips x heightTwips outer size; the image starts cleared to `backColor`. Throws
    // std::logic_error when the program has created no QGuiApplication (or QApplication).
    PictureSurface(std::string name, int widthTwips, int heightTwips, Color backColor = 0xE0E0E0);
    ~PictureSurface();
    PictureSurface(const PictureSurface&) = delete;
    PictureSurface& operator=(const PictureSurface&) = delete;

    const std::string& Name() const { return name_; }

    // The whole image becomes the background colour; CurrentX and CurrentY go back to 0.
    void Cls();

    int ScaleMode() const { return scaleMode_; }
    void SetScaleMode(int mode);
    double ScaleLeft() const { return 0; }
    double ScaleTop() const { return 0; }
    double ScaleWidth() const;
    double ScaleHeight() const;

    // Outer size in twips. Writing resizes the image (rounded to whole pixels); what fits is kept
    // and new area takes the background colour.
    double Width() const;
    double Height() const;
    void SetWidth(double twips);
    // SetWidth for a painter that covers every pixel of the rows [top, bottom) next (in pixels):
    // the columns gained in those rows may keep whatever they held.
    void setWidthCovering(double twips, int top, int bottom);
    void SetHeight(double twips);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    Color BackColor() const { return backColor_; }
    void SetBackColor(Color c) { backColor_ = c; }
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color c) { foreColor_ = c; }

    // The surface's font: a face name and a size in points (pixels = points * 96 / 72).
    void SetFont(std::string_view name, double pointSize, bool bold = false, bool italic = false);
    const std::string& FontName() const { return fontName_; }
    double FontSize() const { return fontSize_; }
    void SetFontSize(double points)
    {
        fontSize_ = points;
        font_.reset();
    }
    bool FontBold() const { return fontBold_; }
    PictureFont Font() const { return {fontName_, fontSize_, fontBold_, fontItalic_}; }

    bool Visible() const { return visible_; }
    void SetVisible(bool v);

    // No background picture is ever kept, so there is none to clear: the call changes nothing.
    void ClearPicture() {}

    // Extent of one line of text in the surface's font, in scale units.
    double TextWidth(std::string_view text) const;
    double TextHeight(std::string_view text) const;

    // Fills the box between the two corners in `color`: the pixel columns whose centres lie in
    // [min(x1, x2), max(x1, x2)) and the rows likewise, so adjacent boxes meet without a gap.
    void LineBox(double x1, double y1, double x2, double y2, Color color);
    // A row of bars in `color`, in pixels whatever the scale: elements alternate bar and space
    // widths in modules, the first a bar, from column x over rows [top, bottom); each bar is the
    // LineBox of its pixels, and so is each space in `spaces` when given, else the spaces are
    // left as they are. Returns the column after the last element.
    int bars(int x, int top, int bottom, int moduleWidth, std::span<const std::uint8_t> elements, Color color,
             std::optional<Color> spaces = std::nullopt);
    // Copies the surface's own picture: the width x height pixel block at (srcX, srcY) to
    // (x, y), both clipped to the picture, as if the source were read whole first.
    void PaintPicture(int x, int y, int width, int height, int srcX, int srcY);

    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void SetCurrentX(double x) { currentX_ = x; }
    void SetCurrentY(double y) { currentY_ = y; }
    // Writes the text with its top left at the current position, in the surface's font and fore
    // colour, without painting a background; then moves to the start of the next line.
    void Print(std::string_view text);

    // The device context of the persistent image: GDI-style drawing into it changes the image.
    DeviceContext& hDC() { return *dc_; }
    const Image& image() const { return image_; }
    Image& image() { return image_; }

    // Called after the surface changed in a way a view must show (drawing, size, visibility).
    void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    void changed() const { if (observer_) observer_(); }

private:
    double toScale(double pixels) const;
    const CachedFont& font() const;
    double toPixels(double scaleUnits) const;

    std::string name_;
    // The control's size: an image with no pixels (0 wide or high) keeps no size of its own.
    int pixelWidth_;
    int pixelHeight_;
    Image image_;
    std::unique_ptr<DeviceContext> dc_;
    int scaleMode_ = kTwips;
    Color backColor_;
    Color foreColor_ = kBlack;
    std::string fontName_ = "MS Sans Serif";
    double fontSize_ = 8.25;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    // The font those realise, looked up when first needed after a change.
    mutable std::shared_ptr<const CachedFont> font_;
    bool visible_ = true;
    double currentX_ = 0;
    double currentY_ = 0;
    std::function<void()> observer_;
};

} // namespace surface
