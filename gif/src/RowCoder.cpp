#include "RowCoder.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace gif::detail {

namespace {

constexpr long long kThreadedPixels = 1LL << 20;
constexpr int kSampleRows = 64;
constexpr long long kGroupedPixels = 1LL << 16;
constexpr int kMaxWorkers = 4;
// A band is at most this many pixels: enough work that handing it over, which may wake a
// thread, costs little even where its rows are all alike and take no coding; few enough rows to
// keep the codes held small. Its rows are as many as that allows up to kBandRows, and then more
// where rows are so narrow that kBandRows of them would be less than kMinBandPixels.
constexpr int kBandPixels = 1 << 18;
constexpr int kBandRows = 64;
constexpr int kMinBandPixels = 1 << 16;

int BandRows(int width)
{
    width = std::max(1, width);
    return std::max(1, std::min(std::max(kBandRows, kMinBandPixels / width), kBandPixels / width));
}

int Bands(const RowCapture& picture)
{
    const int rows = BandRows(picture.width());
    return (picture.height() + rows - 1) / rows;
}

int UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// One row's codes within its band's buffer.
struct RowSpan {
    std::size_t begin = 0;
    std::size_t count = 0;
    bool carried = false; // the same as the row above, in the band before, so its codes too
};

// The rows [first, first + rows.size()) of one band, coded.
struct Band {
    std::vector<std::uint16_t> codes;
    std::vector<RowSpan> rows;
    int ready = -1;   // the band number held here once it is coded
    int freeFor = -1; // the band number that may be coded here next
};

// A thread's coders: rows of few values that take coding are coded up to LzwCoder::kGroupRows
// at a time, one by each, once a row has shown that they are of few values. Rows of many values
// gain nothing from a group, and tables of theirs side by side would no longer share the caches.
// Another coder takes some microseconds to set up, more than a small picture's groups gain.
struct RowCoders {
    RowCoders(LzwCoder& coder, const RowCapture& picture)
        : groups(static_cast<long long>(picture.width()) * picture.height() >= kGroupedPixels)
    {
        coders[0] = &coder;
    }
    LzwCoder& first() { return *coders[0]; }
    // The coder of row `i` of a group, made the first time it is needed.
    LzwCoder& at(int i)
    {
        if (coders[i] == nullptr)
            coders[i] = &more[i - 1].emplace();
        return *coders[i];
    }
    LzwCoder* coders[LzwCoder::kGroupRows] = {};
    std::optional<LzwCoder> more[LzwCoder::kGroupRows - 1];
    const bool groups;
    std::vector<std::uint8_t> scratch[LzwCoder::kGroupRows]; // of each row, see RowCapture::row
};

// Codes rows [from, to) and hands each to `coded(y, codes)`, or to `same(y)` when it holds the
// pixels of the row above (never row 0); false from either stops.
template <typename Coded, typename Same>
void EachRow(const RowCapture& picture, RowCoders& c, int from, int to, Coded coded, Same same)
{
    // Bars run down the whole picture: a row like the one above has the same codes.
    bool sameAsAbove = from > 0 && picture.sameAsAbove(from);
    for (int y = from; y < to; ++y) {
        const bool nextSame = y + 1 < to && picture.sameAsAbove(y + 1);
        if (sameAsAbove) {
            if (!same(y))
                return;
        } else if (c.groups && y + 1 < to && !nextSame && c.first().lastRowFew()) {
            // The rows ahead that take coding too, up to a group.
            int count = 2;
            while (count < LzwCoder::kGroupRows && y + count < to && !picture.sameAsAbove(y + count))
                ++count;
            const std::uint8_t* rows[LzwCoder::kGroupRows];
            for (int i = 0; i < count; ++i) {
                rows[i] = picture.row(y + i, c.scratch[i]);
                c.at(i);
            }
            LzwCoder::codeRowGroup(c.coders, rows, count, picture.width());
            for (int i = 0; i < count; ++i) {
                if (!coded(y + i, c.at(i).codes()))
                    return;
            }
            y += count - 1;
            sameAsAbove = y + 1 < to && picture.sameAsAbove(y + 1);
            continue;
        } else if (!coded(y, c.first().codeRow(picture.row(y, c.scratch[0]), picture.width()))) {
            return;
        }
        sameAsAbove = nextSame;
    }
}

void CodeBand(const RowCapture& picture, RowCoders& coders, int first, int last, Band& band)
{
    band.codes.clear();
    band.rows.clear();
    EachRow(
        picture, coders, first, last,
        [&](int, const std::vector<std::uint16_t>& codes) {
            band.rows.push_back({band.codes.size(), codes.size()});
            band.codes.insert(band.codes.end(), codes.begin(), codes.end());
            return true;
        },
        [&](int y) {
            band.rows.push_back(y > first ? band.rows.back() : RowSpan{0, 0, true});
            return true;
        });
}

void CodeRowsHere(const RowCapture& picture, LzwCoder& coder, const RowSink& take)
{
    RowCoders coders(coder, picture);
    const std::vector<std::uint16_t>* last = nullptr;
    EachRow(
        picture, coders, 0, picture.height(),
        [&](int y, const std::vector<std::uint16_t>& codes) {
            last = &codes;
            return take(y, codes.data(), codes.size());
        },
        [&](int y) { return take(y, last->data(), last->size()); });
}

// Bands are taken by the workers in order and handed over in order through a ring of slots, two
// more than the workers so that each can code one while the band taken next waits and the one
// before is being written: band b is coded into slot b % slots once band b - slots is written.
class BandRing {
public:
    BandRing(const RowCapture& picture, int workers)
        : picture_(picture), bandRows_(BandRows(picture.width())), bands_(Bands(picture)),
          slots_(std::size_t(workers + 2))
    {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            slots_[i].freeFor = int(i);
        threads_.reserve(std::size_t(workers));
    }

