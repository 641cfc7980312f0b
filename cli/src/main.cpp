#include "Batch.h"
#include "CommandLine.h"
#include "Printable.h"
#include "Renderer.h"
#include "SheetRun.h"
#include "Signals.h"
#include "TemplateRun.h"
#include "TemporaryFile.h"

#include "export/Stock.h"
#include "files/ReplacementFile.h"
#include "printing/Printing.h"
#include "symbols/SymbolSizes.h"
#include "symbols/Symbologies.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHashSeed>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A batch's input, read as a stream. A file is counted in a first pass (for the progress line's
// total and the width of the numbers) and read again; standard input that is not a file is read
// as it comes with --name text, so a slow producer gets its first labels early, and otherwise
// spooled to an unnamed temporary file and counted there, since numbered names need the last
// line number before the first name.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile()
    {
        if (owned_ && fd_ >= 0)
            ::close(fd_);
    }

    // With `csv`, the input's rows as CSV after its header (a header at fault is headerProblem()'s)
    // instead of its lines.
    std::optional<std::string> open(const std::string& name, bool needLastNumber, bool csv = false,
                                    const cli::ColumnNames& columns = {})
    {
        csv_ = csv;
        columns_ = columns;
        name_ = name == "-" ? "standard input" : name;
        label_ = name == "-" ? "<stdin>" : name;
        if (name == "-") {
            fd_ = STDIN_FILENO;
        } else {
            fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
            owned_ = true;
            if (fd_ < 0)
                return failure(errno);
        }
        struct stat st {};
        const bool seekable = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && ::lseek(fd_, 0, SEEK_CUR) >= 0;
        if (!seekable && !needLastNumber)
            return readers(cli::InputReading(fd_, false));
        if (!seekable)
            if (std::optional<std::string> failure = spool())
                return failure;
        const off_t start = ::lseek(fd_, 0, SEEK_CUR);
        std::size_t total = 0;
        int error = 0;
        if (csv_) {
            cli::CsvLabelReader counter(cli::InputReading(fd_, true), columns_);
            if (!counter.readHeader())
                while (std::optional<cli::LabelRow> row = counter.next()) {
                    ++total;
                    lastNumber_ = row->row;
                }
            error = counter.error();
        } else {
            cli::BatchLineReader counter(cli::InputReading(fd_, true));
            while (std::optional<cli::BatchLine> line = counter.next()) {
                ++total;
                lastNumber_ = line->number;
            }
            error = counter.error();
        }
        if (error != 0)
            return failure(error);
        total_ = total;
        if (::lseek(fd_, start, SEEK_SET) < 0)
            return failure(errno);
        return readers(cli::InputReading(fd_, true));
    }

    // What is wrong with a CSV input's header, as "NAME:ROW: message"; it then has no rows.
    const std::optional<std::string>& headerProblem() const { return headerProblem_; }

    cli::BatchInput input() { return {lines_.get(), total_, lastNumber_, rows_.get()}; }

private:
    std::optional<std::string> readers(const cli::BatchLineReader::Read& read)
    {
        if (!csv_) {
            lines_ = std::make_unique<cli::BatchLineReader>(read);
            return std::nullopt;
        }
        rows_ = std::make_unique<cli::CsvLabelReader>(read, columns_);
        if (std::optional<std::string> problem = rows_->readHeader())
            headerProblem_ = label_ + ":" + *problem;
        return std::nullopt;
    }

    std::string failure(int number) const { return "cannot read " + name_ + ": " + std::strerror(number); }

    std::optional<std::string> spool()
    {
        int spool = cli::UnnamedTemporaryFile();
        if (spool < 0)
            return "cannot spool " + name_ + ": " + std::strerror(errno);
        const cli::BatchLineReader::Read read = cli::InputReading(fd_, false);
        std::vector<char> buffer(1 << 16);
        for (;;) {
            const long n = read(buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                const int number = errno;
                ::close(spool);
                return failure(number);
            }
            if (n == 0)
                break;
            for (long done = 0; done < n;) {
                const ssize_t w = ::write(spool, buffer.data() + done, std::size_t(n - done));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0) {
                    const int number = w < 0 ? errno : EIO;
                    ::close(spool);
                    return "cannot spool " + name_ + ": " + std::strerror(number);
                }
                done += w;
            }
        }
        if (owned_)
            ::close(fd_);
        fd_ = spool;
        owned_ = true;
        return ::lseek(fd_, 0, SEEK_SET) < 0 ? std::optional(failure(errno)) : std::nullopt;
    }

    std::string name_;
    int fd_ = -1;
    bool owned_ = false;
    std::unique_ptr<cli::BatchLineReader> lines_;
    std::unique_ptr<cli::CsvLabelReader> rows_;
    bool csv_ = false;
    cli::ColumnNames columns_;
    std::string label_; // the input as messages name it
    std::optional<std::string> headerProblem_;
    std::optional<std::size_t> total_;
    int lastNumber_ = 0;
};

