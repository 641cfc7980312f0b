#include "export/Stock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

namespace label {

namespace {

constexpr double kMmPerPoint = 25.4 / 72;
// More cells than any sheet has: a count beyond it is a typing error in a file, not a product.
constexpr int kMostInGrid = 10000;
// The largest page a template may name: a PDF page's limit, 200 inches.
constexpr double kLargestPageMm = 200 * 25.4;

struct PaperSize {
    double width = 0;
    double height = 0;
};

// The papers every template file names, for a system without paper-sizes.xml.
std::map<std::string, PaperSize> BasicPapers()
{
    return {{"A4", {210, 297}}, {"iso_a4", {210, 297}}, {"US-Letter", {215.9, 279.4}},
            {"na_letter", {215.9, 279.4}}};
}

// A length as the files write it: a number and a unit (pt, in, mm, cm, pc), points when none.
std::optional<double> LengthMm(QStringView text)
{
    text = text.trimmed();
    struct Unit {
        const char* name;
        double mm;
    };
    static constexpr Unit kUnits[] = {{"pt", kMmPerPoint}, {"in", 25.4}, {"mm", 1}, {"cm", 10}, {"pc", 12 * kMmPerPoint}};
    double scale = kMmPerPoint;
    for (const Unit& u : kUnits)
        if (text.endsWith(QLatin1String(u.name))) {
            scale = u.mm;
            text.chop(2);
            break;
        }
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value * scale;
}

// A product as read, before its "same as" is looked up.
struct Read {
    Product product;
    int line = 0;
};

class FileReader {
public:
    FileReader(const QString& path, const std::map<std::string, PaperSize>& papers, std::vector<Read>& out,
               std::vector<std::string>& problems, std::vector<std::pair<std::string, std::string>>& leftOut)
        : path_(path), papers_(papers), out_(out), problems_(problems), leftOut_(leftOut)
    {
    }

    // False when the file could not be opened.
    bool read()
    {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) {
            problems_.push_back(path_.toStdString() + ": " + file.errorString().toStdString());
            return false;
        }
        xml_.setDevice(&file);
        // One root: the templates, or a file of something else (paper sizes, categories, vendors).
        if (xml_.readNextStartElement() && xml_.name() == QLatin1String("Glabels-templates")) {
            while (xml_.readNextStartElement()) {
                if (xml_.name() == QLatin1String("Template"))
                    readTemplate();
                else
                    xml_.skipCurrentElement();
            }
        }
        if (xml_.hasError())
            problem(int(xml_.lineNumber()), "not a well-formed template file: " + xml_.errorString().toStdString());
        return true;
    }

private:
    void problem(int line, const std::string& what)
    {
        problems_.push_back(path_.toStdString() + ":" + std::to_string(line) + ": " + what);
    }

    QString attribute(const char* name) const { return xml_.attributes().value(QLatin1String(name)).toString(); }

    // A required or defaulted length of the current element; records the fault when it is none.
    // An empty one is left out, as some files have it.
    std::optional<double> length(const char* name, const std::string& product, std::optional<double> fallback = {})
    {
        const QXmlStreamAttributes a = xml_.attributes();
        if (a.value(QLatin1String(name)).trimmed().isEmpty()) {
            if (!fallback)
                fault(product, std::string("no ") + name);
            return fallback;
        }
        std::optional<double> mm = LengthMm(a.value(QLatin1String(name)));
        if (!mm)
            fault(product, std::string(name) + " '" + attribute(name).toStdString() + "' is not a length");
        return mm;
    }

    std::optional<int> count(const char* name, const std::string& product)
    {
        bool ok = false;
        const int n = xml_.attributes().value(QLatin1String(name)).toInt(&ok);
        if (!ok || n < 1 || n > kMostInGrid) {
            fault(product, std::string(name) + " '" + attribute(name).toStdString() + "' is not a count of labels");
            return std::nullopt;
        }
        return n;
    }

    void fault(const std::string& product, const std::string& what)
    {
        if (!faulty_)
            leftOut_.push_back({product, path_.toStdString() + ":" + std::to_string(xml_.lineNumber()) + ": " + what});
        faulty_ = true;
    }

