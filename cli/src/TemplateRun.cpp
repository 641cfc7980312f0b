#include "TemplateRun.h"

#include "Batch.h"
#include "CsvLabels.h"
#include "CsvReader.h"
#include "FileNames.h"
#include "Printable.h"
#include "Renderer.h"
#include "Signals.h"

#include "document/DocumentFile.h"
#include "document/Scene.h"
#include "export/Sheet.h"
#include "export/Zpl.h"
#include "files/ReplacementFile.h"

#include <cerrno>
#include <cstring>
#include <set>

#include <fcntl.h>
#include <unistd.h>

namespace cli {

namespace {

label::Format LabelFormat(Format format)
{
    return format == Format::Svg ? label::Format::Svg : format == Format::Pdf ? label::Format::Pdf : label::Format::Png;
}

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

// The rows of a CSV batch after its header, or of --count labels without one.
class Rows {
public:
    // Nothing, or why the input gives no rows.
    std::optional<std::string> open(const Settings& s)
    {
        if (!s.batch)
            return std::nullopt;
        name_ = *s.batch == "-" ? "<stdin>" : *s.batch;
        fd_ = *s.batch == "-" ? STDIN_FILENO : ::open(s.batch->c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            return "cannot read " + *s.batch + ": " + std::strerror(errno);
        const int fd = fd_;
        reader_ = std::make_unique<CsvReader>([fd](char* into, std::size_t room) -> long {
            if (interrupts::StopRequested())
                return 0;
            return long(::read(fd, into, room));
        });
        std::optional<CsvRecord> header = reader_->next();
        if (!header)
            return reader_->error() ? "cannot read " + name_ + ": " + std::strerror(reader_->error())
                                    : name_ + ": no header row naming the columns";
        if (header->error)
            return name_ + ":" + std::to_string(header->row) + ": " + *header->error;
        names_ = std::move(header->fields);
        return std::nullopt;
    }
    ~Rows()
    {
        if (fd_ > STDIN_FILENO)
            ::close(fd_);
    }

    bool batch() const { return reader_ != nullptr; }
    const std::string& name() const { return name_; }
    const std::vector<std::string>& names() const { return names_; }
    std::optional<CsvRecord> next() { return reader_->next(); }
    int error() const { return reader_ ? reader_->error() : 0; }

private:
    std::string name_;
    int fd_ = -1;
    std::unique_ptr<CsvReader> reader_;
    std::vector<std::string> names_;
};

// The columns the fields name that neither the rows nor --set give, as the message says them.
std::optional<std::string> MissingValues(const document::Document& d, const Rows& rows,
                                         const std::vector<std::string>& setNames)
{
    std::vector<std::string> given = setNames;
    given.insert(given.end(), rows.names().begin(), rows.names().end());
    if (rows.batch())
        return document::MissingColumn(d, given, rows.name());
    std::optional<std::string> missing = document::MissingColumn(d, given, "--set");
    if (!missing)
        return std::nullopt;
    // Without rows every value comes from --set.
    const std::size_t brace = missing->find(": {");
    const std::size_t close = missing->find('}', brace);
    const std::string field = missing->substr(brace + 3, close - brace - 3);
    return missing->substr(0, brace) + ": {" + field + "} has no value (--set " + field +
           "=VALUE, or a --batch CSV with that column)";
}

// Where the labels go: one file, a file each in a folder, or the pages of one PDF.
class Output {
public:
    Output(const Settings& s, std::FILE* errors) : s_(s), errors_(errors) {}

