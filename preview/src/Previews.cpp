#include "preview/Previews.h"

#include "code128/Layout.h"
#include "code39/Layout.h"
#include "code39/bar39.h"
#include "symbols/WindowLook.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace preview {

namespace {

constexpr int kTwipsPerPixel = surface::PictureSurface::kTwipsPerPixel;


} // namespace

std::unique_ptr<surface::PictureSurface> MakePicture1()
{
    return std::make_unique<surface::PictureSurface>("Picture1", 8385, 1545, kPreviewGrey);
}

std::unique_ptr<surface::PictureSurface> MakePicture2()
{
    auto pic = std::make_unique<surface::PictureSurface>("Picture2", 4785, 1545, kPreviewGrey);
    pic->SetForeColor(surface::kBlack);
    pic->SetFont(kPicture2FontName, kPicture2FontPoints, true);
    return pic;
}

void SizePicture2(surface::PictureSurface& picture2, int innerHeight, double points)
{
    picture2.SetScaleMode(surface::PictureSurface::kPixels);
    // The outer height in twips scaled by target over current inner height: no border, so the
    // inner height becomes the target exactly.
    picture2.SetHeight(picture2.Height() * (innerHeight / picture2.ScaleHeight()));
    picture2.SetFontSize(points);
}

Picture2Look Picture2LookOf(BarSize size)
{
    const symbols::Code39Look look = symbols::Code39LookOf(static_cast<int>(size));
    return {look.innerHeight, look.fontPoints};
}

Previews::Previews() : picture1_(MakePicture1()), picture2_(MakePicture2()) {}

void Previews::setBarSize(int index)
{
    picture2_->SetScaleMode(surface::PictureSurface::kPixels);
    picture1_->SetScaleMode(surface::PictureSurface::kPixels);
    if (index >= 0 && index <= static_cast<int>(BarSize::Large)) {
        const Picture2Look look = Picture2LookOf(BarSize(index));
        SizePicture2(*picture2_, look.innerHeight, look.fontPoints);
    }
}

std::int32_t Previews::drawCode128(code128::BarcodeRequest& request, const surface::Text& text)
{
    surface::PictureSurface& pic = *picture1_;
    const code128::BarcodeRequest filled = request;
    pic.Cls();
    const std::int32_t result = code128::DrawBarcode128(request, text, pic.hDC());

    // The background box covers columns Left to Left + RenderedWidth; a right margin as wide as
    // Left keeps a long symbol whole instead of cutting it at the picture's edge.
    int wanted = kPicture1Width;
    if (result == 0 && !request.Text.empty())
        wanted = std::max(wanted, request.Left + request.RenderedWidth + 1 + request.Left);
    if (wanted != pic.pixelWidth()) {
        // Drawn again on the resized image, so the background is right all the way across.
        pic.SetWidth(double(wanted) * kTwipsPerPixel);
        pic.Cls();
        if (result == 0) {
            request = filled;
            code128::DrawBarcode128(request, text, pic.hDC());
        }
    }
    shown128_.reset();
    screen1_.reset();
    if (result == 0 && !text.empty())
        shown128_ = Shown128{filled, text};
    pic.changed();
    return result;
}

void Previews::drawCode39(const surface::Text& text)
{
    shown39_.reset();
    screen2_.reset();
    if (!text.empty())
        shown39_ = Shown39{text, picture2_->pixelHeight(), picture2_->Font()};
    code39::DrawBarcode39(text, *picture2_);
}

namespace {

int Scaled(double value, double ratio) { return int(std::lround(value * ratio)); }

// A cleared picture as a screen shows it.
surface::Image Cleared(const surface::PictureSurface& pic, double ratio, int room)
{
    return surface::Image(std::min(room, Scaled(pic.pixelWidth(), ratio)), Scaled(pic.pixelHeight(), ratio),
                          pic.BackColor());
}

// The module widths a screen tries, widest first: the window's module on that screen rounded to
// whole device pixels, down to one.
int WidestModule(int moduleWidth, double ratio) { return std::max(1, Scaled(moduleWidth, ratio)); }

} // namespace

