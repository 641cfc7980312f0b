#pragma once

#include "export/Label.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Sheets of labels: equal cells in a grid on a page, filled left to right and top to bottom, a
// page a sheet, written as one vector PDF.
namespace label {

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

    int perPage() const { return columns * rows; }
    bool operator==(const Sheet&) const = default;
};

// The sheets people buy, by their published geometry, and the roll.
const std::vector<Sheet>& BuiltInSheets();

// A built-in sheet by its name, or a grid of one's own:
//   custom:page=WxH,label=WxH,grid=CxR[,margin=LxT][,pitch=XxY]
// in millimetres, or inches with "in" after a size (page=8.5x11in); page also takes a4 or letter.
// Without margin the grid is centred on the page; without pitch the cells touch. Nothing, and
// `error` says why, for an unknown name or a grid that does not fit its page.
std::optional<Sheet> SheetNamed(const std::string& name, std::string& error);

// The built-in sheets, a line each: name, labels a page, label size, page, margins and pitch.
std::string SheetList();

// Where the n-th position of a run of sheets (0 first) is: its page (0 first) and its cell's top
// left corner, in millimetres. A roll's every position is the top left of its own page.
struct CellPlace {
    long page = 0;
    double x = 0;
    double y = 0;
};
CellPlace PlaceOf(const Sheet& sheet, long position);

// A label's printed size, in millimetres.
double WidthMm(const Label& label);
double HeightMm(const Label& label);
// Whether the label goes into a cell of the sheet as it is (any label goes onto a roll).
bool Fits(const Label& label, const Sheet& sheet);

// Writes labels onto sheets as a PDF in the order they are added: each centred in its cell, bars
// as rectangles and the caption as real text in its embedded face. The bytes go to `write` as
// they are made (a page at a time, so a long run takes no more memory than a short one), and
// the same labels give the same bytes. One object is used by one thread at a time; it needs the
// program's QGuiApplication.
class SheetPdf {
public:
    // Takes the next bytes of the file; false when they cannot be written, which ends the file.
    using Write = std::function<bool(const char* data, std::size_t size)>;

    // With `outline`, every cell's edge is drawn in grey on each page, for a trial on plain paper.
    SheetPdf(Sheet sheet, bool outline, Write write);
    ~SheetPdf();
    SheetPdf(const SheetPdf&) = delete;
    SheetPdf& operator=(const SheetPdf&) = delete;

    // Leaves the next `positions` cells empty (the used part of a sheet).
    void skip(long positions);
    // Places the label in the next cell. False, and nothing placed, when it does not fit one.
    bool add(const Label& label);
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