    // Nothing, or why no label can be written.
    std::optional<std::string> open(bool many)
    {
        if (!s_.directory.empty()) {
            if (std::optional<std::string> problem = MakeFolder(s_.directory))
                return problem;
            files::FileError failure;
            if (!sync_.add(s_.directory, failure))
                return FailureText(s_.directory, failure);
            return std::nullopt;
        }
        if (!s_.sheet && !many && s_.format != Format::Zpl)
            return std::nullopt;
        file_.emplace(nullptr, s_.force ? files::Existing::Replace : files::Existing::Keep);
        files::FileError failure;
        if (!file_->open(s_.output, failure))
            return FailureText(s_.output, failure);
        label::Sheet sheet;
        if (s_.sheet) {
            sheet = *s_.sheet;
        } else {
            std::string ignored;
            sheet = *label::SheetNamed("roll", ignored);
        }
        const auto write = [this](const char* data, std::size_t size) {
            file_->write(data, size);
            return !file_->failed();
        };
        if (s_.format == Format::Zpl) {
            zpl_.emplace(sheet, s_.print.dpi, s_.copies, write);
            zpl_->skip(s_.skip);
        } else {
            pdf_.emplace(sheet, s_.outline, write);
            pdf_->skip(s_.skip);
        }
        return std::nullopt;
    }

