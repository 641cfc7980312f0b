#pragma once

#include "code128/Special128.h"
#include "export/Label.h"
#include "export/Print.h"
#include "files/ReplacementFile.h"
#include "preview/SavePicture.h"
#include "surface/PictureSurface.h"
#include "symbols/WindowLook.h"

#include <optional>
#include <string>

namespace preview {

// The label of a preview: the Code 128 request the window last drew (`text` its Text as checked
// where it entered), or the Code 39 text on the surface it is drawn on. A request the engine
// rejects has no label; `error` gets its number.
std::optional<label::Label> Code128PreviewLabel(const code128::BarcodeRequest& request, const surface::Text& text,
                                                std::int32_t& error);
// A printed label never says one thing and scans as another: a Code 39 text with a character
// the bars cannot carry (the preview skips it in the bars but prints it) has no label.
std::optional<label::Label> Code39PreviewLabel(const surface::Text& text, const surface::PictureSurface& picture2);
inline constexpr const char* kCode39NoLabel = symbols::kCode39NoLabel;

// Writes the label, printed as `print` asks, in `format` to `path` (in the file system's
// encoding) through the one file-replacement unit: the old file survives any failure, and with
// Existing::Keep is never replaced. With `batch`, the file is synced by the batch's sync() instead
// of on its own.
std::optional<SaveFailure> WriteLabelFile(const label::Label& label, label::Format format, const std::string& path,
                                          files::DeferredSync* batch = nullptr,
                                          files::Existing existing = files::Existing::Replace,
                                          const label::PrintOptions& print = {});

} // namespace preview
