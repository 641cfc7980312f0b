#include "export/Sheet.h"

#include "export/Stock.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string_view>

namespace label {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kA4Width = 210, kA4Height = 297;
constexpr double kLetterWidth = 8.5 * kMmPerInch, kLetterHeight = 11 * kMmPerInch;
// Rounding in a size written to a tenth of a millimetre is no reason to refuse a grid.
constexpr double kSlack = 1e-6;

// A grid from its label size, count, margins and pitch, named by its geometry.
Sheet Grid(const char* name, double pageWidth, double pageHeight, int columns, int rows, double width, double height,
           double left, double top, double pitchX, double pitchY)
{
    Sheet s;
    s.name = name;
    s.pageWidth = pageWidth, s.pageHeight = pageHeight;
    s.left = left, s.top = top, s.cellWidth = width, s.cellHeight = height, s.pitchX = pitchX, s.pitchY = pitchY;
    s.columns = columns, s.rows = rows;
    s.paper = pageWidth == kA4Width ? "A4" : "US-Letter";
    return s;
}

Sheet Roll()
{
    Sheet s;
    s.name = "roll";
    s.roll = true;
    return s;
}

// Letter sheets are published in inches.
Sheet LetterGrid(const char* name, int columns, int rows, double width, double height, double left, double top,
                 double pitchX, double pitchY)
{
    return Grid(name, kLetterWidth, kLetterHeight, columns, rows, width * kMmPerInch, height * kMmPerInch,
                left * kMmPerInch, top * kMmPerInch, pitchX * kMmPerInch, pitchY * kMmPerInch);
}

std::string Number(double mm)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(mm * 1000) / 1000);
    return text;
}

// "WxH" (or "CxR"), each a positive number; `inches` scales both when the pair ends in "in".
bool Pair(std::string_view text, double& a, double& b, bool allowInches)
{
    double scale = 1;
    if (allowInches && text.ends_with("in")) {
        scale = kMmPerInch;
        text.remove_suffix(2);
    } else if (allowInches && text.ends_with("mm")) {
        text.remove_suffix(2);
    }
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    const std::string first(text.substr(0, x)), second(text.substr(x + 1));
    char* end = nullptr;
    a = std::strtod(first.c_str(), &end);
    if (first.empty() || *end != '\0')
        return false;
    b = std::strtod(second.c_str(), &end);
    if (second.empty() || *end != '\0')
        return false;
    if (!std::isfinite(a) || !std::isfinite(b) || a < 0 || b < 0)
        return false;
    a *= scale;
    b *= scale;
    return true;
}

