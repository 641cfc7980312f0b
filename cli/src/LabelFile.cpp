/*
 * Draws one barcode with its symbology's engine, pads it with white at the left and right, and
 * returns PNG bytes made in memory. MakeLabelFile paints on a surface local to the call,
 * WithQuietZones adds the margins and PngBytes encodes the result; a format other than Png is
 * refused before anything is drawn.
 */
#include "LabelFile.h"

#include "preview/Previews.h"

#include "code128/Special128.h"
#include "code39/bar39.h"
#include "surface/PictureSurface.h"
#include "surface/QtBridge.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace cli {

namespace {

constexpr int kQuietModules = 10;

std::string PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

QImage WithQuietZones(const QImage& symbol, int quiet)
{
    QImage label(symbol.width() + 2 * quiet, symbol.height(), QImage::Format_RGB32);
    label.fill(Qt::white);
    // The painter is a temporary, so it has finished with the image before the return.
    QPainter(&label).drawImage(quiet, 0, symbol);
    return label;
}

} // namespace

// Interim raster label until the label painters are in: the symbol on white with quiet zones.
std::variant<std::string, LabelError> MakeLabelFile(const Settings& settings, const std::string& text)
{
    if (settings.format != Format::Png)
        return LabelError{std::string("labels as ") + ExtensionOf(settings.format) + " are not built yet"};
    // A size value of 1 gives a module of 2 pixels and so quiet zones of 20 pixels.
    const int module = static_cast<int>(settings.look.size) + 1;
    if (settings.symbology == Symbology::Code128) {
        code128::BarcodeRequest r = preview::Code128Request(text, settings.look);
        r.Left = 0;
        r.Top = 0;
        r.CaptionColor = 0x000000;
        // Code 128 takes 11 modules a symbol and 13 for the stop; the 3 covers start, check and
        // stop. Five characters at module 2 make 176 + 4 + 400 = 580 pixels, cropped below to the
        // rendered size.
        const int width = 11 * module * int(text.size() + 3) + 2 * module + 400;
        surface::PictureSurface pic("label", width * 15, 200 * 15, 0xFFFFFF);
        pic.SetScaleMode(surface::PictureSurface::kPixels);
        if (const std::int32_t result = code128::DrawBarcode128(r, pic.hDC()))
            return LabelError{code128::BarcodeErrorText(result)};
        const QImage symbol = surface::AsQImage(pic.image()).copy(0, 0, r.RenderedWidth, r.RenderedHeight);
        return PngBytes(WithQuietZones(symbol, kQuietModules * module));
    }
    surface::PictureSurface pic("label", 4785, 1545, 0xFFFFFF);
    pic.SetForeColor(surface::kBlack);
    pic.SetFont(preview::kPicture2FontName, preview::kPicture2FontPoints, true);
    const preview::Picture2Look look = preview::Picture2LookOf(settings.look.size);
    preview::SizePicture2(pic, look.innerHeight, look.fontPoints);
    code39::DrawBarcode39(text, pic);
    return PngBytes(WithQuietZones(surface::AsQImage(pic.image()), kQuietModules * module));
}

} // namespace cli
