#include "Batch.h"

#include "BatchLines.h"
#include "BatchRows.h"
#include "FileNames.h"
#include "Progress.h"
#include "Renderer.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

struct Entry {
    int line = 0;
    std::string text;
    std::optional<std::string> caption;
    std::optional<Symbology> symbology;
    std::string file;                 // the name in the folder, once the line passed its checks
    std::optional<std::string> error; // known before drawing, or the drawing's outcome
    bool toMake = false;
};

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

// Reports finished entries in line order, and keeps the progress line below the messages.
class Reporter {
public:
    Reporter(std::string_view inputName, std::vector<Entry>& entries, std::FILE* out, bool progress)
        : inputName_(inputName), entries_(entries), out_(out), progress_(progress), done_(entries.size(), false),
          start_(std::chrono::steady_clock::now())
    {
    }

    void Finished(std::size_t index)
    {
        std::lock_guard lock(mutex_);
        done_[index] = true;
        ++finished_;
        while (next_ < entries_.size() && done_[next_]) {
            const Entry& e = entries_[next_++];
            if (e.error) {
                ++failed_;
                if (progress_ && drawn_)
                    std::fputs("\r\033[K", out_);
                std::fprintf(out_, "%.*s:%d: %s\n", int(inputName_.size()), inputName_.data(), e.line,
                             e.error->c_str());
                drawn_ = false;
            }
        }
    }

    void DrawProgress(bool last)
    {
        std::lock_guard lock(mutex_);
        const std::string line = ProgressLine(finished_, entries_.size(), std::chrono::steady_clock::now() - start_);
        std::fprintf(out_, "\r\033[K%s%s", line.c_str(), last ? "\n" : "");
        std::fflush(out_);
        drawn_ = !last;
    }

    std::size_t Failed()
    {
        std::lock_guard lock(mutex_);
        return failed_;
    }

private:
    std::string_view inputName_;
    std::vector<Entry>& entries_;
    std::FILE* out_;
    bool progress_;
    std::mutex mutex_;
    std::vector<bool> done_;
    std::size_t next_ = 0;
    std::size_t finished_ = 0;
    std::size_t failed_ = 0;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_;
};

// The entries of the input with their file names; lines that fail their checks or give a name
// an earlier line has are marked with their error here, so the workers only draw and write.
std::vector<Entry> PlanEntries(const Settings& settings, std::vector<LabelRow> rows)
{
    Renderers checkers(settings);
    const std::string folder = settings.directory.ends_with('/') ? settings.directory : settings.directory + "/";
    const std::size_t nameLimit = NameLimit(settings.directory);
    const char* extension = ExtensionOf(settings.format);

    std::vector<Entry> entries;
    std::map<std::string, int> lineOfName;
    for (LabelRow& row : rows) {
        Entry e;
        e.line = row.row;
        e.text = std::move(row.data);
        e.caption = std::move(row.caption);
        e.symbology = row.symbology;
        e.error = row.error ? row.error : checkers.For(e.symbology).CheckText(e.text);
        if (!e.error) {
            // A file column names the file as --name text would the text, its extension once.
            const std::string name = row.file ? TextName(WithoutExtension(*row.file, extension), extension, nameLimit)
                                     : settings.naming == Naming::Number ? NumberedName(e.line, extension)
                                                                         : TextName(e.text, extension, nameLimit);
            const auto [at, added] = lineOfName.emplace(name, e.line);
            if (added) {
                e.file = folder + name;
                e.toMake = true;
            } else {
                e.error = "'" + name + "' is also the file of line " + std::to_string(at->second) + "; not written";
            }
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

std::optional<std::string> MakeFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return std::nullopt;
        return folder + " is not a folder";
    }
    return "cannot create " + folder + ": " + std::strerror(errno);
}

} // namespace

int RunBatch(const Settings& settings, std::string_view inputName, std::string_view input, std::FILE* errors,
             bool showProgress)
{
    if (std::optional<std::string> problem = MakeFolder(settings.directory)) {
        std::fprintf(errors, "barcodegen: %s\n", problem->c_str());
        return 1;
    }
    // Label files skip their own syncs; the batch syncs them all once at the end, before its
    // status can say they were written. The folder is taken in before the first file.
    files::DeferredSync durable;
    // With other workers drawing meanwhile, a file's write-back is best started by the worker
    // that wrote it; alone, the worker would only wait for it.
    durable.SetEarlyWriteBack(settings.jobs > 1);
    files::FileError unopened;
    if (!durable.Add(settings.directory, unopened)) {
        std::fprintf(errors, "barcodegen: cannot open %s: %s\n", settings.directory.c_str(),
                     unopened.description.c_str());
        return 1;
    }
    std::string problem;
    std::optional<std::vector<LabelRow>> rows = BatchRows(settings, input, problem);
    if (!rows) {
        std::fprintf(errors, "%.*s:%s\n", int(inputName.size()), inputName.data(), problem.c_str());
        return 1;
    }
    std::vector<Entry> entries = PlanEntries(settings, std::move(*rows));
    Reporter reporter(inputName, entries, errors, showProgress);

    std::vector<std::size_t> work;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].toMake)
            work.push_back(i);
        else
            reporter.Finished(i);
    }

    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        Renderers renderers(settings);
        for (std::size_t k; (k = next.fetch_add(1)) < work.size();) {
            Entry& e = entries[work[k]];
            e.error = renderers.For(e.symbology).Make(e.text, e.file, &durable, e.caption ? &*e.caption : nullptr);
            reporter.Finished(work[k]);
        }
    };

    std::mutex waitMutex;
    std::condition_variable finished;
    bool allDone = false;
    std::thread progress;
    if (showProgress)
        progress = std::thread([&] {
            std::unique_lock lock(waitMutex);
            while (!finished.wait_for(lock, std::chrono::milliseconds(250), [&] { return allDone; }))
                reporter.DrawProgress(false);
        });

    const std::size_t workers = std::min<std::size_t>(std::size_t(settings.jobs), std::max<std::size_t>(work.size(), 1));
    std::vector<std::thread> pool;
    for (std::size_t i = 1; i < workers; ++i)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();

    if (showProgress) {
        {
            std::lock_guard lock(waitMutex);
            allDone = true;
        }
        finished.notify_one();
        progress.join();
        reporter.DrawProgress(true);
    }
    if (std::optional<files::FileError> failure = durable.Sync()) {
        std::fprintf(errors, "barcodegen: cannot sync %s: %s\n", settings.directory.c_str(),
                     failure->description.c_str());
        return 1;
    }
    return reporter.Failed() == 0 ? 0 : 1;
}

} // namespace cli
