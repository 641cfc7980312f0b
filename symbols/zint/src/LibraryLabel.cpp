#include "symbols/LibrarySymbol.h"

#include "Encoder.h"
#include "IsbnRanges.h"
#include "Placing.h"
#include "surface/TextMeasure.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace symbols {

namespace {

using detail::Modules;
using label::Box;
using label::Caption;

// A caption line with the height it takes, for sizing the label around it.
struct Text {
    Caption caption;
    int height = 0;
};

// A symbol drawn from its own origin (its first module's left edge and its bars' top), with the
// quiet zone it needs, in window pixels.
struct Drawing {
    std::vector<Box> boxes;
    std::vector<Text> texts;
    int left = 0, top = 0, right = 0, bottom = 0; // the symbol and its quiet zones
    std::vector<int> elementEdges;                // a two-width symbol's (label::Label's)
};

// The caption's face: Arial's metrics (Liberation Sans on Linux), whose digits are all as wide.
Text TextAt(std::string text, int centreX, int baselineY, int pixelSize)
{
    surface::DeviceContext::LogFont font;
    font.lfHeight = -pixelSize;
    font.lfWeight = 400;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfPitchAndFamily = 2;
    const std::string face = "Arial";
    std::copy(face.begin(), face.end(), font.lfFaceName.begin());
    const surface::TextMeasure measure(font);
    const int width = measure.advance(text);
    const int ascent = measure.metrics().tmAscent;
    Text out;
    out.caption = Caption{std::move(text), font, centreX - width / 2, baselineY - ascent, width, ascent, 0, surface::kBlack};
    out.height = measure.metrics().tmHeight;
    return out;
}

// `margin`: white above and below the bars and text of a linear symbol, whose standard asks for
// quiet zones at its sides only.
label::Label Framed(Drawing d, int moduleWidth, int margin)
{
    int left = d.left, right = d.right, top = d.top, bottom = d.bottom;
    for (const Text& t : d.texts) {
        left = std::min(left, t.caption.x);
        right = std::max(right, t.caption.x + t.caption.width);
        top = std::min(top, t.caption.y);
        bottom = std::max(bottom, t.caption.y + t.height);
    }
    const Frame frame = FrameAround(left, right, top, bottom, margin);
    left = frame.left;
    top = frame.top;

    label::Label out;
    out.width = frame.width;
    out.height = frame.height;
    out.moduleWidth = moduleWidth;
    out.barColor = surface::kBlack;
    for (Box& b : d.boxes) {
        b.x -= left;
        b.y -= top;
    }
    out.boxes = std::move(d.boxes);
    for (int& edge : d.elementEdges)
        edge -= left;
    out.elementEdges = std::move(d.elementEdges);
    for (Text& t : d.texts) {
        t.caption.x -= left;
        t.caption.y -= top;
        out.texts.push_back(std::move(t.caption));
    }
    return out;
}

// Dark runs of a row as boxes from y, `height` high; a run is cut where `tall` changes, and a
// tall module's box reaches `extra` further down.
void AddRuns(const Modules& m, int row, int y, int height, int moduleWidth, std::vector<Box>& boxes,
             bool (*tall)(int column) = nullptr, int extra = 0)
{
    for (int c = 0; c < m.width;) {
        if (!m.at(row, c)) {
            ++c;
            continue;
        }
        const bool isTall = tall && tall(c);
        int end = c + 1;
        while (end < m.width && m.at(row, end) && (tall ? tall(end) : false) == isTall)
            ++end;
        boxes.push_back({c * moduleWidth, y, (end - c) * moduleWidth, height + (isTall ? extra : 0)});
        c = end;
    }
}

// `width` modules as bits, the first the lowest, eight at a time: each byte's bits folded into its
// lowest, which the multiply gathers into the top byte. The words' bits past the row are clear.
void PackRow(const std::uint8_t* row, std::size_t width, std::uint64_t* words)
{
    std::size_t c = 0;
    for (; c + 8 <= width; c += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, row + c, 8);
        eight |= eight >> 4;
        eight |= eight >> 2;
        eight |= eight >> 1;
        eight &= 0x0101010101010101ull;
        const std::uint64_t packed = (eight * 0x0102040810204080ull) >> 56;
        if (c % 64 == 0)
            words[c / 64] = packed;
        else
            words[c / 64] |= packed << (c % 64);
    }
    if (c % 64 == 0)
        words[c / 64] = 0;
    for (; c < width; ++c)
        words[c / 64] |= std::uint64_t(row[c] != 0) << (c % 64);
}