    void readTemplate()
    {
        Read read;
        read.line = int(xml_.lineNumber());
        Product& p = read.product;
        p.maker = attribute("brand").simplified().toStdString();
        p.part = attribute("part").simplified().toStdString();
        p.sameAs = attribute("equiv").simplified().toStdString();
        p.file = path_.toStdString();
        QString description = attribute("_description");
        if (description.isEmpty())
            description = attribute("description");
        p.description = description.simplified().toStdString();
        const std::string name = p.maker + " " + p.part;
        faulty_ = false;
        if (p.maker.empty() || p.part.empty())
            fault("a template", "no brand or part");

        Sheet& s = p.sheet;
        s.name = name;
        if (p.sameAs.empty()) {
            const QString size = attribute("size");
            if (size.isEmpty() || size == QLatin1String("Other") || size == QLatin1String("roll")) {
                const std::optional<double> w = length("width", name), h = length("height", name);
                s.pageWidth = w.value_or(0), s.pageHeight = h.value_or(0);
            } else if (auto paper = papers_.find(size.toStdString()); paper != papers_.end()) {
                s.pageWidth = paper->second.width, s.pageHeight = paper->second.height;
                s.paper = size.toStdString();
            } else {
                fault(name, "unknown paper size '" + size.toStdString() + "'");
            }
            if (!faulty_ && (s.pageWidth <= 0 || s.pageHeight <= 0 || s.pageWidth > kLargestPageMm ||
                             s.pageHeight > kLargestPageMm))
                fault(name, "a page of no size or larger than 200 inches");
        }

        bool shaped = false;
        while (xml_.readNextStartElement()) {
            const QStringView element = xml_.name();
            if (element == QLatin1String("Meta")) {
                const QString category = attribute("category");
                if (!category.isEmpty())
                    p.categories.push_back(category.toStdString());
                xml_.skipCurrentElement();
            } else if (element.startsWith(QLatin1String("Label-"))) {
                if (shaped)
                    fault(name, "more than one label shape");
                shaped = true;
                readShape(element, name, s);
            } else {
                xml_.skipCurrentElement();
            }
        }
        if (p.sameAs.empty() && !shaped)
            fault(name, "no label shape");
        if (!faulty_ && !xml_.hasError())
            out_.push_back(std::move(read));
    }

    void readShape(QStringView element, const std::string& name, Sheet& s)
    {
        if (element == QLatin1String("Label-rectangle")) {
            s.shape = LabelShape::Rectangle;
            s.cellWidth = length("width", name).value_or(0);
            s.cellHeight = length("height", name).value_or(0);
            s.radius = std::min(length("round", name, 0.0).value_or(0), std::min(s.cellWidth, s.cellHeight) / 2);
        } else if (element == QLatin1String("Label-round")) {
            s.shape = LabelShape::Round;
            s.cellWidth = s.cellHeight = 2 * length("radius", name).value_or(0);
        } else if (element == QLatin1String("Label-ellipse")) {
            s.shape = LabelShape::Ellipse;
            s.cellWidth = length("width", name).value_or(0);
            s.cellHeight = length("height", name).value_or(0);
        } else if (element == QLatin1String("Label-cd")) {
            s.shape = LabelShape::Disc;
            s.radius = length("radius", name).value_or(0);
            s.hole = length("hole", name).value_or(0);
            s.cellWidth = length("width", name, 2 * s.radius).value_or(0);
            s.cellHeight = length("height", name, 2 * s.radius).value_or(0);
            if (s.hole >= s.radius)
                fault(name, "a disc whose hole is as large as the disc");
        } else {
            fault(name, "unknown label shape <" + element.toString().toStdString() + ">");
            xml_.skipCurrentElement();
            return;
        }
        if (s.cellWidth <= 0 || s.cellHeight <= 0)
            fault(name, "a label of no size");
        bool first = true;
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("Layout")) {
                const std::optional<int> nx = count("nx", name), ny = count("ny", name);
                SheetGrid g;
                g.columns = nx.value_or(1), g.rows = ny.value_or(1);
                g.left = length("x0", name, 0.0).value_or(0), g.top = length("y0", name, 0.0).value_or(0);
                g.pitchX = length("dx", name, 0.0).value_or(0), g.pitchY = length("dy", name, 0.0).value_or(0);
                if (first) {
                    s.left = g.left, s.top = g.top, s.pitchX = g.pitchX, s.pitchY = g.pitchY;
                    s.columns = g.columns, s.rows = g.rows;
                } else {
                    s.moreGrids.push_back(g);
                }
                first = false;
            }
            xml_.skipCurrentElement(); // markup lines and margins are for a designer's eye
        }
        if (first)
            fault(name, "no <Layout> of its labels");
    }

    QString path_;
    const std::map<std::string, PaperSize>& papers_;
    std::vector<Read>& out_;
    std::vector<std::string>& problems_;
    std::vector<std::pair<std::string, std::string>>& leftOut_;
    QXmlStreamReader xml_;
    bool faulty_ = false;
};

