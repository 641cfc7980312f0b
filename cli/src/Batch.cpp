#include "Batch.h"

#include "FileNames.h"
#include "Printable.h"
#include "Progress.h"
#include "Renderer.h"
#include "Signals.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

// "part.PNG" in a batch of png files is "part": the extension goes on once.
std::string_view WithoutExtension(std::string_view name, std::string_view extension)
{
    if (name.size() <= extension.size() + 1 || name[name.size() - extension.size() - 1] != '.')
        return name;
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - extension.size() + i])) != extension[i])
            return name;
    return name.substr(0, name.size() - extension.size() - 1);
}

std::size_t NameLimit(const std::string& folder)
{
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? std::size_t(limit) : 255;
}

// Checks each line, the one time it is checked, and names its file.
class Planner {
public:
    Planner(const Settings& settings, int lastNumber)
        : checkers_(settings), names_(settings, lastNumber, settings.naming == Naming::Text, settings.csv)
    {
    }

    // Decodes and checks the line's text into `e.text`. A CSV row's file column names its file as
    // --name text would name it after the text.
    void plan(BatchEntry& e, std::string_view line, const std::optional<std::string>& file = std::nullopt)
    {
        if (!e.error)
            e.error = e.cut ? "text too long: more than " + std::to_string(kMaxLineBytes) + " bytes, at most " +
                                std::to_string(kMaxTextCharacters) + " characters"
                          : checkers_.forSymbology(e.symbology).checkText(line, e.text);
        names_.name(e, file);
    }

private:
    Renderers checkers_;
    FolderNames names_;
};

// Draws and writes a line's label with a renderer for each symbology the rows ask for, made for
// the first label that needs it, so workers a short batch leaves idle cost nothing.
class SymbolWorker : public FolderWorker {
public:
    explicit SymbolWorker(const Settings& settings) : drawers_(settings) {}

    std::optional<std::string> make(BatchEntry& e, files::DeferredSync& sync) override
    {
        Renderer& renderer = drawers_.forSymbology(e.symbology);
        e.error = renderer.make(e.text, e.file, &sync, e.caption ? &*e.caption : nullptr);
        e.warning = renderer.warning();
        if (const std::optional<files::FileError>& refusal = renderer.folderRefusal())
            return refusal->description;
        return std::nullopt;
    }

private:
    Renderers drawers_;
};

// The lines between the reader and the workers: read in order, made in any order, reported in
// order. The reader waits while a window of them is unreported, which keeps memory flat.
class Pipeline {
public:
    Pipeline(std::string_view inputName, std::FILE* out, std::size_t window, bool progress,
             std::optional<std::size_t> total)
        : inputName_(inputName), out_(out), window_(window), progress_(progress), total_(total),
          columns_(progress ? TerminalColumns(out) : 80), start_(std::chrono::steady_clock::now())
    {
    }

    // False once the batch is stopping: the entry is not taken.
    bool push(BatchEntry e)
    {
        std::unique_lock lock(mutex_);
        space_.wait(lock, [&] { return entries_.size() < window_ || stopping_; });
        if (stopping_)
            return false;
        ++read_;
        const bool toMake = e.toMake;
        entries_.push_back(std::move(e));
        reportFinished();
        // Lines already known to fail are the reporter's alone: no worker is woken for them.
        if (toMake)
            work_.notify_one();
        return true;
    }

    void endOfInput()
    {
        std::lock_guard lock(mutex_);
        inputEnded_ = true;
        work_.notify_all();
    }

