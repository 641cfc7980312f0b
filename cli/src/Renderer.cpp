#include "Renderer.h"

#include "BatchLines.h"
#include "LabelFile.h"
#include "PlaceFile.h"

#include "code128/Special128.h"
#include "code128/detail/RequestCheck.h"
#include "code39/Encodable.h"
#include "files/ReplacementFile.h"
#include "preview/SavePicture.h"

#include <cerrno>

namespace cli {

namespace {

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
    if (settings.layout == Layout::Window) {
        previews_.emplace();
        previews_->SetBarSize(static_cast<int>(settings.look.size));
    }
}

std::optional<std::string> Renderer::CheckText(const std::string& text) const
{
    if (!IsValidUtf8(text))
        return "the text is not valid UTF-8";
    if (text.empty())
        return "the text is empty";
    if (const std::size_t n = CharacterCount(text); n > kMaxTextCharacters)
        return "text too long: " + std::to_string(n) + " characters, at most " + std::to_string(kMaxTextCharacters);
    if (settings_.symbology == Symbology::Code128) {
        if (const std::int32_t error = code128::detail::CheckText128(text))
            return code128::BarcodeErrorText(error);
    } else if (!code39::Encodable(text)) {
        return "Code 39 has no symbol for a character of this text (0-9, A-Z, space and - . $ / + % only)";
    }
    return std::nullopt;
}

std::optional<std::string> Renderer::Make(const std::string& text, const std::string& target)
{
    if (std::optional<std::string> problem = CheckText(text))
        return problem;

    FileMaker make;
    std::string bytes;
    if (previews_) {
        surface::PictureSurface* pic = &previews_->Picture2();
        if (settings_.symbology == Symbology::Code128) {
            code128::BarcodeRequest request = preview::Code128Request(text, settings_.look);
            if (const std::int32_t error = previews_->DrawCode128(request))
                return code128::BarcodeErrorText(error);
            pic = &previews_->Picture1();
        } else {
            previews_->DrawCode39(text);
        }
        const preview::PictureType type = PictureTypeOf(settings_.format);
        make = [pic, type](const std::string& path) { return preview::SavePicture(*pic, path, type); };
    } else {
        std::variant<std::string, LabelError> label = MakeLabelFile(settings_, text);
        if (const auto* error = std::get_if<LabelError>(&label))
            return error->message;
        bytes = std::move(std::get<std::string>(label));
        make = [&bytes](const std::string& path) -> std::optional<preview::SaveFailure> {
            if (std::optional<files::FileError> error = files::ReplaceFileWith(path, bytes))
                return preview::SaveFailure{error->number, error->description};
            return std::nullopt;
        };
    }
    if (std::optional<preview::SaveFailure> failure = PlaceFile(target, settings_.force, make))
        return FailureText(target, *failure);
    return std::nullopt;
}

} // namespace cli
