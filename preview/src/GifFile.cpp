// The GIF writer's file form, kept here with the other files the window opens so that gif/ itself
// writes only to a sink.
#include "FileSink.h"

#include "gif/GIF.h"

namespace gif {

bool GIF::SaveGIF(const surface::Image& pic, const std::string& sFileName, surface::DeviceContext* hDc,
                  bool UseTrans, surface::Color TransColor)
{
    // Refused before the file is opened: a picture that cannot be a GIF, or a save meanwhile,
    // leaves the file system untouched.
    if (!maySave(hDc != nullptr ? hDc->image() : pic)) {
        return false;
    }
    // Running out of memory on the way unwinds the file, which removes itself.
    return failSafe([&] {
        files::ReplacementFile file;
        files::FileError error;
        if (!file.open(sFileName, error)) {
            lastError_ = {error.number, error.description};
            return false;
        }
        preview::FileSink sink(file);
        if (!SaveGIF(pic, sink, hDc, UseTrans, TransColor)) {
            return false;
        }
        if (!file.commit(error)) {
            lastError_ = {error.number, error.description};
            return false;
        }
        return true;
    });
}

} // namespace gif