    // The next entry to make, or nothing when there is none left or the batch is stopping. The
    // entry stays where it is until Finished, so the reference holds.
    BatchEntry* take()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (stopping_)
                return nullptr;
            while (claimed_ < base_ + entries_.size() && !at(claimed_).toMake)
                ++claimed_;
            if (claimed_ < base_ + entries_.size())
                return &at(claimed_++);
            if (inputEnded_)
                return nullptr;
            work_.wait(lock);
        }
    }

    void finished(BatchEntry& e, bool written)
    {
        std::lock_guard lock(mutex_);
        e.done = true;
        written_ += written;
        reportFinished();
    }

    // Stops taking lines; what is being made is still finished and reported.
    void stop()
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        space_.notify_all();
        work_.notify_all();
    }

    // A folder's refusal, said once for all its files.
    void folderRefused(const std::string& message)
    {
        {
            std::lock_guard lock(mutex_);
            if (!refusal_)
                refusal_ = message;
        }
        stop();
    }

    void drawProgress(bool last)
    {
        std::lock_guard lock(mutex_);
        if (interrupts::TakeResize())
            columns_ = TerminalColumns(out_);
        const std::string line =
            ProgressLine(finished_, total_ ? total_ : std::optional(read_), std::chrono::steady_clock::now() - start_,
                         columns_);
        print("\r\033[K%s%s", line.c_str(), last ? "\n" : "");
        std::fflush(out_);
        drawn_ = !last;
    }

    std::size_t written()
    {
        std::lock_guard lock(mutex_);
        return written_;
    }
    std::size_t failed()
    {
        std::lock_guard lock(mutex_);
        return failed_;
    }
    // The lines of the batch: all of them once known, else those read so far.
    std::size_t total()
    {
        std::lock_guard lock(mutex_);
        return total_ ? *total_ : read_;
    }
    std::optional<std::string> refusal()
    {
        std::lock_guard lock(mutex_);
        return refusal_;
    }

    __attribute__((format(printf, 2, 3))) void print(const char* format, ...)
    {
        std::va_list args;
        va_start(args, format);
        // A stream that can no longer be written (standard error closed) loses the message, not
        // the batch.
        if (std::vfprintf(out_, format, args) < 0)
            std::clearerr(out_);
        va_end(args);
    }

private:
    BatchEntry& at(std::size_t index) { return entries_[index - base_]; }

    // Under the lock: a line of the report, in place of the progress line.
    void say(const std::string& line)
    {
        if (progress_ && drawn_)
            print("\r\033[K");
        print("%s\n", line.c_str());
        drawn_ = false;
    }

    // Under the lock: reports the finished entries at the front, in line order.
    void reportFinished()
    {
        while (!entries_.empty() && (entries_.front().done || !entries_.front().toMake)) {
            const BatchEntry& e = entries_.front();
            ++finished_;
            for (const std::string& note : e.notes)
                if (said_.insert(note).second)
                    say(Printable(note));
            const std::string at = inputName_.empty() ? std::string("barcodegen")
                                                      : Printable(inputName_) + ":" + std::to_string(e.line);
            if (e.error && !refusal_) {
                ++failed_;
                say(at + ": " + Printable(*e.error));
            } else if (e.error) {
                ++failed_; // after the folder refused: its refusal, said once, stands for them
            } else if (e.warning) {
                say(at + ": warning: " + Printable(*e.warning));
            }
            entries_.pop_front();
            ++base_;
            claimed_ = std::max(claimed_, base_);
        }
        space_.notify_one();
    }

    std::string_view inputName_;
    std::FILE* out_;
    const std::size_t window_;
    const bool progress_;
    const std::optional<std::size_t> total_;
    int columns_;
    std::mutex mutex_;
    std::condition_variable space_, work_;
    std::deque<BatchEntry> entries_;
    std::set<std::string> said_; // the notes said
    std::size_t base_ = 0;    // the index of entries_.front() in the batch
    std::size_t claimed_ = 0; // the next index a worker looks at
    std::size_t read_ = 0, finished_ = 0, written_ = 0, failed_ = 0;
    bool inputEnded_ = false, stopping_ = false, drawn_ = false;
    std::optional<std::string> refusal_;
    std::chrono::steady_clock::time_point start_;
};

// Redraws the progress line a few times a second and at once on a resize, and passes Ctrl-C
// and SIGTERM on as a stop, until `finished`.
class Watcher {
public:
    Watcher(Pipeline& pipeline, bool progress) : pipeline_(pipeline), progress_(progress)
    {
        thread_ = std::thread([this] { run(); });
    }
    ~Watcher()
    {
        finished_ = true;
        interrupts::Poke();
        thread_.join();
    }

private:
    void run()
    {
        while (!finished_) {
            struct pollfd wake {interrupts::WakeDescriptor(), POLLIN, 0};
            (void)::poll(&wake, 1, 250);
            interrupts::DrainWake();
            if (interrupts::StopRequested())
                pipeline_.stop();
            if (progress_ && !finished_)
                pipeline_.drawProgress(false);
        }
    }

    Pipeline& pipeline_;
    const bool progress_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

} // namespace

std::optional<std::string> MakeFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) == 0)
            return S_ISDIR(st.st_mode) ? std::nullopt : std::optional(folder + " is not a folder");
        const int number = errno;
        if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && number == ENOENT)
            return folder + " is a symbolic link to a folder that does not exist";
        return "cannot create " + folder + ": " + std::strerror(number);
    }
    return "cannot create " + folder + ": " + std::strerror(errno);
}

