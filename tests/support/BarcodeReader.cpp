#define ZX_USE_UTF8 1
#include "BarcodeReader.h"

#include <ZXing/ReadBarcode.h>

#include <cstdint>
#include <vector>

namespace testsupport {

namespace {

std::vector<std::uint8_t> Luminance(const surface::Image& image, int margin, int& w, int& h)
{
    w = image.width() + 2 * margin;
    h = image.height() + 2 * margin;
    std::vector<std::uint8_t> lum(std::size_t(w) * std::size_t(h), 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const surface::Color c = image.pixel(x, y);
            lum[std::size_t(y + margin) * std::size_t(w) + std::size_t(x + margin)] =
                ZXing::RGBToLum(surface::RedOf(c), surface::GreenOf(c), surface::BlueOf(c));
        }
    return lum;
}

} // namespace

std::optional<Decoded> ReadAnySymbol(const surface::Image& image, int margin)
{
    int w = 0, h = 0;
    const std::vector<std::uint8_t> lum = Luminance(image, margin, w, h);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Any);
    hints.setTryHarder(true);
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    const ZXing::Result result = ZXing::ReadBarcode({lum.data(), w, h, ZXing::ImageFormat::Lum}, hints);
    if (!result.isValid())
        return std::nullopt;
    return Decoded{result.text(), result.symbologyIdentifier(), ZXing::ToString(result.format()), result.ecLevel()};
}

std::optional<std::string> ReadSymbol(const surface::Image& image, Symbology symbology, int margin,
                                      std::string* identifier)
{
    int w = 0, h = 0;
    const std::vector<std::uint8_t> lum = Luminance(image, margin, w, h);
    ZXing::DecodeHints hints;
    hints.setFormats(symbology == Symbology::Code128  ? ZXing::BarcodeFormat::Code128
                     : symbology == Symbology::Code39 ? ZXing::BarcodeFormat::Code39
                                                      : ZXing::BarcodeFormat::DataMatrix);
    hints.setTryHarder(true);
    hints.setTryRotate(false);
    const ZXing::Result result = ZXing::ReadBarcode({lum.data(), w, h, ZXing::ImageFormat::Lum}, hints);
    if (!result.isValid())
        return std::nullopt;
    if (identifier)
        *identifier = result.symbologyIdentifier();
    const auto& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

surface::Image Crop(const surface::Image& image, int left, int top, int right, int bottom)
{
    surface::Image out(right - left, bottom - top, surface::kWhite);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            out.setPixel(x - left, y - top, image.pixel(x, y));
    return out;
}

} // namespace testsupport