    // Puts one label where it goes; why not when it cannot.
    std::optional<std::string> put(const label::Scene& scene, int copies, const std::string& fileName)
    {
        if (zpl_) {
            if (!zpl_->add(scene, copies, s_.zplNative))
                return sheetProblem(scene).value_or("the label cannot be drawn in ZPL");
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
        const std::string path = s_.directory.empty() ? s_.output : s_.directory + "/" + fileName;
        const files::Existing existing = s_.force ? files::Existing::Replace : files::Existing::Keep;
        if (std::optional<files::FileError> failure =
                WriteSceneFile(scene, LabelFormat(s_.format), path, s_.directory.empty() ? nullptr : &sync_, existing))
            return FailureText(path, *failure);
        return std::nullopt;
    }

    // Ends the file or syncs the folder; false, and said, when that fails.
    bool finish(long made)
    {
        if (pdf_ || zpl_) {
            const std::string target = Printable(s_.output) + " not written";
            if (!(pdf_ ? pdf_->finish() : zpl_->finish()) && !file_->failed()) {
                std::fprintf(errors_, "barcodegen: no label to put on the %s; %s\n", s_.sheet ? "sheet" : "pages",
                             target.c_str());
                return false;
            }
            files::FileError failure;
            if (!file_->commit(failure)) {
                std::fprintf(errors_, "barcodegen: %s\n", Printable(FailureText(s_.output, failure)).c_str());
                return false;
            }
            return true;
        }
        if (!s_.directory.empty() && made > 0)
            if (std::optional<files::FileError> failure = sync_.sync()) {
                std::fprintf(errors_, "barcodegen: %s\n", Printable(FailureText(s_.directory, *failure)).c_str());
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
    files::DeferredSync sync_;
    std::optional<files::ReplacementFile> file_;
    std::optional<label::SheetPdf> pdf_;
    std::optional<label::ZplStream> zpl_;
};

} // namespace

int RunTemplate(const Settings& s, std::FILE* errors)
{
    std::string error;
    const std::optional<document::Document> document = document::LoadDocument(*s.templateFile, error);
    if (!document) {
        std::fprintf(errors, "barcodegen: %s\n", Printable(error).c_str());
        return 1;
    }
    Rows rows;
    if (std::optional<std::string> problem = rows.open(s)) {
        std::fprintf(errors, "barcodegen: %s\n", Printable(*problem).c_str());
        return 1;
    }
    std::vector<std::string> setNames, setValues;
    for (const auto& [name, value] : s.sets) {
        setNames.push_back(name);
        setValues.push_back(value);
    }
    // Every column a field names is there before the first label.
    if (std::optional<std::string> missing = MissingValues(*document, rows, setNames)) {
        std::fprintf(errors, "barcodegen: %s: %s\n", Printable(*s.templateFile).c_str(), Printable(*missing).c_str());
        return 1;
    }
    int copiesColumn = -1, fileColumn = -1;
    for (std::size_t i = 0; i < rows.names().size(); ++i) {
        const std::string key = document::ColumnKey(rows.names()[i]);
        if (key == "copies")
            copiesColumn = int(i);
        else if (key == "file")
            fileColumn = int(i);
    }

    // A fault of the document itself would fail every row alike: it is the document's, said once.
    const document::SceneBuilder builder(*document, RenderOptionsOf(s));
    if (std::optional<std::string> problem = builder.problem()) {
        std::fprintf(errors, "barcodegen: %s: %s\n", Printable(*s.templateFile).c_str(), Printable(*problem).c_str());
        return 1;
    }
    Output output(s, errors);
    if (std::optional<std::string> problem = output.open(rows.batch() || s.count > 1)) {
        std::fprintf(errors, "barcodegen: %s\n", Printable(*problem).c_str());
        return 1;
    }
    Once once(errors);
    const document::DateTime now = document::Now();
    long made = 0, failed = 0;
    const int width = NumberWidth(rows.batch() ? 0 : int(std::min<long>(s.count, 1'000'000'000)));
    for (long index = 0; !interrupts::StopRequested(); ++index) {
        document::Row row;
        // --set first: its values take the place of a column of the same name.
        row.names = setNames;
        row.values = setValues;
        row.number = s.start + index * s.step;
        row.now = now;
        int line = int(index + 1);
        std::optional<std::string> problem;
        int copies = 1;
        std::string fileName;
        if (rows.batch()) {
            std::optional<CsvRecord> record = rows.next();
            if (!record)
                break;
            line = record->row;
            if (record->error) {
                problem = *record->error;
            } else if (record->fields.size() != rows.names().size()) {
                problem = std::to_string(record->fields.size()) + " fields where the header names " +
                          std::to_string(rows.names().size());
            } else {
                for (std::size_t i = 0; i < record->fields.size() && !problem; ++i)
                    if (!surface::Text::fromUtf8(record->fields[i]))
                        problem = "the " + rows.names()[i] + " column is not valid UTF-8";
                if (!problem && copiesColumn >= 0 && !(copies = CopiesOf(record->fields[std::size_t(copiesColumn)]).value_or(0)))
                    problem = "copies '" + record->fields[std::size_t(copiesColumn)] + "' is not 1 to " +
                              std::to_string(kMaxCopies);
                if (fileColumn >= 0 && !record->fields[std::size_t(fileColumn)].empty())
                    fileName = TextName(record->fields[std::size_t(fileColumn)], ExtensionOf(s.format));
                row.names.insert(row.names.end(), rows.names().begin(), rows.names().end());
                row.values.insert(row.values.end(), record->fields.begin(), record->fields.end());
            }
        } else if (index >= s.count) {
            break;
        }
        if (fileName.empty())
            fileName = NumberedName(line, ExtensionOf(s.format), width);

        std::optional<document::Built> built;
        if (!problem) {
            built = builder.build(row);
            problem = built->error();
        }
        if (built) {
            for (std::size_t i = 0; i < built->objects.size(); ++i)
                if (s.verbose && built->objects[i].xdim) {
                    const label::XDimension& x = *built->objects[i].xdim;
                    char said[160];
                    std::snprintf(said, sizeof said, "X-dimension %.3f mm (%.1f mils): %d %s at %d dpi, %.3f mm asked",
                                  x.usedMm, x.usedMm / 0.0254, x.dots, x.dots == 1 ? "dot" : "dots", s.print.dpi,
                                  x.askedMm);
                    once.say("barcodegen: " + *s.templateFile + ": " + document::PathOf(i, "") + ": " + said);
                }
            const std::vector<std::string> warnings = built->warnings();
            for (const std::string& w : warnings)
                once.say(std::string("barcodegen: ") + (s.strict ? "error" : "warning") + ": " + *s.templateFile + ": " + w);
            if (!problem && s.strict && !warnings.empty())
                problem = "a print warning, and --strict";
        }
        if (!problem)
            problem = output.put(built->scene, copies, fileName);
        if (problem) {
            ++failed;
            if (rows.batch())
                std::fprintf(errors, "%s:%d: %s\n", Printable(rows.name()).c_str(), line, Printable(*problem).c_str());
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
    if (!output.finish(made))
        return 1;
    if (failed > 0 && made + failed > 1)
        std::fprintf(errors, "%ld written, %ld failed\n", made, failed);
    return failed == 0 ? 0 : 1;
}

} // namespace cli
