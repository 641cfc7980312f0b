#pragma once

#include "files/ReplacementFile.h"
#include "surface/Color.h"
#include "surface/DeviceContext.h"
#include "surface/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace gif {

// Why a save failed: a number (errno for file-system failures) and its description.
using SaveError = files::FileError;

// Writes a picture as a GIF file: GIF87a, or GIF89a with one transparent colour.
class GIF {
public:
    GIF();
    ~GIF();
    GIF(const GIF&) = delete;
    GIF& operator=(const GIF&) = delete;

    // Captures `pic` into an 8-bit palette image and writes it to `sFileName`, replacing an
    // existing file only once the new one is complete. `hDc` is a context in which `pic` is
    // selected, or nullptr. Returns true when the file was written; false when a save is already
    // running on this object (LastError().number is 0 then) or when it failed, for want of
    // memory too (LastError() says why; the old file, if any, is untouched and no partial file
    // is left).
    bool SaveGIF(const surface::Image& pic, const std::string& sFileName,
                 surface::DeviceContext* hDc, bool UseTrans, surface::Color TransColor);

    const SaveError& LastError() const { return lastError_; }
    bool Busy() const { return busy_; }

    // Raised every 10 rows with the percentage of rows coded.
    std::function<void(std::int16_t percents)> Progress;
    // Called every 10 rows to let the user interface process its pending events.
    std::function<void()> ProcessEvents;
    // Threads that code the rows, in bands, while this one writes them; the file is the same
    // for any number. A number is taken up to the picture's bands and the processors this
    // process may run on. 0 chooses by the picture: one thread unless the rows that differ from
    // the row above come to about a million pixels, else up to 4 of those processors. Set 1
    // where saves already run side by side.
    int CodingThreads = 0;
    // Starts each coding thread; empty for std::thread. It throws std::system_error, as
    // std::thread does, when no thread can be had: the save then codes with the threads that
    // did start, or on the calling thread alone.
    std::function<std::thread(std::function<void()> work)> StartThread;

private:
    bool Save(const surface::Image& pic, const std::string& sFileName, surface::DeviceContext* hDc,
              bool UseTrans, surface::Color TransColor);

    struct State;
    std::unique_ptr<State> state_; // coder members that live as long as the object
    SaveError lastError_;
    bool busy_ = false;
};

} // namespace gif