FolderNames::FolderNames(const Settings& settings, int lastNumber, bool byText, bool fileColumn)
    : folder_(settings.directory.ends_with('/') ? settings.directory : settings.directory + "/"),
      nameLimit_(NameLimit(settings.directory)), extension_(ExtensionOf(settings.format)),
      width_(NumberWidth(lastNumber)), byText_(byText), fileColumn_(fileColumn),
      foldCase_((byText || fileColumn) && files::NamesIgnoreCase(settings.directory))
{
}

void FolderNames::name(BatchEntry& e, const std::optional<std::string>& file)
{
    if (e.error)
        return;
    if (!byText_ && !file) {
        e.file = NumberedName(e.line, extension_, width_);
        // Line numbers never repeat: only a name a file column gave can be the same.
        if (!earlier_.empty())
            if (const auto at = earlier_.find(e.file); at != earlier_.end()) {
                e.error = "'" + e.file + "', this line's number, is the file column of line " +
                          std::to_string(at->second.first) + "; not written";
                return;
            }
        if (fileColumn_)
            numbered_.push_back(e.line);
        e.file = folder_ + e.file;
        e.toMake = true;
        return;
    }
    const std::string name = file ? TextName(WithoutExtension(*file, extension_), extension_, nameLimit_)
                                  : TextName(e.text, extension_, nameLimit_);
    if (const int owner = numberedOwner(name)) {
        e.error = "'" + name + "' is the numbered file of line " + std::to_string(owner) + "; not written";
        return;
    }
    const std::string key = foldCase_ ? QString::fromStdString(name).toCaseFolded().toStdString() : name;
    const auto [at, added] = earlier_.try_emplace(key, e.line, name);
    if (added) {
        e.file = folder_ + name;
        e.toMake = true;
    } else if (at->second.second == name) {
        e.error = "'" + name + "' is also the file of line " + std::to_string(at->second.first) + "; not written";
    } else {
        e.error = "'" + name + "' is the same name as '" + at->second.second + "', the file of line " +
                  std::to_string(at->second.first) + ", on this volume, which ignores case; not written";
    }
}

