#include "Renderer.h"

#include <cerrno>

namespace cli {

document::Barcode BarcodeOf(const Settings& s, const label::PrintOptions& p, const std::string& text,
                            const std::string* caption)
{
    document::Barcode b;
    b.symbology = NameOf(s);
    // The text is data as it stands: braces are no fields here.
    b.data = document::Literal(text);
    if (caption)
        b.caption = document::Literal(*caption);
    if (p.xdimMm)
        b.xdim = document::Mm(*p.xdimMm);
    if (p.heightMm)
        b.barHeight = document::Mm(*p.heightMm);
    b.quiet = p.quietModules;
    b.ratio = s.ratio;
    if (p.barReductionDots != 0)
        b.barReduction = document::Mm(p.barReductionDots * 25.4 / p.dpi);
    b.humanReadable = p.caption && s.look.caption != preview::CaptionPlace::None;
    b.textPosition = s.look.caption == preview::CaptionPlace::Above ? document::TextPosition::Above
                                                                     : document::TextPosition::Below;
    b.textStyle = static_cast<document::TextStyle>(static_cast<int>(s.look.style));
    b.font = p.fontFamily;
    b.fontSize = p.fontPoints;
    b.ecc = static_cast<document::Ecc>(static_cast<int>(s.errorCorrection));
    b.version = s.qrVersion;
    b.checkDigits = s.gs1CheckDigits;
    b.colour = p.foreground;
    if (!p.transparent)
        b.background = p.background;
    b.textColour = p.textColour;
    return b;
}

document::RenderOptions RenderOptionsOf(const Settings& s)
{
    document::RenderOptions options;
    options.dpi = s.print.dpi;
    options.barSize = static_cast<int>(s.look.size);
    options.escape = s.escape;
    options.transparent = s.print.transparent;
    return options;
}

std::optional<files::FileError> WriteSceneFile(const label::Scene& scene, label::Format format, const std::string& path,
                                               files::DeferredSync* batch, files::Existing existing)
{
    // Opened first: a name that may not be used is known before the label is drawn.
    files::ReplacementFile file(batch, existing);
    files::FileError failure;
    if (!file.open(path, failure))
        return failure;
    if (format == label::Format::Png && label::PngPixels(scene) > label::kMaxPngPixels)
        return files::FileError{EFBIG,
                                "The label is too large for a PNG: " + std::to_string(scene.width * scene.rasterScale) +
                                    " x " + std::to_string(scene.height * scene.rasterScale) + " pixels, at most " +
                                    std::to_string(label::kMaxPngPixels / 1000000) + " million"};
    const std::string bytes = label::FileBytes(scene, format);
    if (bytes.empty())
        return files::FileError{EINVAL, "The label cannot be written in this format"};
    file.write(bytes.data(), bytes.size());
    if (!file.commit(failure))
        return failure;
    return std::nullopt;
}

} // namespace cli
