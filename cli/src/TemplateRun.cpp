#include "TemplateRun.h"

#include "Batch.h"
#include "CsvLabels.h"
#include "CsvReader.h"
#include "Destination.h"
#include "FileNames.h"
#include "Printable.h"
#include "Renderer.h"
#include "Signals.h"

#include "document/DocumentFile.h"
#include "document/Scene.h"
#include "export/Sheet.h"
#include "export/Zpl.h"
#include "files/ReplacementFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

// Says each message once: a batch's rows share their warnings.
class Once {
public:
    explicit Once(std::FILE* to) : to_(to) {}
    void say(const std::string& line)
    {
        if (said_.insert(line).second)
            std::fprintf(to_, "%s\n", Printable(line).c_str());
    }

private:
    std::FILE* to_;
    std::set<std::string> said_;
};

// One label's row as it is read: the values its fields take, and what the copies and file
// columns ask of it.
struct DocumentRow {
    int line = 0; // its CSV row, or its label's number counted from 1
    document::Row row;
    int copies = 1;
    std::optional<std::string> file; // a file column's name
    std::optional<std::string> problem;
};

// The rows of a CSV batch after its header, or --count labels without one, each with the --set
// values before its own (they take the place of a column of the same name) and its {n}.
class Rows {
public:
    explicit Rows(const Settings& s) : s_(s), now_(document::Now())
    {
        for (const auto& [name, value] : s.sets) {
            setNames_.push_back(name);
            setValues_.push_back(value);
        }
    }
    ~Rows()
    {
        if (fd_ > STDIN_FILENO)
            ::close(fd_);
    }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    // Nothing, or why the input gives no rows.
    std::optional<std::string> open()
    {
        if (!s_.batch)
            return std::nullopt;
        name_ = *s_.batch == "-" ? "<stdin>" : *s_.batch;
        fd_ = *s_.batch == "-" ? STDIN_FILENO : ::open(s_.batch->c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            return "cannot read " + *s_.batch + ": " + std::strerror(errno);
        struct stat st {};
        reader_ = std::make_unique<CsvReader>(InputReading(fd_, ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)));
        std::optional<CsvRecord> header = reader_->next();
        if (!header)
            return reader_->error() ? "cannot read " + name_ + ": " + std::strerror(reader_->error())
                                    : name_ + ": no header row naming the columns";
        if (header->error)
            return name_ + ":" + std::to_string(header->row) + ": " + *header->error;
        columns_.emplace(std::move(header->fields));
        return std::nullopt;
    }

    bool batch() const { return reader_ != nullptr; }
    // The rows as messages name them; empty for --count labels.
    const std::string& name() const { return name_; }
    // The header's names, for a batch.
    const std::vector<std::string>& names() const { return columns_->names; }
    const std::vector<std::string>& setNames() const { return setNames_; }
    bool fileColumn() const { return columns_ && columns_->file; }
    int error() const { return reader_ ? reader_->error() : 0; }

    // The next label's row; nothing after the last.
    std::optional<DocumentRow> next()
    {
        DocumentRow r;
        r.row.names = setNames_;
        r.row.values = setValues_;
        r.row.number = s_.start + index_ * s_.step;
        r.row.now = now_;
        r.line = int(++index_);
        if (!batch())
            return index_ <= s_.count ? std::optional(std::move(r)) : std::nullopt;
        std::optional<CsvRecord> record = reader_->next();
        if (!record)
            return std::nullopt;
        r.line = record->row;
        r.problem = DocumentRecordProblem(*record, *columns_, r.copies);
        if (r.problem)
            return r;
        if (columns_->file && !record->fields[*columns_->file].empty())
            r.file = record->fields[*columns_->file];
        r.row.names.insert(r.row.names.end(), columns_->names.begin(), columns_->names.end());
        r.row.values.insert(r.row.values.end(), std::make_move_iterator(record->fields.begin()),
                            std::make_move_iterator(record->fields.end()));
        return r;
    }

private:
    const Settings& s_;
    const document::DateTime now_;
    std::vector<std::string> setNames_, setValues_;
    std::string name_;
    int fd_ = -1;
    std::unique_ptr<CsvReader> reader_;
    std::optional<DocumentColumns> columns_;
    long index_ = 0;
};