std::optional<Sheet> CustomSheet(const std::string& name, std::string_view parts, std::string& error)
{
    Sheet s;
    s.name = name;
    bool page = false, label = false, grid = false, margin = false, pitch = false;
    while (!parts.empty()) {
        const std::size_t comma = parts.find(',');
        const std::string_view item = parts.substr(0, comma);
        parts.remove_prefix(comma == std::string_view::npos ? parts.size() : comma + 1);
        const std::size_t equals = item.find('=');
        const std::string_view key = item.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
        bool ok = false;
        if (key == "page") {
            page = true;
            if (value == "a4" || value == "A4") {
                s.pageWidth = kA4Width, s.pageHeight = kA4Height, ok = true;
            } else if (value == "letter") {
                s.pageWidth = kLetterWidth, s.pageHeight = kLetterHeight, ok = true;
            } else {
                ok = Pair(value, s.pageWidth, s.pageHeight, true) && s.pageWidth > 0 && s.pageHeight > 0;
            }
        } else if (key == "label") {
            label = true;
            ok = Pair(value, s.cellWidth, s.cellHeight, true) && s.cellWidth > 0 && s.cellHeight > 0;
        } else if (key == "grid") {
            grid = true;
            double c = 0, r = 0;
            ok = Pair(value, c, r, false) && c >= 1 && r >= 1 && c <= 1000 && r <= 1000 && c == std::floor(c) &&
                 r == std::floor(r);
            s.columns = int(c), s.rows = int(r);
        } else if (key == "margin") {
            margin = true;
            ok = Pair(value, s.left, s.top, true);
        } else if (key == "pitch") {
            pitch = true;
            ok = Pair(value, s.pitchX, s.pitchY, true);
        } else {
            error = "unknown part '" + std::string(item) + "' of --sheet custom: (page=, label=, grid=, margin=, pitch=)";
            return std::nullopt;
        }
        if (!ok) {
            error = "invalid '" + std::string(item) + "' in --sheet custom:";
            return std::nullopt;
        }
    }
    if (!page || !label || !grid) {
        error = "--sheet custom: needs page=WxH, label=WxH and grid=CxR";
        return std::nullopt;
    }
    if (s.perPage() > kMaxLabelsPerPage) {
        error = "--sheet custom: grid=" + std::to_string(s.columns) + "x" + std::to_string(s.rows) + " is " +
                std::to_string(s.perPage()) + " labels a page, more than the " + std::to_string(kMaxLabelsPerPage) +
                " a page may hold (a page is drawn whole before it is written)";
        return std::nullopt;
    }
    for (const double side : {s.pageWidth, s.pageHeight})
        if (side < kMinPdfPageMm || side > kMaxPdfPageMm) {
            error = "--sheet custom: a page of " + Number(s.pageWidth) + " x " + Number(s.pageHeight) +
                    " mm is outside what a PDF holds (each side " + Number(kMinPdfPageMm) + " to " +
                    Number(kMaxPdfPageMm) + " mm, 200 inches)";
            return std::nullopt;
        }
    if (!pitch) {
        s.pitchX = s.cellWidth;
        s.pitchY = s.cellHeight;
    }
    if (s.pitchX + kSlack < s.cellWidth || s.pitchY + kSlack < s.cellHeight) {
        error = "--sheet custom: the pitch is smaller than the label, so labels overlap";
        return std::nullopt;
    }
    const double gridWidth = (s.columns - 1) * s.pitchX + s.cellWidth;
    const double gridHeight = (s.rows - 1) * s.pitchY + s.cellHeight;
    if (!margin) {
        s.left = (s.pageWidth - gridWidth) / 2;
        s.top = (s.pageHeight - gridHeight) / 2;
    }
    if (s.left < -kSlack || s.top < -kSlack || s.left + gridWidth > s.pageWidth + kSlack ||
        s.top + gridHeight > s.pageHeight + kSlack) {
        error = "--sheet custom: the labels do not fit on the page (" + Number(gridWidth) + " x " +
                Number(gridHeight) + " mm of labels from " + Number(s.left) + ", " + Number(s.top) + " on a " +
                Number(s.pageWidth) + " x " + Number(s.pageHeight) + " mm page)";
        return std::nullopt;
    }
    return s;
}

} // namespace

const std::vector<Sheet>& BuiltInSheets()
{
    // The makers' published templates: margins to the first label's edge, pitch from a label's
    // edge to the next one's. Each grid is centred on its page, as the templates are.
    static const std::vector<Sheet> sheets = {
        Grid("a4-3x7-63.5x38.1", kA4Width, kA4Height, 3, 7, 63.5, 38.1, 7.25, 15.15, 66.0, 38.1),
        Grid("a4-3x8-63.5x33.9", kA4Width, kA4Height, 3, 8, 63.5, 33.9, 7.25, 12.9, 66.0, 33.9),
        Grid("a4-2x7-99.1x38.1", kA4Width, kA4Height, 2, 7, 99.1, 38.1, 4.65, 15.15, 101.6, 38.1),
        Grid("a4-4x10-48.5x25.4", kA4Width, kA4Height, 4, 10, 48.5, 25.4, 8.0, 21.5, 48.5, 25.4),
        Grid("a4-5x13-38.1x21.2", kA4Width, kA4Height, 5, 13, 38.1, 21.2, 4.75, 10.7, 40.6, 21.2),
        LetterGrid("letter-3x10-2.625x1", 3, 10, 2.625, 1, 0.1875, 0.5, 2.75, 1),
        LetterGrid("letter-2x10-4x1", 2, 10, 4, 1, 0.15625, 0.5, 4.1875, 1),
        LetterGrid("letter-4x20-1.75x0.5", 4, 20, 1.75, 0.5, 0.28125, 0.5, 2.0625, 0.5),
        Roll(),
    };
    return sheets;
}

