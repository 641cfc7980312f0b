#include "preview/LabelFile.h"

#include "code39/Encodable.h"
#include "symbols/LabelOf.h"
#include "symbols/WindowLook.h"
#include "files/ReplacementFile.h"

#include <cerrno>

namespace preview {

std::optional<label::Label> Code128PreviewLabel(const code128::BarcodeRequest& request, const surface::Text& text,
                                                std::int32_t& error)
{
    return symbols::WindowCode128Label(request, text, error);
}

std::optional<label::Label> Code39PreviewLabel(const surface::Text& text, const surface::PictureSurface& picture2)
{
    if (!code39::Encodable(text))
        return std::nullopt;
    return symbols::LabelOf(code39::LayoutBarcode39(text, double(picture2.pixelHeight()), picture2.Font()));
}

std::optional<SaveFailure> WriteLabelFile(const label::Label& label, label::Format format, const std::string& path,
                                          files::DeferredSync* batch, files::Existing existing,
                                          const label::PrintOptions& print)
{
    // Opened first: a name that may not be used is known before the label is drawn.
    files::ReplacementFile file(batch, existing);
    SaveFailure failure;
    if (!file.open(path, failure))
        return failure;
    const label::Label printed = label::Printed(label, print);
    if (format == label::Format::Png && label::PngPixels(printed) > label::kMaxPngPixels)
        return SaveFailure{EFBIG, "The label is too large for a PNG: " + std::to_string(printed.width * printed.rasterScale) +
                                      " x " + std::to_string(printed.height * printed.rasterScale) + " pixels, at most " +
                                      std::to_string(label::kMaxPngPixels / 1000000) + " million"};
    const std::string bytes = label::FileBytes(printed, format);
    if (bytes.empty())
        return SaveFailure{EINVAL, "The label cannot be written in this format"};
    file.write(bytes.data(), bytes.size());
    if (!file.commit(failure))
        return failure;
    return std::nullopt;
}

} // namespace preview