// The columns the fields name that neither the rows nor --set give, as the message says them: the
// first with the place that names it, then every other, so that one run tells them all.
std::optional<std::string> MissingValues(const document::Document& d, const Rows& rows)
{
    std::vector<std::string> given = rows.setNames();
    if (rows.batch())
        given.insert(given.end(), rows.names().begin(), rows.names().end());
    std::optional<std::string> missing = document::MissingColumn(d, given, rows.batch() ? rows.name() : "--set");
    if (!missing)
        return std::nullopt;
    const std::size_t brace = missing->find(": {");
    const std::size_t close = missing->find('}', brace);
    const std::string field = missing->substr(brace + 3, close - brace - 3);
    // Without rows every value comes from --set.
    if (!rows.batch())
        *missing = missing->substr(0, brace) + ": {" + field + "} has no value (--set " + field +
                   "=VALUE, or a --batch CSV with that column)";
    std::string others;
    for (const std::string& column : document::ColumnsNamed(d))
        if (document::ColumnKey(column) != document::ColumnKey(field) &&
            std::none_of(given.begin(), given.end(),
                         [&](const std::string& g) { return document::ColumnKey(g) == document::ColumnKey(column); }))
            others += (others.empty() ? "" : ", ") + ("{" + column + "}");
    if (!others.empty())
        *missing += (rows.batch() ? "; nor do " : "; nor have ") + others;
    if (std::optional<std::string> hint = rows.batch() ? SeparatorHint(rows.names()) : std::nullopt)
        *missing += ": " + *hint;
    return missing;
}

// A row's label: its scene, what it brings to say once in the run (-v's X-dimensions, the print
// warnings), and why it gives none.
struct Made {
    document::Built built;
    std::vector<std::string> notes;
    std::optional<std::string> problem;
};

Made MakeLabel(const document::SceneBuilder& builder, const document::Row& row, const Settings& s)
{
    Made m{builder.build(row), {}, {}};
    if (s.verbose)
        for (std::size_t i = 0; i < m.built.objects.size(); ++i)
            if (const std::optional<label::XDimension>& x = m.built.objects[i].xdim) {
                char asked[48];
                std::snprintf(asked, sizeof asked, ", %.3f mm asked", x->askedMm);
                m.notes.push_back("barcodegen: " + *s.templateFile + ": " + document::PathOf(i, "") + ": " +
                                  XDimensionText(*x, s.print.dpi) + asked);
            }
    const std::vector<std::string> warnings = m.built.warnings();
    for (const std::string& w : warnings)
        m.notes.push_back(std::string("barcodegen: ") + (s.strict ? "error" : "warning") + ": " + *s.templateFile + ": " + w);
    m.problem = m.built.error();
    if (!m.problem && s.strict && !warnings.empty())
        m.problem = "a print warning, and --strict";
    return m;
}

// "barcodegen: warning: rows.csv:4: the copies column is not used: ...", for the first row that
// asks what the run cannot do. The same spreadsheet serves every kind of run, so such a column
// is said once, not refused.
std::string UnusedColumn(const Rows& rows, int line, const char* column, const char* why)
{
    return "barcodegen: warning: " + rows.name() + ":" + std::to_string(line) + ": the " + column +
           " column is not used: " + why;
}

// Draws a row's label and writes its file in a batch's folder; one builder serves every worker.
class DocumentWorker : public FolderWorker {
public:
    DocumentWorker(const document::SceneBuilder& builder, const Settings& s) : builder_(builder), s_(s) {}

    std::optional<std::string> make(BatchEntry& e, files::DeferredSync& sync) override
    {
        Made made = MakeLabel(builder_, e.row, s_);
        e.notes.insert(e.notes.end(), made.notes.begin(), made.notes.end());
        if ((e.error = made.problem))
            return std::nullopt;
        const files::Existing existing = s_.force ? files::Existing::Replace : files::Existing::Keep;
        if (std::optional<files::FileError> failure =
                WriteSceneFile(made.built.scene, LabelFormatOf(s_.format), e.file, &sync, existing)) {
            e.error = FailureText(e.file, *failure);
            if (failure->folderRefused)
                return failure->description;
        }
        return std::nullopt;
    }

private:
    const document::SceneBuilder& builder_;
    const Settings& s_;
};