std::optional<Sheet> SheetNamed(const std::string& name, std::string& error)
{
    constexpr std::string_view kCustom = "custom:";
    if (std::string_view(name).starts_with(kCustom))
        return CustomSheet(name, std::string_view(name).substr(kCustom.size()), error);
    for (const Sheet& sheet : BuiltInSheets())
        if (sheet.name == name)
            return sheet;
    const Stock& stock = Stock::System();
    if (const Product* product = stock.find(name))
        return product->sheet;
    if (const std::string* why = stock.whyLeftOut(name))
        error = "the label stock's '" + name + "' cannot be used: " + *why;
    else if (!stock.installed())
        error = "unknown sheet '" + name +
                "': no label stock database is installed, so only the built-in sheets are known (the templates "
                "of Debian's glabels-data: sudo apt install glabels-data); --sheet-list names them, or give "
                "custom:...";
    else
        error = "unknown sheet '" + name + "' (--sheet-list WORDS finds a product by maker, part or description, "
                "or give custom:...)";
    return std::nullopt;
}

std::string SheetSummary(const Sheet& s)
{
    if (s.roll)
        return "one label a page, the page the label's size";
    std::string what;
    const std::string labels = s.perPage() == 1 ? " label" : " labels";
    switch (s.shape) {
    case LabelShape::Rectangle:
        what = labels + " of " + Number(s.cellWidth) + " x " + Number(s.cellHeight) + " mm";
        if (s.radius > 0)
            what += " (corners rounded " + Number(s.radius) + " mm)";
        break;
    case LabelShape::Round:
        what = " round" + labels + " of " + Number(s.cellWidth) + " mm across";
        break;
    case LabelShape::Ellipse:
        what = " elliptical" + labels + " of " + Number(s.cellWidth) + " x " + Number(s.cellHeight) + " mm";
        break;
    case LabelShape::Disc:
        what = " disc" + labels + " of " + Number(2 * s.radius) + " mm across, a hole of " + Number(2 * s.hole) + " mm";
        if (s.cellWidth + kSlack < 2 * s.radius || s.cellHeight + kSlack < 2 * s.radius)
            what += ", cut to " + Number(s.cellWidth) + " x " + Number(s.cellHeight) + " mm";
        break;
    }
    std::string line = std::to_string(s.perPage()) + what + " on " +
                       (s.paper.empty() ? Number(s.pageWidth) + " x " + Number(s.pageHeight) + " mm"
                                        : s.paper + " (" + Number(s.pageWidth) + " x " + Number(s.pageHeight) + " mm)");
    if (s.moreGrids.empty())
        line += "; margins " + Number(s.left) + " left, " + Number(s.top) + " top; pitch " + Number(s.pitchX) +
                " x " + Number(s.pitchY) + " mm";
    else
        line += " in " + std::to_string(s.moreGrids.size() + 1) + " grids";
    return line;
}

std::string SheetList(const std::vector<std::string>& words)
{
    std::ostringstream out;
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = char(std::tolower((unsigned char)c));
        return text;
    };
    for (const Sheet& s : BuiltInSheets()) {
        const std::string line = s.name + "  " + SheetSummary(s);
        bool all = true;
        for (const std::string& w : words)
            all = all && lower(line).find(lower(w)) != std::string::npos;
        if (all)
            out << line << "\n";
    }
    for (const Product* p : Stock::System().search(words))
        out << ProductLine(*p) << "\n";
    return out.str();
}

CellPlace PlaceOf(const Sheet& sheet, long position)
{
    if (sheet.roll)
        return {position, 0, 0};
    const long perPage = sheet.perPage();
    long within = position % perPage;
    SheetGrid grid{sheet.left, sheet.top, sheet.pitchX, sheet.pitchY, sheet.columns, sheet.rows};
    for (std::size_t next = 0; within >= long(grid.columns) * grid.rows && next < sheet.moreGrids.size(); ++next) {
        within -= long(grid.columns) * grid.rows;
        grid = sheet.moreGrids[next];
    }
    return {position / perPage, grid.left + double(within % grid.columns) * grid.pitchX,
            grid.top + double(within / grid.columns) * grid.pitchY};
}

double WidthMm(const Label& label)
{
    const int width = label.rotation == 90 || label.rotation == 270 ? label.height : label.width;
    return width * kMmPerInch / label.unitsPerInch;
}