template <typename Draw>
Previews::ScreenPicture Previews::cached(std::optional<ScreenCache>& cache, const surface::PictureSurface& pic,
                                        bool drawn, double ratio, int room, Draw draw)
{
    // A symbol is as wide as its own layout on the screen, whatever the surface's width on the
    // way through its drawing; a cleared picture is as wide as the surface.
    const int width = drawn ? 0 : pic.pixelWidth();
    if (!cache || cache->ratio != ratio || cache->room != room || cache->width != width ||
        cache->height != pic.pixelHeight()) {
        std::optional<surface::Image> picture = draw();
        cache = ScreenCache{ratio, room, width, pic.pixelHeight(),
                            picture ? std::make_shared<const surface::Image>(std::move(*picture)) : nullptr};
    }
    return cache->picture;
}

Previews::ScreenPicture Previews::picture1OnScreen(double ratio, int roomWidth) const
{
    return cached(screen1_, *picture1_, shown128_.has_value(), ratio, roomWidth,
                  [&] { return drawPicture1OnScreen(ratio, roomWidth); });
}

Previews::ScreenPicture Previews::picture2OnScreen(double ratio, int roomWidth) const
{
    return cached(screen2_, *picture2_, shown39_.has_value(), ratio, roomWidth,
                  [&] { return drawPicture2OnScreen(ratio, roomWidth); });
}

std::optional<surface::Image> Previews::drawPicture1OnScreen(double ratio, int roomWidth) const
{
    const int room = int(std::floor(roomWidth * ratio));
    if (!shown128_)
        return Cleared(*picture1_, ratio, room);
    // The window's request with every length in device pixels; the caption's points scale too,
    // so the engine measures and draws it at the screen's resolution.
    code128::BarcodeRequest scaled = shown128_->request;
    const surface::Text& text = shown128_->text;
    scaled.BarHeight = Scaled(scaled.BarHeight, ratio);
    scaled.Left = Scaled(scaled.Left, ratio);
    scaled.Top = Scaled(scaled.Top, ratio);
    scaled.CaptionGap = Scaled(scaled.CaptionGap, ratio);
    scaled.FontSize = std::max(1, Scaled(scaled.FontSize, ratio));
    for (int module = WidestModule(shown128_->request.ModuleWidth, ratio); module >= 1; --module) {
        scaled.ModuleWidth = module;
        if (code128::CheckBarcode128(scaled, text) != 0)
            return std::nullopt;
        const code128::Layout layout = code128::LayoutBarcode128(scaled, text);
        // As on the surface: at least the picture's own width, else a right margin as wide as Left.
        const int wanted =
            std::max(Scaled(kPicture1Width, ratio), scaled.Left + layout.renderedWidth + 1 + scaled.Left);
        const int width = std::min(wanted, room);
        if (scaled.Left + layout.renderedWidth + 1 > width)
            continue;
        surface::Image image(width, Scaled(picture1_->pixelHeight(), ratio), picture1_->BackColor());
        surface::DeviceContext dc(image);
        code128::PaintBarcode128(layout, dc);
        return image;
    }
    return std::nullopt;
}

std::optional<surface::Image> Previews::drawPicture2OnScreen(double ratio, int roomWidth) const
{
    const int room = int(std::floor(roomWidth * ratio));
    if (!shown39_)
        return Cleared(*picture2_, ratio, room);
    const Shown39& shown = *shown39_;
    surface::PictureFont font = shown.font;
    const int windowModule = code39::LayoutBarcode39(shown.text, shown.height, font).moduleWidth;
    font.points *= ratio;
    for (int module = WidestModule(windowModule, ratio); module >= 1; --module) {
        const code39::Layout layout = code39::LayoutBarcode39(shown.text, Scaled(shown.height, ratio), font, module);
        if (layout.width > room)
            continue;
        // As tall as the picture is now, as the surface keeps its image through a change of height.
        surface::PictureSurface screen(picture2_->Name(), layout.width * kTwipsPerPixel,
                                       Scaled(picture2_->pixelHeight(), ratio) * kTwipsPerPixel, picture2_->BackColor());
        screen.SetScaleMode(surface::PictureSurface::kPixels);
        screen.SetForeColor(picture2_->ForeColor());
        screen.SetFont(font.name, font.points, font.bold, font.italic);
        code39::PaintBarcode39(layout, screen);
        return screen.image();
    }
    return std::nullopt;
}

} // namespace preview
