#pragma once

#include "Settings.h"

#include "files/ReplacementFile.h"
#include "preview/Previews.h"
#include "surface/Text.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cli {

// The longest text a label is made for: far more than any scanner takes in one symbol, and
// short enough that the widest picture stays a few megabytes.
inline constexpr std::size_t kMaxTextCharacters = 1000;

// Makes the files of one worker. It owns its drawing objects, so each worker has its own; one
// object is used by one thread at a time.
class Renderer {
public:
    explicit Renderer(const Settings& settings);

    // Decodes and checks a text where it enters, once: why `utf8` can give no file (not UTF-8,
    // too long, a character the symbology has not), in the engine's words where it has them;
    // nothing when it can, and `checked` is then its value.
    std::optional<std::string> CheckText(std::string_view utf8, surface::Text& checked) const;

    // Draws a text CheckText passed and puts the file at `target` (replacing a file there only
    // with --force). On failure nothing is written and the message says why. With `batch`, the
    // file is synced by the batch's Sync instead of on its own.
    std::optional<std::string> Make(const surface::Text& checked, const std::string& target,
                                    files::DeferredSync* batch = nullptr);
    // The same for a text not checked yet.
    std::optional<std::string> Make(std::string_view utf8, const std::string& target);
    // Why the last Make failed when the folder itself refused the file (no permission, read-only,
    // full), so that every other file there would fail the same way.
    const std::optional<files::FileError>& FolderRefusal() const { return folderRefusal_; }

    // The X-dimension this program's labels are printed with, the module of the bar size rounded
    // to whole dots: the same for every text.
    label::XDimension PrintedXDimension();

private:
    // The symbol's label for a checked text, or the engine's message.
    std::variant<label::Label, std::string> SymbolLabel(const surface::Text& text);
    // What the command line asks of a libzint symbology's label.
    symbols::Look LibraryLook() const;

    const Settings& settings_;
    preview::Previews previews_; // the window's pictures; Picture2 also sizes Code 39 labels
    std::optional<files::FileError> folderRefusal_;
};

} // namespace cli
