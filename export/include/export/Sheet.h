#pragma once

#include "export/Label.h"
#include "export/Scene.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Sheets of labels: equal cells in one or more grids on a page, each grid filled left to right
// and top to bottom, a page a sheet, written as one vector PDF.
namespace label {

// What a label's cell is cut as. Round and Ellipse fill their cell; a Disc (a CD label) is a
// circle of `radius` with a hole in its middle, its cell the circle's box or a narrower box that
// cuts the circle (business-card CDs).
enum class LabelShape { Rectangle, Round, Ellipse, Disc };

// A further grid of the same cells on the page (a sheet of CD labels with one more disc between
// two columns). Lengths as the sheet's.
struct SheetGrid {
    double left = 0;
    double top = 0;
    double pitchX = 0;
    double pitchY = 0;
    int columns = 1;
    int rows = 1;
    bool operator==(const SheetGrid&) const = default;
};

// The page sizes a PDF holds: 3 to 14 400 units of 1/72 inch a side (200 inches), the format's
// limits; readers refuse or mangle pages outside them.
inline constexpr double kMinPdfPageMm = 3 / 72.0 * 25.4;
inline constexpr double kMaxPdfPageMm = 14400 / 72.0 * 25.4;
// The most labels a custom sheet puts on a page: a page is drawn whole before it is written (a
// page of ten thousand labels takes some 100 MB), and no sheet sold has more than a few hundred.
inline constexpr int kMaxLabelsPerPage = 10000;

// Every length in millimetres, measured from the page's top left corner.
struct Sheet {
    std::string name;
    double pageWidth = 0;
    double pageHeight = 0;
    double left = 0;       // the first cell's left edge
    double top = 0;        // the first cell's top edge
    double cellWidth = 0;
    double cellHeight = 0;
    double pitchX = 0;     // from one cell's left edge to the next one's
    double pitchY = 0;     // from one row's top edge to the next one's
    int columns = 1;
    int rows = 1;
    bool roll = false;     // one label a page, the page the label's size; no other field counts
    LabelShape shape = LabelShape::Rectangle;
    double radius = 0;     // Rectangle: its corners' (0 square); Disc: the outer circle's
    double hole = 0;       // Disc: the hole's radius
    std::vector<SheetGrid> moreGrids = {}; // after the first grid above, filled in this order
    std::string paper = {}; // the page's name where it has one (A4, US-Letter)

    int perPage() const
    {
        int cells = columns * rows;
        for (const SheetGrid& g : moreGrids)
            cells += g.columns * g.rows;
        return cells;
    }
    bool operator==(const Sheet&) const = default;
};

// The sheets people buy, by their published geometry, and the roll.
const std::vector<Sheet>& BuiltInSheets();

// A built-in sheet by its name, a product of the label stock (Stock.h) by maker and part
// ("Avery L7160", any case), or a grid of one's own:
//   custom:page=WxH,label=WxH,grid=CxR[,margin=LxT][,pitch=XxY]
// in millimetres, or inches with "in" after a size (page=8.5x11in); page also takes a4 or letter.
// Without margin the grid is centred on the page; without pitch the cells touch. Nothing, and
// `error` says why, for an unknown name or a grid that does not fit its page.
std::optional<Sheet> SheetNamed(const std::string& name, std::string& error);

// The built-in sheets and then the stock's products whose maker, part, description, paper or
// category holds every one of `words` (any case; none: all of them), a line each: name, labels a
// page, their shape and size, the page.
std::string SheetList(const std::vector<std::string>& words = {});

// A line of SheetList: what the sheet's labels are and where, for a person choosing one.
std::string SheetSummary(const Sheet& sheet);

// Where the n-th position of a run of sheets (0 first) is: its page (0 first) and its cell's top
// left corner, in millimetres, the first grid's cells first. A roll's every position is the top
// left of its own page.
struct CellPlace {
    long page = 0;
    double x = 0;
    double y = 0;
};
CellPlace PlaceOf(const Sheet& sheet, long position);

// A label's printed size, in millimetres.
double WidthMm(const Label& label);
double HeightMm(const Label& label);
// Whether a label of this printed size goes into a cell of the sheet as it is, all of it inside
// the cell's shape (clear of a round label's edge, a rounded corner, a disc's hole), its own
// corners rounded `cornerRadiusMm` (a document's label cut as its cell is); any label goes onto a
// roll.
bool Fits(double widthMm, double heightMm, const Sheet& sheet, double cornerRadiusMm = 0);
bool Fits(const Label& label, const Sheet& sheet);
bool Fits(const Scene& scene, const Sheet& sheet);
// Why a scene goes into no cell of the sheet, as a user reads it: larger than the cells, or its
// corners outside their shape; nothing when it goes in.
std::optional<std::string> WhyNotInCell(const Scene& scene, const Sheet& sheet);

// Where a label of this printed size goes in its cell: its top left corner from the cell's, in
// millimetres. Centred, except on a disc, where the middle is the hole: centred across, in the
// ring below the hole.
struct CellOffset {
    double x = 0;
    double y = 0;
};
CellOffset OffsetInCell(double widthMm, double heightMm, const Sheet& sheet);

// Writes labels onto sheets as a PDF in the order they are added: each centred in its cell, bars
// as rectangles and the caption as real text in its embedded face. The bytes go to `write` as
// they are made (a page at a time, so a long run takes no more memory than a short one), and
// the same labels give the same bytes. One object is used by one thread at a time; it needs the
// program's QGuiApplication.
class SheetPdf {
public:
    // Takes the next bytes of the file; false when they cannot be written, which ends the file.
    using Write = std::function<bool(const char* data, std::size_t size)>;

    // With `outline`, every cell's edge is drawn in grey on each page, for a trial on plain paper:
    // the cell's own shape (rounded corners, a circle, a disc with its hole). Nothing of a label
    // is drawn outside its cell's shape.
    SheetPdf(Sheet sheet, bool outline, Write write);
    ~SheetPdf();
    SheetPdf(const SheetPdf&) = delete;
    SheetPdf& operator=(const SheetPdf&) = delete;

    // Leaves the next `positions` cells empty (the used part of a sheet).
    void skip(long positions);
    // Places the label in the next cell. False, and nothing placed, when it does not fit one.
    bool add(const Label& label);
    // The same for a scene: a document's label for one row.
    bool add(const Scene& scene);
    // Labels placed so far.
    long placed() const;
    // Ends the file. False when a write failed or no label was placed (there is no file then).
    bool finish();

private:
    struct Writer;
    void endPage();

    Sheet sheet_;
    bool outline_;
    Write write_;
    long next_ = 0;   // the next position
    long placed_ = 0;
    long page_ = -1;  // the page being painted
    std::unique_ptr<Writer> writer_;
};

} // namespace label