// paper-sizes.xml: each page by its id and by its PWG name.
void ReadPapers(const QString& path, std::map<std::string, PaperSize>& papers, std::vector<std::string>& problems)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems.push_back(path.toStdString() + ": " + file.errorString().toStdString());
        return;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Paper-size"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const std::optional<double> w = LengthMm(a.value(QLatin1String("width")));
        const std::optional<double> h = LengthMm(a.value(QLatin1String("height")));
        if (!w || !h || *w <= 0 || *h <= 0) {
            problems.push_back(path.toStdString() + ":" + std::to_string(xml.lineNumber()) + ": paper size '" +
                               a.value(QLatin1String("id")).toString().toStdString() + "' has no size (left out)");
            continue;
        }
        for (const char* key : {"id", "pwg_size"})
            if (const QStringView id = a.value(QLatin1String(key)); !id.isEmpty())
                papers[id.toString().toStdString()] = {*w, *h};
    }
    if (xml.hasError())
        problems.push_back(path.toStdString() + ":" + std::to_string(xml.lineNumber()) +
                           ": not a well-formed paper size file: " + xml.errorString().toStdString());
}

std::string Folded(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).simplified().toCaseFolded().toStdString();
}

std::string Haystack(const Product& p)
{
    std::string all = p.maker + " " + p.part + " " + p.description + " " + p.sheet.paper;
    for (const std::string& c : p.categories)
        all += " " + c;
    return Folded(all);
}

} // namespace

std::vector<std::string> Stock::DefaultFolders()
{
    std::vector<std::string> folders;
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::string(home) + "/.config";
    if (!config.empty())
        folders.push_back(config + "/libglabels/templates");
    if (const char* given = std::getenv("BARCODEGEN_STOCK")) {
        for (const QString& f : QString::fromLocal8Bit(given).split(':', Qt::SkipEmptyParts))
            folders.push_back(f.toStdString());
    } else {
        folders.push_back("/usr/share/libglabels-3.0/templates");
        folders.push_back("/usr/local/share/libglabels-3.0/templates");
    }
    return folders;
}

namespace {
std::once_flag systemOnce;
std::atomic<const Stock*> systemStock{nullptr};
} // namespace

const Stock& Stock::System()
{
    // Kept to the end of the process, as every caller's products point into it.
    std::call_once(systemOnce, [] { systemStock = new Stock(Load(DefaultFolders())); });
    return *systemStock;
}

const Stock* Stock::SystemIfRead() { return systemStock; }