// Says the X-dimension with -v and warns of print options a reader may not cope with; with
// --strict a warning, like a bar reduction that leaves no bar, ends the run before any file.
bool CheckPrint(const cli::Settings& settings)
{
    if (settings.layout != cli::Layout::Label)
        return true;
    cli::Renderer renderer(settings);
    const label::XDimension x = renderer.printedXDimension();
    // A sheet's label may be drawn with a narrower module to fit; the sheet says what it drew.
    const bool fitted = settings.sheet && (settings.fit || !settings.print.xdimMm);
    if (settings.verbose && !fitted)
        std::fprintf(stderr, "barcodegen: %s\n", renderer.xDimensionLine(x, false).c_str());
    if (settings.print.barReductionDots >= x.dots) {
        if (settings.format == cli::Format::Png)
            std::fprintf(stderr, "barcodegen: --bwr leaves no bar: the module is %d %s at %d dpi\n", x.dots,
                         x.dots == 1 ? "dot" : "dots", settings.print.dpi);
        else
            std::fprintf(stderr, "barcodegen: --bwr %.3f mm leaves no bar: the module is %.3f mm\n",
                         settings.print.barReductionDots * 25.4 / settings.print.dpi, x.usedMm);
        return false;
    }
    const std::vector<std::string> warnings = renderer.printWarnings();
    for (const std::string& w : warnings)
        std::fprintf(stderr, "barcodegen: %s: %s\n", settings.strict ? "error" : "warning", w.c_str());
    // Qt draws a face it lacks in another without a word; the label would then differ unsaid.
    if (settings.print.caption && settings.print.fontFamily) {
        const QString family = QString::fromStdString(*settings.print.fontFamily);
        if (!QFontDatabase::hasFamily(family))
            std::fprintf(stderr,
                         "barcodegen: warning: this system has no font '%s'; the caption is drawn in '%s' "
                         "('fc-list : family' lists those it has)\n",
                         settings.print.fontFamily->c_str(), QFontInfo(QFont(family)).family().toStdString().c_str());
    }
    return !settings.strict || warnings.empty();
}

// The folder a file of that name goes into.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Makes what the settings ask, into files.
int Make(const cli::Settings& settings)
{
    if (settings.templateFile)
        return cli::RunTemplate(settings, stderr);
    if (settings.sheet && !settings.batch)
        return cli::RunSheet(settings, {}, {}, stderr);
    if (!settings.batch) {
        cli::Renderer renderer(settings);
        // The file and its name are on disk once make() succeeds.
        if (std::optional<std::string> error = renderer.make(settings.text, settings.output)) {
            std::fprintf(stderr, "barcodegen: %s\n", cli::Printable(*error).c_str());
            return 1;
        }
        if (const std::optional<std::string>& warning = renderer.warning())
            std::fprintf(stderr, "barcodegen: warning: %s\n", cli::Printable(*warning).c_str());
        return 0;
    }
    InputFile input;
    if (std::optional<std::string> error =
            input.open(*settings.batch, settings.naming == cli::Naming::Number && !settings.sheet, settings.csv,
                       settings.columns)) {
        std::fprintf(stderr, "barcodegen: %s\n", cli::Printable(*error).c_str());
        return 1;
    }
    if (const std::optional<std::string>& problem = input.headerProblem()) {
        std::fprintf(stderr, "%s\n", cli::Printable(*problem).c_str());
        return 1;
    }
    if (const int stop = cli::interrupts::StopRequested()) {
        std::fputs("interrupted: 0 labels written\n", stderr);
        return 128 + stop;
    }
    const std::string inputName = *settings.batch == "-" ? "<stdin>" : *settings.batch;
    if (settings.sheet)
        return cli::RunSheet(settings, inputName, input.input(), stderr);
    const bool progress = !settings.quiet && ::isatty(STDERR_FILENO);
    return cli::RunBatch(settings, inputName, input.input(), stderr, progress);
}

// -o -: the file is made as any other (one label, a sheet, a ZPL stream, a document's pages), in
// a private folder of its own, then copied to standard output, so every format and every check
// is the same as for a named file.
int MakeToStandardOutput(const cli::Settings& settings)
{
    const bool text = settings.format == cli::Format::Svg || settings.format == cli::Format::Zpl;
    if (!text && ::isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "barcodegen: standard output is a terminal: a %s goes to a file (-o FILE) or a pipe\n",
                     cli::ExtensionOf(settings.format));
        return 2;
    }
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = std::string(temporary && *temporary ? temporary : "/tmp") + "/barcodegen-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        std::fprintf(stderr, "barcodegen: cannot make a folder in %s: %s\n", cli::Printable(FolderOf(folder)).c_str(),
                     std::strerror(errno));
        return 1;
    }
    cli::Settings named = settings;
    named.output = folder + "/label." + cli::ExtensionOf(settings.format);
    int status = Make(named);
    if (status == 0) {
        const int fd = ::open(named.output.c_str(), O_RDONLY | O_CLOEXEC);
        char buffer[1 << 16];
        ssize_t n = 0;
        while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0 && std::fwrite(buffer, 1, std::size_t(n), stdout) == std::size_t(n)) {
        }
        if (fd < 0 || n != 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "barcodegen: cannot write to standard output: %s\n", std::strerror(errno));
            status = 1;
        }
        if (fd >= 0)
            ::close(fd);
    }
    ::unlink(named.output.c_str());
    ::rmdir(folder.c_str());
    return status;
}

