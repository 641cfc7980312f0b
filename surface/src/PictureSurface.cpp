#include "surface/PictureSurface.h"

#include "ImageImpl.h"
#include "FontCache.h"
#include "TextRendering.h"
#include "surface/Units.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace surface {

namespace {

int TwipsToPixels(double twips)
{
    return std::max(0, int(std::lround(twips / PictureSurface::kTwipsPerPixel)));
}

// The first pixel whose centre lies at or after `v`; a whole number is its own answer, which
// spares the rounding for every box a painter places on whole pixels.
int CoveredEdge(double v)
{
    const int whole = int(v);
    return double(whole) == v ? whole : int(std::ceil(v - 0.5));
}

// The columns (or rows) whose pixel centres lie in [lo, hi).
std::pair<int, int> CoveredSpan(double a, double b)
{
    return {CoveredEdge(std::min(a, b)), CoveredEdge(std::max(a, b))};
}

} // namespace

PictureSurface::PictureSurface(std::string name, int widthTwips, int heightTwips, Color backColor)
    : name_(std::move(name)), pixelWidth_(TwipsToPixels(widthTwips)), pixelHeight_(TwipsToPixels(heightTwips)),
      image_(pixelWidth_, pixelHeight_, backColor),
      backColor_(backColor)
{
    RequireGuiApplication();
    dc_ = std::make_unique<DeviceContext>(image_);
}

PictureSurface::~PictureSurface() = default;

void PictureSurface::Cls()
{
    image_.fill(backColor_);
    currentX_ = 0;
    currentY_ = 0;
    changed();
}

void PictureSurface::SetScaleMode(int mode) { scaleMode_ = mode == kPixels ? kPixels : kTwips; }

double PictureSurface::toScale(double pixels) const
{
    return scaleMode_ == kPixels ? pixels : pixels * kTwipsPerPixel;
}

double PictureSurface::toPixels(double units) const
{
    return scaleMode_ == kPixels ? units : units / kTwipsPerPixel;
}

double PictureSurface::ScaleWidth() const { return toScale(pixelWidth_); }
double PictureSurface::ScaleHeight() const { return toScale(pixelHeight_); }
double PictureSurface::Width() const { return double(pixelWidth_) * kTwipsPerPixel; }
double PictureSurface::Height() const { return double(pixelHeight_) * kTwipsPerPixel; }

void PictureSurface::SetWidth(double twips)
{
    pixelWidth_ = TwipsToPixels(twips);
    image_.resize(pixelWidth_, pixelHeight_, backColor_);
    changed();
}

void PictureSurface::setWidthCovering(double twips, int top, int bottom)
{
    pixelWidth_ = TwipsToPixels(twips);
    image_.resize(pixelWidth_, pixelHeight_, backColor_, top, bottom);
    changed();
}

void PictureSurface::SetHeight(double twips)
{
    pixelHeight_ = TwipsToPixels(twips);
    image_.resize(pixelWidth_, pixelHeight_, backColor_);
    changed();
}

void PictureSurface::SetFont(std::string_view name, double pointSize, bool bold, bool italic)
{
    fontName_ = std::string(name);
    fontSize_ = pointSize;
    fontBold_ = bold;
    fontItalic_ = italic;
    font_.reset();
}

void PictureSurface::SetVisible(bool v)
{
    visible_ = v;
    changed();
}

namespace {

std::shared_ptr<const CachedFont> FontOf(const std::string& name, double points, bool bold, bool italic)
{
    return FontFor(name, PixelsOfPoints(points), bold, italic);
}

} // namespace

const CachedFont& PictureSurface::font() const
{
    if (!font_)
        font_ = FontOf(fontName_, fontSize_, fontBold_, fontItalic_);
    return *font_;
}

double PictureSurface::TextWidth(std::string_view text) const { return toScale(font().advance(text, 0)); }

double PictureSurface::TextHeight(std::string_view) const { return toScale(font().metrics().height); }

void PictureSurface::LineBox(double x1, double y1, double x2, double y2, Color color)
{
    const auto [left, right] = CoveredSpan(toPixels(x1), toPixels(x2));
    const auto [top, bottom] = CoveredSpan(toPixels(y1), toPixels(y2));
    FillBox(image_.impl(), left, top, right, bottom, ToQRgb(color));
    changed();
}

int PictureSurface::bars(int x, int top, int bottom, int moduleWidth, std::span<const std::uint8_t> elements,
                         Color color, std::optional<Color> spaces)
{
    if (bottom < top)
        std::swap(top, bottom);
    std::optional<QRgb> space;
    if (spaces)
        space = ToQRgb(*spaces);
    const int end = FillBars(image_.impl(), x, top, bottom, moduleWidth, elements, ToQRgb(color), space);
    changed();
    return end;
}

void PictureSurface::PaintPicture(int x, int y, int width, int height, int srcX, int srcY)
{
    CopyBox(image_.impl(), x, y, width, height, srcX, srcY);
    changed();
}

void PictureSurface::Print(std::string_view text)
{
    TextPaint paint;
    paint.text = text;
    paint.x = int(std::lround(toPixels(currentX_)));
    paint.y = int(std::lround(toPixels(currentY_)));
    paint.color = foreColor_;
    font().paint(image_.impl(), paint);
    currentX_ = ScaleLeft();
    currentY_ += TextHeight(text);
    changed();
}

} // namespace surface