Stock Stock::Load(const std::vector<std::string>& folders)
{
    Stock stock;
    std::map<std::string, PaperSize> papers = BasicPapers();
    std::vector<QString> templates;
    for (const std::string& folder : folders) {
        const QDir dir(QString::fromStdString(folder));
        if (!dir.exists())
            continue;
        const QFileInfoList files =
            dir.entryInfoList({QStringLiteral("*.xml"), QStringLiteral("*.template")}, QDir::Files, QDir::Name);
        for (const QFileInfo& f : files) {
            if (f.fileName() == QLatin1String("paper-sizes.xml"))
                ReadPapers(f.filePath(), papers, stock.problems_);
            else if (f.fileName() != QLatin1String("categories.xml") && f.fileName() != QLatin1String("vendors.xml"))
                templates.push_back(f.filePath());
        }
    }
    std::vector<Read> read;
    for (const QString& path : templates)
        if (FileReader(path, papers, read, stock.problems_, stock.leftOut_).read())
            stock.installed_ = true;

    // The first of a maker's part wins: the user's folder is read before the system's.
    std::map<std::string, std::size_t> byName;
    std::vector<Read> kept;
    for (Read& r : read)
        if (byName.emplace(Folded(r.product.sheet.name), kept.size()).second)
            kept.push_back(std::move(r));
    for (Read& r : kept) {
        Product& p = r.product;
        if (p.sameAs.empty())
            continue;
        // The part it is the same as may itself be the same as another (Herma 10801 as 4608, 4608
        // as 4102): the chain's described end gives the geometry, its nearest links the rest.
        const Product* model = &p;
        std::string description = p.description;
        std::vector<std::string> categories = p.categories;
        std::string unknown;
        for (std::size_t links = 0; model && !model->sameAs.empty() && links <= kept.size(); ++links) {
            const auto same = byName.find(Folded(model->maker + " " + model->sameAs));
            if (same == byName.end())
                unknown = model->sameAs;
            model = same == byName.end() ? nullptr : &kept[same->second].product;
            if (model && description.empty())
                description = model->description;
            if (model && categories.empty())
                categories = model->categories;
        }
        if (!model || !model->sameAs.empty()) {
            stock.leftOut_.push_back({p.sheet.name, p.file + ":" + std::to_string(r.line) + ": the same as " + p.sameAs +
                                                        (model ? ", and so on round a loop of parts each the same as another"
                                                               : unknown == p.sameAs ? ", which no file describes"
                                                                                     : ", the same as " + unknown +
                                                                                           ", which no file describes")});
            p.sheet.name.clear();
            continue;
        }
        std::string name = p.sheet.name;
        p.sheet = model->sheet;
        p.sheet.name = std::move(name);
        p.description = std::move(description);
        p.categories = std::move(categories);
    }
    for (Read& r : kept)
        if (!r.product.sheet.name.empty())
            stock.products_.push_back(std::move(r.product));
    for (const Product& p : stock.products_) {
        stock.keys_.push_back(Folded(p.sheet.name));
        stock.parts_.push_back(Folded(p.part));
        stock.haystacks_.push_back(Haystack(p));
    }
    return stock;
}

const Product* Stock::find(const std::string& name) const
{
    const std::string key = Folded(name);
    for (std::size_t i = 0; i < products_.size(); ++i)
        if (keys_[i] == key)
            return &products_[i];
    const Product* only = nullptr;
    for (std::size_t i = 0; i < products_.size(); ++i)
        if (parts_[i] == key) {
            if (only && Folded(only->maker) != Folded(products_[i].maker))
                return nullptr;
            if (!only)
                only = &products_[i];
        }
    return only;
}

const std::string* Stock::whyLeftOut(const std::string& name) const
{
    const std::string key = Folded(name);
    for (const auto& [product, why] : leftOut_)
        if (Folded(product) == key)
            return &why;
    return nullptr;
}

std::vector<const Product*> Stock::search(const std::vector<std::string>& words) const
{
    std::vector<std::string> folded;
    for (const std::string& w : words)
        if (std::string f = Folded(w); !f.empty())
            folded.push_back(std::move(f));
    std::vector<const Product*> found;
    for (std::size_t i = 0; i < products_.size(); ++i) {
        bool all = true;
        for (const std::string& w : folded)
            all = all && haystacks_[i].find(w) != std::string::npos;
        if (all)
            found.push_back(&products_[i]);
    }
    return found;
}

std::string ProductLine(const Product& product)
{
    std::string line = product.sheet.name + "  " + SheetSummary(product.sheet);
    if (!product.description.empty())
        line += "; " + product.description;
    return line;
}

} // namespace label