int Run(const cli::Settings& settings)
{
    if (settings.listPrinters) {
        std::string error;
        const std::optional<std::vector<printing::Queue>> queues = printing::Queues(error);
        if (!queues) {
            std::fprintf(stderr, "barcodegen: %s\n", cli::Printable(error).c_str());
            return 1;
        }
        std::fputs(printing::QueueList(*queues).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // A document's barcodes are checked object by object as their labels are made.
    if (!settings.templateFile && !CheckPrint(settings))
        return 1;
    // One file, whatever the labels: one label, or a batch's sheets, printer stream or pages.
    if (settings.output == "-")
        return MakeToStandardOutput(settings);
    // What a killed run left in the folder is no one's any more, whatever kind of run left it; a
    // batch into a folder, whose labels have no -o, sees to its own.
    if (!settings.output.empty())
        for (const std::string& name : files::RemoveAbandonedFiles(FolderOf(settings.output)))
            std::fprintf(stderr, "barcodegen: removed %s/%s, left by an interrupted run\n",
                         cli::Printable(FolderOf(settings.output)).c_str(), cli::Printable(name).c_str());
    return Make(settings);
}

// Whether the run draws text or paints at all, which a GUI application's platform and font set
// serve: all but PNG labels of 2D symbols, which are their modules' pixels alone. Reading the font
// set is most of such a run's time.
bool NeedsGuiApplication(const cli::Settings& s)
{
    const symbols::SymbologyName name{"", s.symbology, s.kind, ""};
    return !(symbols::TwoDimensional(name) && s.layout == cli::Layout::Label && s.format == cli::Format::Png &&
             !s.sheet && !s.csv && !s.templateFile && !s.printJob && !s.listPrinters && !s.print.fontFamily);
}

// Standard error carries this program's own messages, which scripts read; Qt's notes about the
// session (no runtime folder, say) stay out of it. Its critical and fatal messages still go there.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "barcodegen: %s\n", message.toLocal8Bit().constData());
}

int Main(int argc, char* argv[])
{
    // The same input makes the same bytes at every run: Qt's hashes, which order what its PDF
    // writer writes out (a document's fonts), are seeded at random otherwise.
    QHashSeed::setDeterministicGlobalSeed();
    // Our arguments, taken before Qt could read any of them as its own (-platform, -display).
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    qInstallMessageHandler(QuietQtNotes);
    // Parsed before the GUI application exists: --help, --version and usage errors need no
    // fonts, and tearing the font set down costs as much as reading it in.
    const cli::ParsedCommandLine parsed = cli::ParseCommandLine(arguments, QThread::idealThreadCount());
    // A template file of the label stock that could not be read is said, whatever came of the
    // products that could.
    if (const label::Stock* stock = label::Stock::SystemIfRead())
        for (const std::string& problem : stock->problems())
            std::fprintf(stderr, "barcodegen: warning: %s\n", cli::Printable(problem).c_str());
    if (const auto* print = std::get_if<cli::PrintAndExit>(&parsed)) {
        // A help or version that never reached its reader is a failed write like any other.
        if (std::fputs(print->text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "barcodegen: cannot write to standard output: %s\n", std::strerror(errno));
            return 1;
        }
        return 0;
    }
    if (const auto* usage = std::get_if<cli::UsageError>(&parsed)) {
        std::fprintf(stderr, "barcodegen: %s\nTry 'barcodegen --help' for more information.\n",
                     cli::Printable(usage->message).c_str());
        return 2;
    }

    // Drawing needs a GUI application but never a window, so Qt's offscreen platform serves
    // whether or not there is a display: an unreachable DISPLAY cannot stop a batch, and the
    // pictures do not depend on the screen. QT_QPA_PLATFORM, when set, still decides.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto& settings = std::get<cli::Settings>(parsed);
    if (settings.batch || settings.templateFile)
        cli::interrupts::Install();
    int qtArgc = 1;
    std::unique_ptr<QCoreApplication> app;
    if (NeedsGuiApplication(settings))
        app = std::make_unique<QGuiApplication>(qtArgc, argv);
    else
        app = std::make_unique<QCoreApplication>(qtArgc, argv);
    return Run(settings);
}

} // namespace

int main(int argc, char* argv[])
{
    cli::interrupts::IgnoreWriteSignals();
    // Nothing leaves the program unreported, whatever fails.
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "barcodegen: %s\n", cli::Printable(e.what()).c_str());
    } catch (...) {
        std::fputs("barcodegen: unexpected failure\n", stderr);
    }
    return 1;
}
