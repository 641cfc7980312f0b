#include "export/Sheet.h"

#include "Painters.h"

#include "export/PaintAtSize.h"

#include <QGuiApplication>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace label {

namespace {

constexpr double kMmPerInch = 25.4;
// A trial print's cell edges: thin, and grey so that they are never taken for a bar.
constexpr double kOutlineMm = 0.2;
const QColor kOutlineColor(128, 128, 128);

// Hands the writer's bytes on as they come. The document's creation time, written near its
// start, is blanked on the way (the same number of spaces, so every offset stays right): the same
// labels give the same bytes whenever they are written.
class PassingDevice final : public QIODevice {
public:
    explicit PassingDevice(SheetPdf::Write write) : write_(std::move(write)) { open(QIODevice::WriteOnly); }

    bool failed() const { return failed_; }

    // Whatever is still held, for a document shorter than the part searched.
    void flush()
    {
        if (!passing_)
            pass();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override
    {
        if (failed_)
            return -1;
        if (passing_) {
            failed_ = !write_(data, std::size_t(size));
        } else {
            head_.append(data, size);
            if (BlankCreationDate(head_) || head_.size() > kSearched)
                pass();
        }
        return failed_ ? -1 : size;
    }

private:
    // The entry sits in the document's first object; no further than this from the start.
    static constexpr qsizetype kSearched = 4096;

    void pass()
    {
        passing_ = true;
        failed_ = !write_(head_.constData(), std::size_t(head_.size()));
        head_.clear();
    }

    SheetPdf::Write write_;
    QByteArray head_;
    bool passing_ = false;
    bool failed_ = false;
};

// The writer makes every page a whole number of points. A sheet's page is the nearest (A4 is
// 595 x 842, as every program has it); a roll's page is never smaller than its label.
QPageLayout PageLayout(double widthMm, double heightMm, bool roll)
{
    const double points = 72 / kMmPerInch;
    const auto whole = [roll](double pt) { return roll ? std::ceil(pt - 1e-6) : std::round(pt); };
    return QPageLayout(QPageSize(QSizeF(whole(widthMm * points), whole(heightMm * points)), QPageSize::Point,
                                 QString(), QPageSize::FuzzyMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// The cell's shape, its top left corner at (x, y), in the writer's units.
QPainterPath CellShape(const Sheet& sheet, double x, double y, double unitsPerMm)
{
    const QRectF cell(x, y, sheet.cellWidth * unitsPerMm, sheet.cellHeight * unitsPerMm);
    QPainterPath path;
    switch (sheet.shape) {
    case LabelShape::Rectangle:
        path.addRoundedRect(cell, sheet.radius * unitsPerMm, sheet.radius * unitsPerMm);
        break;
    case LabelShape::Round:
    case LabelShape::Ellipse:
        path.addEllipse(cell);
        break;
    case LabelShape::Disc: {
        const double r = sheet.radius * unitsPerMm, hole = sheet.hole * unitsPerMm;
        QPainterPath disc, box;
        disc.addEllipse(cell.center(), r, r);
        box.addRect(cell);
        path = disc.intersected(box);
        QPainterPath middle;
        middle.addEllipse(cell.center(), hole, hole);
        path = path.subtracted(middle);
        break;
    }
    }
    return path;
}

} // namespace

struct SheetPdf::Writer {
    Writer(SheetPdf::Write write, int unitsPerInch) : device(std::move(write)), pdf(&device), resolution(unitsPerInch)
    {
        pdf.setResolution(unitsPerInch);
        pdf.setCreator(QStringLiteral("Barcode Generator"));
    }

    double units(double mm) const { return mm * resolution / kMmPerInch; }

    PassingDevice device;
    QPdfWriter pdf;
    QPainter painter;
    int resolution;
};

SheetPdf::SheetPdf(Sheet sheet, bool outline, Write write)
    : sheet_(std::move(sheet)), outline_(outline), write_(std::move(write))
{
}

SheetPdf::~SheetPdf() = default;

void SheetPdf::skip(long positions) { next_ += positions; }

long SheetPdf::placed() const { return placed_; }

bool SheetPdf::add(const Label& label) { return add(SceneOf(label)); }

bool SheetPdf::add(const Scene& label)
{
    if (label.width <= 0 || label.height <= 0 || !Fits(label, sheet_) ||
        !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const CellPlace place = PlaceOf(sheet_, next_);
    const double cellWidth = sheet_.roll ? WidthMm(label) : sheet_.cellWidth;
    const double cellHeight = sheet_.roll ? HeightMm(label) : sheet_.cellHeight;
    const QPageLayout layout = sheet_.roll ? PageLayout(cellWidth, cellHeight, true)
                                           : PageLayout(sheet_.pageWidth, sheet_.pageHeight, false);
    if (!writer_) {
        // The first label's units are the document's, so its labels need no scaling.
        writer_ = std::make_unique<Writer>(write_, label.unitsPerInch);
        writer_->pdf.setPageLayout(layout);
        if (!writer_->painter.begin(&writer_->pdf))
            return false;
        page_ = 0;
    }
    QPainter& painter = writer_->painter;
    // Pages left empty by a skip of more than a sheet come out blank, so the next label still
    // lands on the sheet it was counted for.
    while (page_ < place.page) {
        endPage();
        writer_->pdf.setPageLayout(layout);
        writer_->pdf.newPage();
        ++page_;
    }
    // Centred in its cell (below a disc's hole), its corner on a whole unit: a printed label
    // counts in its printer's dots, so every bar edge stays on the printer's grid (half a dot from
    // the centre at most).
    const CellOffset offset = OffsetInCell(WidthMm(label), HeightMm(label), sheet_);
    const double x = std::round(writer_->units(place.x + offset.x));
    const double y = std::round(writer_->units(place.y + offset.y));
    if (sheet_.roll) {
        PaintAtSize(painter, label, x, y);
    } else {
        // Nothing outside the cell's shape: a label's white ground must not cover a neighbour's
        // corner or the disc's hole.
        painter.save();
        painter.setClipPath(CellShape(sheet_, writer_->units(place.x), writer_->units(place.y), writer_->units(1)));
        PaintAtSize(painter, label, x, y);
        painter.restore();
    }
    ++next_;
    ++placed_;
    return true;
}

void SheetPdf::endPage()
{
    if (!outline_ || sheet_.roll)
        return;
    QPainter& painter = writer_->painter;
    painter.save();
    painter.setPen(QPen(kOutlineColor, writer_->units(kOutlineMm)));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < sheet_.perPage(); ++i) {
        const CellPlace cell = PlaceOf(sheet_, i);
        painter.drawPath(CellShape(sheet_, writer_->units(cell.x), writer_->units(cell.y), writer_->units(1)));
    }
    painter.restore();
}

bool SheetPdf::finish()
{
    if (!writer_)
        return false;
    endPage();
    const bool painted = writer_->painter.end();
    writer_->device.flush();
    const bool ok = painted && !writer_->device.failed() && placed_ > 0;
    writer_.reset();
    return ok;
}

} // namespace label