    // Starts up to `workers` threads, fewer when the system refuses one; how many started.
    int start(int workers, const ThreadStart& start)
    {
        for (int i = 0; i < workers; ++i) {
            try {
                const auto job = [this] { work(); };
                threads_.push_back(start ? start(job) : std::thread(job)); // room reserved
            } catch (const std::system_error&) {
                break;
            } catch (const std::bad_alloc&) {
                break;
            }
        }
        return int(threads_.size());
    }

    // Stops the workers however the coding ends, and waits for them.
    ~BandRing()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    BandRing(const BandRing&) = delete;
    BandRing& operator=(const BandRing&) = delete;

    void take(const RowSink& take)
    {
        std::vector<std::uint16_t> carry; // the codes of the last row taken
        for (int b = 0; b < bands_; ++b) {
            Band& band = slots_[std::size_t(b) % slots_.size()];
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return band.ready == b || failure_; });
                if (failure_)
                    std::rethrow_exception(failure_);
            }
            const int first = b * bandRows_;
            for (std::size_t i = 0; i < band.rows.size(); ++i) {
                const RowSpan& row = band.rows[i];
                const bool ok = row.carried ? take(first + int(i), carry.data(), carry.size())
                                            : take(first + int(i), band.codes.data() + row.begin, row.count);
                if (!ok)
                    return;
            }
            // The slot is coded over next; a band that starts with the same row needs its codes.
            if (const RowSpan& last = band.rows.back(); !last.carried) {
                const std::uint16_t* codes = band.codes.data() + last.begin;
                carry.assign(codes, codes + last.count);
            }
            {
                std::lock_guard lock(mutex_);
                band.ready = -1;
                band.freeFor = b + int(slots_.size());
            }
            changed_.notify_all();
        }
    }

private:
    void work()
    {
        try {
            LzwCoder coder;
            RowCoders coders(coder, picture_);
            for (;;) {
                const int b = next_.fetch_add(1);
                if (b >= bands_)
                    return;
                Band& band = slots_[std::size_t(b) % slots_.size()];
                {
                    std::unique_lock lock(mutex_);
                    changed_.wait(lock, [&] { return band.freeFor == b || stop_; });
                    if (stop_)
                        return;
                }
                const int first = b * bandRows_;
                CodeBand(picture_, coders, first, std::min(picture_.height(), first + bandRows_), band);
                {
                    std::lock_guard lock(mutex_);
                    band.ready = b;
                }
                changed_.notify_all();
            }
        } catch (...) {
            {
                std::lock_guard lock(mutex_);
                if (!failure_)
                    failure_ = std::current_exception();
            }
            changed_.notify_all();
        }
    }

    const RowCapture& picture_;
    const int bandRows_;
    const int bands_;
    std::vector<Band> slots_;
    std::atomic<int> next_{0}; // the next band a worker takes
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> threads_;
};

} // namespace

void CodeRows(const RowCapture& picture, LzwCoder& coder, int workers, const ThreadStart& start,
              const RowSink& take)
{
    if (workers > 1 && picture.height() > 1) {
        BandRing ring(picture, workers);
        if (ring.start(workers, start) > 0) {
            ring.take(take);
            return;
        }
    }
    CodeRowsHere(picture, coder, take);
}

int CodingWorkers(const RowCapture& picture, int asked)
{
    if (asked > 0)
        return std::min({asked, Bands(picture), UsableProcessors()});
    const int height = picture.height();
    if (static_cast<long long>(picture.width()) * height < kThreadedPixels)
        return 1;
    // Rows like the one above cost a comparison, so only the others count; a few rows spread
    // over the picture tell how many those are.
    const int samples = std::min(height - 1, kSampleRows);
    int differ = 0;
    for (int i = 0; i < samples; ++i)
        differ += int(!picture.sameAsAbove(1 + int(static_cast<long long>(i) * (height - 1) / samples)));
    const long long coded = samples == 0 ? 0 : static_cast<long long>(picture.width()) * height * differ / samples;
    if (coded < kThreadedPixels)
        return 1;
    return std::min({kMaxWorkers, Bands(picture), UsableProcessors()});
}

} // namespace gif::detail
