#include "Renderer.h"

#include "BatchLines.h"

#include "code128/Special128.h"
#include "code128/detail/RequestCheck.h"
#include "code39/Encodable.h"
#include "preview/LabelFile.h"
#include "preview/SavePicture.h"

#include <cerrno>

namespace cli {

namespace {

label::Format LabelFormatOf(Format format)
{
    switch (format) {
    case Format::Svg: return label::Format::Svg;
    case Format::Pdf: return label::Format::Pdf;
    default: return label::Format::Png;
    }
}

preview::PictureType PictureTypeOf(Format format)
{
    switch (format) {
    case Format::Gif: return preview::PictureType::Gif;
    case Format::GifTransparent: return preview::PictureType::TransparentGif;
    default: return preview::PictureType::Bitmap;
    }
}

std::string FailureText(const std::string& target, const preview::SaveFailure& failure)
{
    if (failure.number == EEXIST)
        return target + " exists (--force replaces it)";
    return "cannot write " + target + ": " + failure.description;
}

} // namespace

Renderer::Renderer(const Settings& settings) : settings_(settings)
{
    previews_.SetBarSize(static_cast<int>(settings.look.size));
}

std::optional<std::string> Renderer::CheckText(const std::string& text) const
{
    if (!IsValidUtf8(text))
        return "the text is not valid UTF-8";
    if (text.empty())
        return "the text is empty";
    if (const std::size_t n = CharacterCount(text); n > kMaxTextCharacters)
        return "text too long: " + std::to_string(n) + " characters, at most " + std::to_string(kMaxTextCharacters);
    if (settings_.symbology == Symbology::Library) {
        if (symbols::Checked checked = symbols::CheckLibraryText(settings_.kind, text); !checked.error.empty())
            return checked.error;
    } else if (settings_.symbology == Symbology::Code128) {
        if (const std::int32_t error = code128::detail::CheckText128(text))
            return code128::BarcodeErrorText(error);
    } else if (!code39::Encodable(text)) {
        return "Code 39 has no symbol for a character of this text (0-9, A-Z, space and - . $ / + % only)";
    }
    return std::nullopt;
}

std::optional<std::string> Renderer::Make(const std::string& text, const std::string& target,
                                          files::DeferredSync* batch)
{
    if (std::optional<std::string> problem = CheckText(text))
        return problem;

    const files::Existing existing = settings_.force ? files::Existing::Replace : files::Existing::Keep;
    std::optional<preview::SaveFailure> failure;
    if (settings_.layout == Layout::Window) {
        // Drawn before any file is made, so a text the engine rejects leaves nothing behind.
        surface::PictureSurface* pic = &previews_.Picture2();
        if (settings_.symbology == Symbology::Code128) {
            code128::BarcodeRequest request = preview::Code128Request(text, settings_.look);
            if (const std::int32_t error = previews_.DrawCode128(request))
                return code128::BarcodeErrorText(error);
            pic = &previews_.Picture1();
        } else {
            previews_.DrawCode39(text);
        }
        const preview::PictureType type = PictureTypeOf(settings_.format);
        const files::PathWriter save = [pic, type](const std::string& path) {
            return preview::SavePicture(*pic, path, type);
        };
        // Replacing writes the target itself, so the replaced file keeps its mode and links.
        failure = existing == files::Existing::Replace ? save(target) : files::PlaceNewFile(target, save, batch);
    } else {
        // The label the window saves from the same preview.
        std::optional<label::Label> made;
        if (settings_.symbology == Symbology::Library) {
            symbols::Look look;
            look.moduleWidth = static_cast<int>(settings_.look.size) + 1;
            look.caption = settings_.look.caption != preview::CaptionPlace::None;
            look.errorCorrection = settings_.errorCorrection;
            look.qrVersion = settings_.qrVersion;
            symbols::Made library = symbols::LibraryLabel(settings_.kind, text, look);
            if (!library.label)
                return library.error;
            made = std::move(library.label);
        } else if (settings_.symbology == Symbology::Code128) {
            std::int32_t error = 0;
            made = preview::Code128PreviewLabel(preview::Code128Request(text, settings_.look), error);
            if (!made)
                return code128::BarcodeErrorText(error);
        } else {
            made = preview::Code39PreviewLabel(text, previews_.Picture2());
        }
        failure = preview::WriteLabelFile(*made, LabelFormatOf(settings_.format), target, batch, existing);
    }
    if (failure)
        return FailureText(target, *failure);
    return std::nullopt;
}

} // namespace cli