// 2D symbols: every dark run of a row, runs of the same columns in the next rows joined into one
// box, so files hold a few hundred rectangles rather than thousands.
Drawing Matrix(const Modules& m, int moduleWidth, int rowModules, int quiet)
{
    Drawing d;
    // For each column where a run of the row above began: its box, and the run's width.
    struct Open {
        std::size_t box = 0;
        int width = 0;
        int row = -1;
    };
    std::vector<Open> open(std::size_t(m.width));
    const int rowHeight = rowModules * moduleWidth;
    d.boxes.reserve(m.dark.size() / 4);
    // A row as bits, 64 modules a word, those past the row clear: a run's ends are then found a
    // word at a time rather than by a branch at every module.
    std::vector<std::uint64_t> bits(std::size_t(m.width) / 64 + 1);
    // The first module from `from` on that is dark (or light); m.width when no dark one is left.
    const auto NextFrom = [&](int from, bool dark) {
        std::size_t w = std::size_t(from) / 64;
        std::uint64_t word = (dark ? bits[w] : ~bits[w]) & (~std::uint64_t(0) << (from % 64));
        while (word == 0) {
            if (++w == bits.size())
                return m.width;
            word = dark ? bits[w] : ~bits[w];
        }
        return std::min(m.width, int(w * 64) + std::countr_zero(word));
    };
    for (int r = 0; r < m.rows; ++r) {
        const std::uint8_t* row = m.dark.data() + std::size_t(r) * std::size_t(m.width);
        PackRow(row, std::size_t(m.width), bits.data());
        for (int c = NextFrom(0, true); c < m.width; c = NextFrom(c, true)) {
            const int end = NextFrom(c, false);
            Open& above = open[std::size_t(c)];
            if (above.row == r - 1 && above.width == end - c) {
                d.boxes[above.box].height += rowHeight;
            } else {
                above.box = d.boxes.size();
                above.width = end - c;
                d.boxes.push_back({c * moduleWidth, r * rowHeight, (end - c) * moduleWidth, rowHeight});
            }
            above.row = r;
            c = end;
        }
    }
    const int q = quiet * moduleWidth;
    d.left = -q;
    d.top = -q;
    d.right = m.width * moduleWidth + q;
    d.bottom = m.rows * rowHeight + q;
    return d;
}

// EAN and UPC: where guard bars are (the bars that reach down between the digits), the quiet
// zones, and where the digits go under the bars.
struct RetailShape {
    int width;                 // modules of the main symbol
    int barModules;            // data bars' height
    int quietLeft, quietRight; // modules
    bool (*guard)(int column);
};

bool Ean13Guard(int c) { return c < 3 || (c >= 45 && c < 50) || (c >= 92 && c < 95); }
bool Ean8Guard(int c) { return c < 3 || (c >= 31 && c < 36) || (c >= 64 && c < 67); }
// UPC-A's first and last digits are as long as its guards.
bool UpcAGuard(int c) { return c < 10 || (c >= 45 && c < 50) || (c >= 85 && c < 95); }
bool UpcEGuard(int c) { return c < 3 || (c >= 45 && c < 51); }

RetailShape ShapeOf(Kind kind)
{
    switch (kind) {
    // Data bars of at least the 22.85 mm (EAN-8 18.23 mm) ISO/IEC 15420 gives them at 0.330 mm.
    case Kind::Ean8: return {67, 56, 7, 7, Ean8Guard};
    case Kind::UpcA: return {95, 70, 9, 9, UpcAGuard};
    case Kind::UpcE: return {51, 70, 9, 7, UpcEGuard};
    default: return {95, 70, 11, 7, Ean13Guard};
    }
}