// A file a label in settings.directory, on the batch's workers.
int MakeInFolder(const Settings& s, const document::SceneBuilder& builder, Rows& rows, std::FILE* errors)
{
    // Made once the folder is there: its volume says how names compare and how long they may be.
    std::optional<FolderNames> names;
    bool copiesSaid = false;
    FolderWork work;
    work.inputName = rows.name();
    if (!rows.batch())
        work.total = std::size_t(s.count);
    work.next = [&]() -> std::optional<BatchEntry> {
        if (!names)
            names.emplace(s, rows.batch() ? 0 : int(std::min<long>(s.count, 1'000'000'000)), false, rows.fileColumn());
        std::optional<DocumentRow> r = rows.next();
        if (!r)
            return std::nullopt;
        BatchEntry e;
        e.line = r->line;
        e.error = std::move(r->problem);
        if (r->copies != 1 && !copiesSaid) {
            copiesSaid = true;
            e.notes.push_back(UnusedColumn(rows, r->line, "copies",
                                           "copies fill cells of a sheet (--sheet) or are printed (-f zpl, --print), "
                                           "and a folder gets one file a row"));
        }
        e.row = std::move(r->row);
        names->name(e, r->file);
        return e;
    };
    work.readError = [&] { return rows.error(); };
    work.worker = [&] { return std::make_unique<DocumentWorker>(builder, s); };
    return RunInFolder(s, work, errors, !s.quiet && ::isatty(::fileno(errors)));
}

// Where the labels of one stream go: one file of one label, or the pages of one PDF, a sheet's
// or a ZPL stream into a file or a print job.
class Output {
public:
    Output(const Settings& s, std::FILE* errors) : s_(s), errors_(errors), destination_(s) {}

    // Nothing, or why no label can be written.
    std::optional<std::string> open(bool many)
    {
        if (!s_.sheet && !many && s_.format != Format::Zpl && !s_.printJob)
            return std::nullopt;
        if (std::optional<std::string> refused = destination_.open(*s_.templateFile))
            return refused;
        streamed_ = true;
        label::Sheet sheet;
        if (s_.sheet) {
            sheet = *s_.sheet;
        } else {
            std::string ignored;
            sheet = *label::SheetNamed("roll", ignored);
        }
        const auto write = [this](const char* data, std::size_t size) { return destination_.write(data, size); };
        if (s_.format == Format::Zpl) {
            zpl_.emplace(sheet, s_.print.dpi, s_.copies, write);
            zpl_->skip(s_.skip);
        } else {
            pdf_.emplace(sheet, s_.outline, write);
            pdf_->skip(s_.skip);
        }
        return std::nullopt;
    }

    // Whether its labels go into one stream, where a file column names nothing.
    bool streamed() const { return streamed_; }
    // Whether nothing more can be written (a full disk, a lost printer).
    bool failed() const { return streamed_ && destination_.failed(); }

    // Puts one label where it goes; why not when it cannot.
    std::optional<std::string> put(const label::Scene& scene, int copies)
    {
        if (zpl_) {
            if (!zpl_->add(scene, copies, s_.zplNative)) {
                if (label::PngPixels(scene) > label::kMaxPngPixels)
                    return "the label is " + std::to_string(scene.width) + " x " + std::to_string(scene.height) +
                           " dots, more than the " + std::to_string(label::kMaxPngPixels / 1000000) +
                           " million its ZPL graphic may have";
                return sheetProblem(scene).value_or("the label cannot be drawn in ZPL");
            }
            return std::nullopt;
        }
        if (pdf_) {
            if (std::optional<std::string> problem = sheetProblem(scene))
                return problem;
            for (int i = 0; i < copies; ++i)
                if (!pdf_->add(scene))
                    return std::string("the label cannot be drawn on the page");
            return std::nullopt;
        }
        const files::Existing existing = s_.force ? files::Existing::Replace : files::Existing::Keep;
        if (std::optional<files::FileError> failure =
                WriteSceneFile(scene, LabelFormatOf(s_.format), s_.output, nullptr, existing))
            return FailureText(s_.output, *failure);
        return std::nullopt;
    }

    // Ends the stream; false, and said, when that fails.
    bool finish()
    {
        if (!streamed_)
            return true;
        if (!(pdf_ ? pdf_->finish() : zpl_->finish()) && !destination_.failed()) {
            std::fprintf(errors_, "barcodegen: no label to put %s; %s\n",
                         s_.sheet ? "on the sheet" : pdf_ ? "on the pages" : "in the stream",
                         destination_.unwritten().c_str());
            return false;
        }
        if (std::optional<std::string> failure = destination_.finish()) {
            std::fprintf(errors_, "barcodegen: %s\n", Printable(*failure).c_str());
            return false;
        }
        return true;
    }

private:
    // Why a label goes into no cell of the sheet; nothing when it does, or there is no sheet.
    std::optional<std::string> sheetProblem(const label::Scene& scene) const
    {
        if (!s_.sheet)
            return std::nullopt;
        return label::WhyNotInCell(scene, *s_.sheet);
    }

    const Settings& s_;
    std::FILE* errors_;
    Destination destination_;
    bool streamed_ = false;
    std::optional<label::SheetPdf> pdf_;
    std::optional<label::ZplStream> zpl_;
};

// The labels into one file or one stream, in row order.
int MakeInOne(const Settings& s, const document::SceneBuilder& builder, Rows& rows, std::FILE* errors)
{
    Output output(s, errors);
    if (std::optional<std::string> problem = output.open(rows.batch() || s.count > 1)) {
        std::fprintf(errors, "barcodegen: %s\n", Printable(*problem).c_str());
        return 1;
    }
    Once once(errors);
    long made = 0, failed = 0;
    bool fileSaid = false;
    // A stream that can take no more (a full disk) ends the drawing: the labels after it could go
    // nowhere.
    while (!interrupts::StopRequested() && !output.failed()) {
        std::optional<DocumentRow> row = rows.next();
        if (!row)
            break;
        if (row->file && !fileSaid && output.streamed()) {
            fileSaid = true;
            once.say(UnusedColumn(rows, row->line, "file",
                                  "it names the files of a folder (-d DIR), and these labels go into one"));
        }
        std::optional<std::string> problem = std::move(row->problem);
        std::optional<Made> label;
        bool ofObject = false; // a fault of an object, named by its path in the document
        if (!problem) {
            label = MakeLabel(builder, row->row, s);
            for (const std::string& note : label->notes)
                once.say(note);
            problem = label->problem;
            ofObject = problem && label->built.error();
        }
        if (!problem)
            problem = output.put(label->built.scene, row->copies);
        if (problem) {
            ++failed;
            if (rows.batch())
                std::fprintf(errors, "%s:%d: %s\n", Printable(rows.name()).c_str(), row->line, Printable(*problem).c_str());
            else if (ofObject) // as its warnings are: the row is the document's own
                std::fprintf(errors, "barcodegen: %s: %s\n", Printable(*s.templateFile).c_str(), Printable(*problem).c_str());
            else
                std::fprintf(errors, "barcodegen: %s\n", Printable(*problem).c_str());
        } else {
            ++made;
        }
    }
    if (const int stop = interrupts::StopRequested()) {
        std::fprintf(errors, "interrupted: %ld labels made\n", made);
        return 128 + stop;
    }
    if (const int number = rows.error()) {
        std::fprintf(errors, "barcodegen: cannot read %s: %s\n", Printable(rows.name()).c_str(), std::strerror(number));
        return 1;
    }
    if (!output.finish())
        return 1;
    if (failed > 0 && made + failed > 1)
        std::fprintf(errors, "%ld written, %ld failed\n", made, failed);
    return failed == 0 ? 0 : 1;
}

} // namespace

int RunTemplate(const Settings& s, std::FILE* errors)
{
    std::string error;
    const std::optional<document::Document> document = document::LoadDocument(*s.templateFile, error);
    if (!document) {
        std::fprintf(errors, "barcodegen: %s\n", Printable(error).c_str());
        return 1;
    }
    Rows rows(s);
    if (std::optional<std::string> problem = rows.open()) {
        std::fprintf(errors, "barcodegen: %s\n", Printable(*problem).c_str());
        return 1;
    }
    // Every column a field names is there before the first label.
    if (std::optional<std::string> missing = MissingValues(*document, rows)) {
        std::fprintf(errors, "barcodegen: %s: %s\n", Printable(*s.templateFile).c_str(), Printable(*missing).c_str());
        return 1;
    }
    // A label no PDF page holds (a sheet's cells are checked as the sheet is read) is the document's.
    if (s.format == Format::Pdf && !s.sheet)
        if (std::optional<std::string> problem = PdfPageProblem(document->width.mm, document->height.mm)) {
            std::fprintf(errors, "barcodegen: %s: size: %s\n", Printable(*s.templateFile).c_str(), problem->c_str());
            return 1;
        }
    // A fault of the document itself would fail every row alike: it is the document's, said once.
    const document::SceneBuilder builder(*document, RenderOptionsOf(s));
    if (std::optional<std::string> problem = builder.problem()) {
        std::fprintf(errors, "barcodegen: %s: %s\n", Printable(*s.templateFile).c_str(), Printable(*problem).c_str());
        return 1;
    }
    return s.directory.empty() ? MakeInOne(s, builder, rows, errors) : MakeInFolder(s, builder, rows, errors);
}

} // namespace cli
