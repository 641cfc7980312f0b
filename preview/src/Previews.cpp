#include "preview/Previews.h"

#include "code39/bar39.h"

#include <algorithm>
#include <array>

namespace preview {

namespace {

constexpr int kTwipsPerPixel = surface::PictureSurface::kTwipsPerPixel;

constexpr std::array<Picture2Look, 3> kBarSizes{{{56, 8}, {96, 10}, {120, 14}}};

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

Picture2Look Picture2LookOf(BarSize size) { return kBarSizes[std::size_t(size)]; }

Previews::Previews() : picture1_(MakePicture1()), picture2_(MakePicture2()) {}

void Previews::SetBarSize(int index)
{
    picture2_->SetScaleMode(surface::PictureSurface::kPixels);
    picture1_->SetScaleMode(surface::PictureSurface::kPixels);
    if (index >= 0 && index < int(kBarSizes.size())) {
        const Picture2Look& look = kBarSizes[std::size_t(index)];
        SizePicture2(*picture2_, look.innerHeight, look.fontPoints);
    }
}

std::int32_t Previews::DrawCode128(code128::BarcodeRequest& request, const surface::Text& text)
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
    if (wanted != pic.PixelWidth()) {
        // Drawn again on the resized image, so the background is right all the way across.
        pic.SetWidth(double(wanted) * kTwipsPerPixel);
        pic.Cls();
        if (result == 0) {
            request = filled;
            code128::DrawBarcode128(request, text, pic.hDC());
        }
    }
    pic.Changed();
    return result;
}

void Previews::DrawCode39(const surface::Text& text) { code39::DrawBarcode39(text, *picture2_); }

} // namespace preview
