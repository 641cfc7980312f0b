#include "gif/GIF.h"

#include "Capture.h"
#include "CodeStream.h"
#include "FileLayout.h"
#include "LzwCoder.h"
#include "RowCoder.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace gif {

namespace {

// The 16-bit width and height fields of the file.
constexpr int kMaxSide = 32767;

// r * 100 / h rounded to the nearest whole number, halves to the even neighbour.
std::int16_t Percent(int row, int height)
{
    const long long scaled = 100LL * row;
    long long q = scaled / height;
    const long long twiceRest = 2 * (scaled % height);
    if (twiceRest > height || (twiceRest == height && q % 2 != 0)) {
        ++q;
    }
    return std::int16_t(q);
}

// Clears the busy flag however the save ends.
struct BusyGuard {
    bool& flag;
    explicit BusyGuard(bool& f) : flag(f) { flag = true; }
    ~BusyGuard() { flag = false; }
};

} // namespace

struct GIF::State {
    detail::LzwCoder coder;
    std::uint16_t codeCounter = 0; // end codes written by this object, see LzwCoder::finish
};

GIF::GIF() = default;

GIF::~GIF() = default;

bool GIF::maySave(const surface::Image& source)
{
    lastError_ = {};
    if (busy_) {
        return false;
    }
    if (source.width() > kMaxSide || source.height() > kMaxSide) {
        lastError_ = {EOVERFLOW, "Picture too large for a GIF file (more than 32767 pixels "
                                 "wide or high)"};
        return false;
    }
    if (source.isNull()) {
        lastError_ = {EINVAL, "Picture is empty"};
        return false;
    }
    return true;
}

bool GIF::failed(int number)
{
    // The coder may be left part way through a row: the next save starts a new one.
    if (state_)
        state_->coder = detail::LzwCoder();
    lastError_.number = number;
    lastError_.description.clear();
    try {
        lastError_.description = std::strerror(number);
    } catch (const std::bad_alloc&) {
        // The number alone, then.
    }
    return false;
}

bool GIF::SaveGIF(const surface::Image& pic, surface::ByteSink& file,
                  surface::DeviceContext* hDc, bool UseTrans, surface::Color TransColor)
{
    const surface::Image& source = hDc != nullptr ? hDc->image() : pic;
    if (!maySave(source)) {
        return false;
    }
    BusyGuard guard(busy_);
    // Whatever fails on the way unwinds the threads, which are joined.
    return failSafe([&] { return save(source, file, UseTrans, TransColor); });
}

bool GIF::save(const surface::Image& source, surface::ByteSink& file, bool UseTrans, surface::Color TransColor)
{
    detail::RowCapture picture(source);
    detail::FileHeader header;
    header.transparent = UseTrans;
    header.transparentIndex = detail::TransparentIndex(picture, TransColor);
    header.width = std::uint16_t(picture.width());
    header.height = std::uint16_t(picture.height());

    if (!state_) {
        state_ = std::make_unique<State>();
    }

    detail::WriteHeader(header, picture.palette(), file);
    {
        auto stream = std::make_unique<detail::CodeStream>(file);
        detail::CodeRows(picture, state_->coder, detail::CodingWorkers(picture, CodingThreads), StartThread,
                         [&](int y, const std::uint16_t* codes, std::size_t count) {
                             stream->putCodes(codes, count);
                             const int row = y + 1;
                             if (row % 10 == 0) {
                                 if (file.failed()) {
                                     return false; // the file is lost; its owner reports why
                                 }
                                 if (Progress) {
                                     Progress(Percent(row, picture.height()));
                                 }
                                 if (ProcessEvents) {
                                     ProcessEvents();
                                 }
                             }
                             return true;
                         });
        state_->coder.finish(state_->codeCounter, *stream);
        stream->finish();
    }
    detail::WriteTrailer(file);
    return true;
}

} // namespace gif