constexpr int kGuardExtra = 5;     // modules the guard bars reach below the data bars
constexpr int kDigitSize = 9;      // the digits' pixel size, in modules
constexpr int kSmallDigitSize = 7; // UPC's outer digits
constexpr int kAddOnQuiet = 5;     // right of an add-on
constexpr double kIsbnLinePoints = 9;

Drawing Retail(Kind kind, const Modules& m, const std::string& data, const Look& look)
{
    const RetailShape shape = ShapeOf(kind);
    const int mw = look.moduleWidth;
    const std::size_t plus = data.find('+');
    const std::string digits = data.substr(0, plus);
    const std::string addOn = plus == std::string::npos ? std::string() : data.substr(plus + 1);
    Drawing d;
    const int barHeight = shape.barModules * mw;
    const int guardBottom = barHeight + kGuardExtra * mw;

    // The main symbol's columns, then the add-on's after the gap.
    Modules main = m;
    main.width = std::min(shape.width, m.width);
    main.dark.resize(std::size_t(main.width));
    AddRuns(main, 0, 0, barHeight, mw, d.boxes, shape.guard, kGuardExtra * mw);
    int addOnStart = m.width;
    for (int c = shape.width; c < m.width; ++c)
        if (m.at(0, c)) {
            addOnStart = c;
            break;
        }

    const int baseline = guardBottom + 3 * mw; // the digits' tops just clear the data bars
    const auto Under = [&](std::string text, double centre, int size) {
        if (look.caption)
            d.texts.push_back(TextAt(std::move(text), int(std::lround(centre * mw)), baseline, size * mw));
    };
    switch (kind) {
    case Kind::Ean8:
        Under(digits.substr(0, 4), 17, kDigitSize);
        Under(digits.substr(4, 4), 50, kDigitSize);
        break;
    case Kind::UpcA:
        Under(digits.substr(0, 1), -shape.quietLeft / 2.0, kSmallDigitSize);
        Under(digits.substr(1, 5), 27.5, kDigitSize);
        Under(digits.substr(6, 5), 67.5, kDigitSize);
        Under(digits.substr(11, 1), shape.width + shape.quietRight / 2.0, kSmallDigitSize);
        break;
    case Kind::UpcE:
        Under(digits.substr(0, 1), -shape.quietLeft / 2.0, kSmallDigitSize);
        Under(digits.substr(1, 6), 24, kDigitSize);
        Under(digits.substr(7, 1), shape.width + shape.quietRight / 2.0, kSmallDigitSize);
        break;
    default:
        Under(digits.substr(0, 1), -shape.quietLeft / 2.0, kDigitSize);
        Under(digits.substr(1, 6), 24, kDigitSize);
        Under(digits.substr(7, 6), 71, kDigitSize);
        if (kind == Kind::Isbn && look.caption) {
            // Hyphenated by the published registration groups, and never printed under 9 pt.
            d.texts.push_back(TextAt("ISBN " + detail::HyphenatedIsbn(digits), shape.width * mw / 2, -mw, kDigitSize * mw));
            d.texts.back().caption.minimumPoints = kIsbnLinePoints;
        }
    }

    d.left = -shape.quietLeft * mw;
    d.top = 0;
    d.right = (shape.width + shape.quietRight) * mw;
    d.bottom = guardBottom;
    if (addOnStart < m.width) {
        // The add-on's digits above its bars, whose tops are that much lower than the main bars'.
        const Text top = TextAt(addOn, 0, 0, kDigitSize * mw);
        const int barTop = look.caption ? top.height : 0;
        std::vector<Box> bars;
        AddRuns(m, 0, barTop, guardBottom - barTop, mw, bars);
        for (const Box& b : bars)
            if (b.x >= addOnStart * mw)
                d.boxes.push_back(b);
        if (look.caption)
            d.texts.push_back(TextAt(addOn, (addOnStart + m.width) * mw / 2, top.caption.ascent, kDigitSize * mw));
        d.right = std::max(d.right, (m.width + kAddOnQuiet) * mw);
    }
    return d;
}