double HeightMm(const Label& label)
{
    const int height = label.rotation == 90 || label.rotation == 270 ? label.width : label.height;
    return height * kMmPerInch / label.unitsPerInch;
}

namespace {

// How far below a disc's centre a label of this size may start, and how far down it may reach, to
// stay clear of the hole and inside the circle; nothing when it cannot.
std::optional<std::pair<double, double>> RingBelowHole(double w, double h, const Sheet& s)
{
    const double across = w / 2;
    if (across >= s.radius)
        return std::nullopt;
    const double deepest = std::min(std::sqrt(s.radius * s.radius - across * across), s.cellHeight / 2);
    if (s.hole + h > deepest + kSlack)
        return std::nullopt;
    return std::pair(s.hole, deepest);
}

} // namespace

bool Fits(double w, double h, const Sheet& s, double cornerRadius)
{
    if (s.roll)
        return true;
    if (w > s.cellWidth + kSlack || h > s.cellHeight + kSlack)
        return false;
    if (s.shape == LabelShape::Disc)
        return RingBelowHole(w, h, s).has_value();
    // The label's corner, from the cell's centre, against the shape's edge: its arc when its
    // corners are rounded (a point when they are square), point by point. A label cut as its cell
    // is, with the same or rounder corners, goes in; a square one may not.
    const double r = std::clamp(cornerRadius, 0.0, std::min(w, h) / 2);
    const double cx = w / 2 - r, cy = h / 2 - r;
    // A hundredth of a millimetre: far below what a printer places, far above the samples' error.
    constexpr double kNear = 0.01;
    constexpr int kSteps = 64;
    for (int step = 0; step <= (r > 0 ? kSteps : 0); ++step) {
        const double angle = step * (std::numbers::pi / 2) / kSteps;
        const double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
        if (s.shape == LabelShape::Rectangle) {
            const double rc = s.radius;
            const double dx = x - (s.cellWidth / 2 - rc), dy = y - (s.cellHeight / 2 - rc);
            if (dx > 0 && dy > 0 && std::hypot(dx, dy) > rc + kNear)
                return false;
        } else {
            const double a = s.cellWidth / 2 + kNear, b = s.cellHeight / 2 + kNear;
            if ((x * x) / (a * a) + (y * y) / (b * b) > 1 + kSlack)
                return false;
        }
    }
    return true;
}

bool Fits(const Label& label, const Sheet& sheet) { return Fits(WidthMm(label), HeightMm(label), sheet); }

bool Fits(const Scene& scene, const Sheet& sheet)
{
    return Fits(WidthMm(scene), HeightMm(scene), sheet, scene.radius * 25.4 / scene.unitsPerInch);
}

std::optional<std::string> WhyNotInCell(const Scene& scene, const Sheet& sheet)
{
    if (Fits(scene, sheet))
        return std::nullopt;
    const double w = WidthMm(scene), h = HeightMm(scene);
    char said[192];
    if (w > sheet.cellWidth + kSlack || h > sheet.cellHeight + kSlack)
        std::snprintf(said, sizeof said, "the label is %.1f x %.1f mm, larger than the sheet's %.1f x %.1f mm labels", w,
                      h, sheet.cellWidth, sheet.cellHeight);
    else
        std::snprintf(said, sizeof said,
                      "the label's corners (%.1f x %.1f mm, rounded %.2f mm) stand outside the sheet's %.1f x %.1f mm "
                      "labels%s",
                      w, h, scene.radius * 25.4 / scene.unitsPerInch, sheet.cellWidth, sheet.cellHeight,
                      sheet.shape == LabelShape::Rectangle ? (", rounded " + Number(sheet.radius) + " mm").c_str()
                                                           : " as they are cut");
    return std::string(said);
}

CellOffset OffsetInCell(double w, double h, const Sheet& s)
{
    if (s.roll)
        return {0, 0};
    CellOffset offset{(s.cellWidth - w) / 2, (s.cellHeight - h) / 2};
    if (s.shape == LabelShape::Disc)
        if (const auto ring = RingBelowHole(w, h, s))
            offset.y = s.cellHeight / 2 + (ring->first + ring->second - h) / 2;
    return offset;
}

} // namespace label