int FolderNames::numberedOwner(const std::string& name) const
{
    // Digits and the extension only, so case does not matter.
    const std::size_t digits = name.size() - std::strlen(extension_) - 1;
    if (numbered_.empty() || name.size() <= std::strlen(extension_) + 1 || int(digits) != width_ ||
        !std::all_of(name.begin(), name.begin() + long(digits), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int number = std::atoi(name.substr(0, digits).c_str());
    return std::binary_search(numbered_.begin(), numbered_.end(), number) ? number : 0;
}

int RunInFolder(const Settings& settings, const FolderWork& work, std::FILE* errors, bool showProgress)
{
    const std::string_view inputName = work.inputName;
    if (std::optional<std::string> problem = MakeFolder(settings.directory)) {
        std::fprintf(errors, "barcodegen: %s\n", Printable(*problem).c_str());
        return 1;
    }
    // What a killed run left behind is no one's any more.
    for (const std::string& name : files::RemoveAbandonedFiles(settings.directory))
        std::fprintf(errors, "barcodegen: removed %s/%s, left by an interrupted run\n",
                     Printable(settings.directory).c_str(), Printable(name).c_str());
    // Label files skip their own syncs; the batch syncs them all once at the end, before its
    // status can say they were written. The folder is taken in before the first file.
    files::DeferredSync durable;
    // With other workers drawing meanwhile, a file's write-back is best started by the worker
    // that wrote it; alone, the worker would only wait for it.
    durable.setEarlyWriteBack(settings.jobs > 1);
    files::FileError unopened;
    if (!durable.add(settings.directory, unopened)) {
        std::fprintf(errors, "barcodegen: cannot open %s: %s\n", Printable(settings.directory).c_str(),
                     unopened.description.c_str());
        return 1;
    }

    // No more workers than lines, where their number is known.
    const std::size_t lines = std::max<std::size_t>(work.total.value_or(SIZE_MAX), 1);
    const std::size_t jobs = std::min(std::size_t(std::max(settings.jobs, 1)), lines);
    Pipeline pipeline(inputName, errors, std::max<std::size_t>(1024, 256 * jobs), showProgress, work.total);
    auto worker = [&] {
        const std::unique_ptr<FolderWorker> maker = work.worker();
        while (BatchEntry* e = pipeline.take()) {
            // A failure no one foresaw (memory, say) is this line's, said as any other.
            std::optional<std::string> refusal;
            try {
                refusal = maker->make(*e, durable);
            } catch (const std::exception& failure) {
                e->error = std::string("cannot make the label: ") + failure.what();
            }
            if (refusal)
                pipeline.folderRefused(*refusal);
            pipeline.finished(*e, !e->error);
        }
    };
    {
        Watcher watcher(pipeline, showProgress);
        std::vector<std::thread> pool;
        for (std::size_t i = 0; i < jobs; ++i)
            pool.emplace_back(worker);
        while (!interrupts::StopRequested()) {
            std::optional<BatchEntry> e = work.next();
            if (!e || !pipeline.push(std::move(*e)))
                break;
        }
        pipeline.endOfInput();
        for (std::thread& t : pool)
            t.join();
    }
    const int stopSignal = interrupts::StopRequested();
    if (showProgress)
        pipeline.drawProgress(true);

    int status = pipeline.failed() == 0 ? 0 : 1;
    if (const int number = work.readError(); number != 0 && !stopSignal) {
        pipeline.print("barcodegen: cannot read %s: %s\n", Printable(inputName).c_str(), std::strerror(number));
        status = 1;
    }
    // Whatever stopped the batch, what it wrote is synced before it says so.
    if (std::optional<files::FileError> failure = durable.sync()) {
        pipeline.print("barcodegen: cannot sync %s: %s\n", Printable(settings.directory).c_str(),
                       failure->description.c_str());
        return 1;
    }
    if (const std::optional<std::string> refusal = pipeline.refusal()) {
        pipeline.print("barcodegen: cannot write into %s: %s; stopped after %zu of %zu labels\n",
                       Printable(settings.directory).c_str(), refusal->c_str(), pipeline.written(), pipeline.total());
        return 1;
    }
    if (stopSignal) {
        pipeline.print("interrupted: %zu of %zu labels written\n", pipeline.written(), pipeline.total());
        return 128 + stopSignal;
    }
    if (pipeline.failed() > 0 || (showProgress && !settings.quiet))
        pipeline.print("%zu written, %zu failed\n", pipeline.written(), pipeline.failed());
    return status;
}

int RunBatch(const Settings& settings, std::string_view inputName, BatchInput input, std::FILE* errors,
             bool showProgress)
{
    // Made once the folder is there: its volume says how names compare and how long they may be.
    std::optional<Planner> planner;
    bool copiesSaid = false;
    FolderWork work;
    work.inputName = inputName;
    work.total = input.total;
    work.next = [&]() -> std::optional<BatchEntry> {
        if (!planner)
            planner.emplace(settings, input.lastNumber);
        BatchEntry e;
        if (input.rows) {
            std::optional<LabelRow> row = input.rows->next();
            if (!row)
                return std::nullopt;
            e.line = row->row;
            e.error = std::move(row->error);
            // A folder gets one file a row; copies are a sheet's cells or a printer's. The same
            // spreadsheet serves both, so the column is said once to go unused, not refused.
            if (row->copies != 1 && !copiesSaid) {
                copiesSaid = true;
                e.notes.push_back("barcodegen: warning: " + std::string(inputName) + ":" + std::to_string(row->row) +
                                  ": the copies column is not used: copies fill cells of a sheet (--sheet) or are "
                                  "printed (-f zpl), and a folder gets one file a row");
            }
            e.caption = std::move(row->caption);
            e.symbology = row->symbology;
            planner->plan(e, row->data, row->file);
            return e;
        }
        std::optional<BatchLine> line = input.lines->next();
        if (!line)
            return std::nullopt;
        e.line = line->number;
        e.cut = line->cut;
        planner->plan(e, line->text);
        return e;
    };
    work.readError = [&] { return input.rows ? input.rows->error() : input.lines->error(); };
    work.worker = [&settings] { return std::make_unique<SymbolWorker>(settings); };
    return RunInFolder(settings, work, errors, showProgress);
}

int RunBatch(const Settings& settings, std::string_view inputName, std::string_view input, std::FILE* errors,
             bool showProgress)
{
    const std::vector<BatchLine> all = SplitBatchLines(input);
    BatchLineReader lines(ReadingFrom(input));
    return RunBatch(settings, inputName, BatchInput{&lines, all.size(), all.empty() ? 0 : all.back().number},
                    errors, showProgress);
}

} // namespace cli
