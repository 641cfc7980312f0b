#pragma once

#include "surface/ByteSink.h"
#include "surface/Color.h"
#include "surface/DeviceContext.h"
#include "surface/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace gif {

// Why a save failed: a number (errno for file-system failures) and its description.
struct SaveError {
    int number = 0;
    std::string description;
};

// Writes a picture as a GIF file: GIF87a, or GIF89a with one transparent colour.
class GIF {
public:
    GIF();
    ~GIF();
    GIF(const GIF&) = delete;
    GIF& operator=(const GIF&) = delete;

    // Captures `pic` into an 8-bit palette image and writes the GIF file's bytes to `out`, a
    // file the caller opened and commits or drops afterwards. `hDc` is a context in which `pic`
    // is selected, or nullptr. Returns false, writing nothing, when a save is already running on
    // this object (LastError().number is 0 then) or the picture cannot be a GIF (LastError()
    // says why). A failing sink stops the coding early; its owner reports why.
    bool SaveGIF(const surface::Image& pic, surface::ByteSink& out,
                 surface::DeviceContext* hDc, bool UseTrans, surface::Color TransColor);

    // The same into the file `sFileName`, replacing an existing file only once the new one is
    // complete. Returns true when the file was written; false as above or when the file failed
    // (LastError() says why; the old file, if any, is untouched and no partial file is left).
    // The file is opened by the unit that opens the window's files, so this form is defined
    // there (bcg::preview), and gif/ itself writes only to a sink.
    bool SaveGIF(const surface::Image& pic, const std::string& sFileName,
                 surface::DeviceContext* hDc, bool UseTrans, surface::Color TransColor);

    const SaveError& LastError() const { return lastError_; }
    bool Busy() const { return busy_; }

    // Raised every 10 rows with the percentage of rows coded.
    std::function<void(std::int16_t percents)> Progress;
    // Called every 10 rows to let the user interface process its pending events.
    std::function<void()> ProcessEvents;
    // Threads that code the rows, in bands, while this one writes them; the file is the same
    // for any number. 0 chooses by the picture: one thread below about a million pixels, else
    // up to 4 of the processors this process may run on. Set 1 where saves already run side by
    // side.
    int CodingThreads = 0;

private:
    // Whether `source` may be saved now; when not, LastError() says why.
    bool MaySave(const surface::Image& source);

    struct State;
    std::unique_ptr<State> state_; // coder members that live as long as the object
    SaveError lastError_;
    bool busy_ = false;
};

} // namespace gif
