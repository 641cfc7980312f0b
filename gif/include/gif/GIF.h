#pragma once

#include "surface/ByteSink.h"
#include "surface/Color.h"
#include "surface/DeviceContext.h"
#include "surface/Image.h"

#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <thread>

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
    // this object (lastError().number is 0 then) or the picture cannot be a GIF (lastError()
    // says why), and false part way when memory runs out (ENOMEM). A failing sink stops the
    // coding early; its owner reports why.
    bool SaveGIF(const surface::Image& pic, surface::ByteSink& out,
                 surface::DeviceContext* hDc, bool UseTrans, surface::Color TransColor);

    // The same into the file `sFileName`, replacing an existing file only once the new one is
    // complete. Returns true when the file was written; false as above or when the file failed
    // (lastError() says why; the old file, if any, is untouched and no partial file is left).
    // The file is opened by the unit that opens the window's files, so this form is defined
    // there (bcg::preview), and gif/ itself writes only to a sink.
    bool SaveGIF(const surface::Image& pic, const std::string& sFileName,
                 surface::DeviceContext* hDc, bool UseTrans, surface::Color TransColor);

    const SaveError& lastError() const { return lastError_; }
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
    // Whether `source` may be saved now; when not, lastError() says why.
    bool maySave(const surface::Image& source);
    // Runs `save`, which unwinds whatever it made, and turns running out of memory, or a
    // system refusal, into false with lastError() set.
    template <typename Save>
    bool failSafe(Save&& save)
    {
        try {
            return save();
        } catch (const std::bad_alloc&) {
            return failed(ENOMEM);
        } catch (const std::system_error& e) {
            const auto& category = e.code().category();
            return failed(category == std::generic_category() || category == std::system_category()
                              ? e.code().value()
                              : EIO);
        }
    }
    bool failed(int number);
    bool save(const surface::Image& source, surface::ByteSink& file, bool UseTrans, surface::Color TransColor);

    struct State;
    std::unique_ptr<State> state_; // coder members that live as long as the object
    SaveError lastError_;
    bool busy_ = false;
};

} // namespace gif