constexpr int kItfQuiet = 10;   // modules left and right of the bars
constexpr int kBearer = 5;      // ITF-14's bearer bars, in modules
constexpr int kItf14Bars = 64;  // 31.75 mm, GS1's least, at an X-dimension of 0.495 mm
constexpr int kItfMinBars = 50;

Drawing Interleaved(Kind kind, const Modules& m, const std::string& data, const Look& look)
{
    const int mw = look.moduleWidth;
    const int w = m.width * mw;
    // At least 15 % of the symbol's width, so a scan line crosses it at an angle.
    const int barModules = kind == Kind::Itf14 ? kItf14Bars : std::max(kItfMinBars, (m.width * 15 + 99) / 100);
    const int h = barModules * mw;
    Drawing d;
    AddRuns(m, 0, 0, h, mw, d.boxes);
    // Narrow and wide elements only, from the first bar to the last: a printed label may take
    // another ratio than libzint's.
    for (int c = 0; c < m.width; ++c)
        if (c == 0 || m.at(0, c) != m.at(0, c - 1))
            d.elementEdges.push_back(c * mw);
    d.elementEdges.push_back(m.width * mw);
    const int quiet = kItfQuiet * mw;
    d.left = -quiet;
    d.right = w + quiet;
    d.top = 0;
    d.bottom = h;
    if (kind == Kind::Itf14) {
        // A frame of bearer bars round the bars and their quiet zones, so a scan line that runs
        // off the top or bottom of the bars reads nothing rather than a short number.
        const int b = kBearer * mw;
        d.boxes.push_back({-quiet - b, -b, w + 2 * quiet + 2 * b, b});
        d.boxes.push_back({-quiet - b, h, w + 2 * quiet + 2 * b, b});
        d.boxes.push_back({-quiet - b, 0, b, h});
        d.boxes.push_back({w + quiet, 0, b, h});
        d.left -= b + 2 * mw;
        d.right += b + 2 * mw;
        d.top = -b - 2 * mw;
        d.bottom = h + b;
    }
    if (look.caption) {
        const Text probe = TextAt(data, 0, 0, kDigitSize * mw);
        d.texts.push_back(TextAt(data, w / 2, d.bottom + mw + probe.caption.ascent, kDigitSize * mw));
    }
    return d;
}

// Quiet zones of the 2D symbols, in modules.
int QuietOf(Kind kind)
{
    switch (kind) {
    case Kind::Qr: return 4;
    case Kind::Pdf417: return 2;
    default: return 1;
    }
}

} // namespace

Made LibraryLabel(Kind kind, std::string_view text, const Look& look)
{
    Checked checked = CheckLibraryText(kind, text, look.gs1CheckDigits);
    if (!checked.error.empty())
        return {std::nullopt, checked.error};
    const Modules modules = detail::Encode(kind, checked.data, look);
    if (!modules.error.empty())
        return {std::nullopt, modules.error};
    const int mw = std::max(1, look.moduleWidth);
    Look sized = look;
    sized.moduleWidth = mw;
    Drawing drawing;
    switch (kind) {
    case Kind::Ean13:
    case Kind::Ean8:
    case Kind::UpcA:
    case Kind::UpcE:
    case Kind::Isbn: drawing = Retail(kind, modules, checked.data, sized); break;
    case Kind::Itf14:
    case Kind::Itf: drawing = Interleaved(kind, modules, checked.data, sized); break;
    case Kind::Pdf417: drawing = Matrix(modules, mw, 3, QuietOf(kind)); break; // rows three modules high
    default: drawing = Matrix(modules, mw, 1, QuietOf(kind));
    }
    return {Framed(std::move(drawing), mw, detail::IsLinear(kind) ? 2 * mw : 0), {}};
}

} // namespace symbols
