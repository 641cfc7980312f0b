#include "export/Print.h"

#include "Painters.h"

#include "surface/Windows1252.h"

#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace label {

namespace {

constexpr double kMmPerInch = 25.4;

int DotsOf(double mm, int dpi) { return int(std::lround(mm / kMmPerInch * dpi)); }

// sRGB's transfer curve undone: the share of light a printed colour gives back.
double Linear(std::uint8_t v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RedLight(surface::Color c) { return Linear(surface::RedOf(c)); }

double WhiteLight(surface::Color c)
{
    return 0.2126 * Linear(surface::RedOf(c)) + 0.7152 * Linear(surface::GreenOf(c)) +
           0.0722 * Linear(surface::BlueOf(c));
}

std::string Mm(double mm)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f mm", mm);
    return buf;
}

} // namespace

namespace {

// The metrics of a caption's font, on a device of the raster's own pixels so that they are the
// ones the PNG is painted with. A run of labels measures a few fonts over and over: each thread
// keeps the last ones it made, since making them costs more than the measuring.
const QFontMetrics& MetricsOf(const Caption& caption)
{
    struct Kept {
        surface::DeviceContext::LogFont font;
        int characterExtra;
        QFontMetrics metrics;
    };
    constexpr std::size_t kKept = 16;
    thread_local const QImage device(1, 1, QImage::Format_RGB32);
    thread_local std::vector<Kept> kept;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i].font == caption.font && kept[i].characterExtra == caption.characterExtra) {
            if (i > 0)
                std::swap(kept[i], kept[i - 1]); // the often used move to the front
            return kept[i > 0 ? i - 1 : 0].metrics;
        }
    if (kept.size() == kKept)
        kept.pop_back();
    kept.push_back({caption.font, caption.characterExtra, QFontMetrics(CaptionFont(caption, 1, true), &device)});
    return kept.back().metrics;
}

} // namespace

namespace {

// A line's extent as far as it is measured: its advance alone, or all of it.
struct Measuring {
    std::string text;
    surface::DeviceContext::LogFont font;
    int characterExtra = 0;
    CaptionExtent extent;
    bool whole = false;
};

// A document's text is measured again and again as it is set, each line word by word as it grows
// (its advance alone) and once more as a line, and a symbol's digits at every module a fit tries:
// the last few lines measured are kept a thread, as their fonts' metrics are.
Measuring& MeasuringOf(const Caption& caption)
{
    constexpr std::size_t kKept = 32;
    thread_local std::array<Measuring, kKept> kept;
    thread_local std::size_t filled = 0, next = 0;
    for (std::size_t i = 0; i < filled; ++i)
        if (kept[i].text == caption.text && kept[i].characterExtra == caption.characterExtra && kept[i].font == caption.font)
            return kept[i];
    Measuring& made = kept[next];
    made.text = caption.text;
    made.font = caption.font;
    made.characterExtra = caption.characterExtra;
    made.extent.advance =
        MetricsOf(caption).horizontalAdvance(QString::fromUtf8(caption.text.data(), qsizetype(caption.text.size())));
    made.whole = false;
    next = (next + 1) % kKept;
    filled = std::max(filled, next == 0 ? kKept : next);
    return made;
}

} // namespace

int AdvanceOf(const Caption& caption) { return MeasuringOf(caption).extent.advance; }

CaptionExtent Measure(const Caption& caption)
{
    Measuring& m = MeasuringOf(caption);
    if (m.whole)
        return m.extent;
    const QFontMetrics& metrics = MetricsOf(caption);
    const QRect ink = metrics.boundingRect(QString::fromUtf8(caption.text.data(), qsizetype(caption.text.size())));
    CaptionExtent& e = m.extent;
    const bool inked = ink.width() > 0 && ink.height() > 0;
    e.above = std::max(inked ? -ink.top() : 0, metrics.ascent());
    e.below = std::max(inked ? ink.bottom() + 1 : 0,
                       std::max(metrics.descent(), metrics.underlinePos() + metrics.lineWidth()));
    e.before = std::min(inked ? ink.left() : 0, 0);
    e.after = std::max(inked ? ink.right() + 1 : 0, e.advance);
    e.lineSpacing = metrics.lineSpacing();
    m.whole = true;
    return e;
}

BarSpan BarSpanOf(const Label& label)
{
    if (label.boxes.empty())
        return {label.barTop, label.barTop + label.barHeight};
    // The data bars' bottom edge is the one most boxes share; their tops the highest of those.
    std::map<int, int> bottoms;
    for (const Box& b : label.boxes)
        ++bottoms[b.y + b.height];
    const int bottom = std::max_element(bottoms.begin(), bottoms.end(), [](const auto& a, const auto& b) {
                           return a.second < b.second;
                       })->first;
    int top = bottom;
    for (const Box& b : label.boxes)
        if (b.y + b.height == bottom)
            top = std::min(top, b.y);
    return {top, bottom};
}

XDimension XDimensionOf(int moduleWidth, int unitsPerInch, const PrintOptions& options)
{
    XDimension x;
    x.askedMm = options.xdimMm ? *options.xdimMm : std::max(1, moduleWidth) * kMmPerInch / unitsPerInch;
    // The label's own module counted in whole numbers, so a half dot rounds up as it should.
    const long long units = std::max(1, moduleWidth);
    x.dots = std::max(1, options.xdimMm ? DotsOf(x.askedMm, options.dpi)
                                        : int((2 * units * options.dpi + unitsPerInch) / (2LL * unitsPerInch)));
    x.usedMm = x.dots * kMmPerInch / options.dpi;
    return x;
}

double SymbolContrast(surface::Color bars, surface::Color background)
{
    return std::min(RedLight(background) - RedLight(bars), WhiteLight(background) - WhiteLight(bars));
}

std::vector<std::string> PrintWarnings(const XDimension& x, const XRange& range, const PrintOptions& options,
                                       const std::string& rangeOf)
{
    std::vector<std::string> warnings;
    const double moved = std::abs(x.usedMm - x.askedMm) / x.askedMm;
    if (moved > kXdimRoundingTolerance)
        warnings.push_back("the X-dimension " + Mm(x.askedMm) + " becomes " + std::to_string(x.dots) +
                           (x.dots == 1 ? " dot" : " dots") + " at " + std::to_string(options.dpi) + " dpi, " +
                           Mm(x.usedMm) + ": " + std::to_string(int(std::lround(moved * 100))) +
                           " % off, more than " + std::to_string(int(std::lround(kXdimRoundingTolerance * 100))) +
                           " % (choose another --dpi or --xdim)");
    if (range.minimumMm > 0 && x.usedMm < range.minimumMm - 1e-9)
        warnings.push_back("the X-dimension " + Mm(x.usedMm) + " is under " + rangeOf + " least, " +
                           Mm(range.minimumMm));
    if (range.maximumMm > 0 && x.usedMm > range.maximumMm + 1e-9)
        warnings.push_back("the X-dimension " + Mm(x.usedMm) + " is over " + rangeOf + " most, " +
                           Mm(range.maximumMm));
    // A clear background shows the paper, taken as white.
    const surface::Color ground = options.transparent ? surface::kWhite : options.background;
    const double contrast = SymbolContrast(options.foreground, ground);
    if (contrast < kMinimumSymbolContrast && WhiteLight(options.foreground) > WhiteLight(ground))
        warnings.push_back("bars lighter than their background (an inverted symbol) have no contrast for a reader "
                           "that looks for dark bars, as most do");
    else if (contrast < kMinimumSymbolContrast)
        warnings.push_back("bars on this background have a symbol contrast of " +
                           std::to_string(int(std::lround(std::max(contrast, 0.0) * 100))) + " %, under the " +
                           std::to_string(int(std::lround(kMinimumSymbolContrast * 100))) +
                           " % a reader can be trusted with");
    return warnings;
}

int WideDots(int narrowDots, const PrintOptions::WideRatio& ratio)
{
    constexpr double kEpsilon = 1e-9; // a ratio met exactly is met
    const int least = int(std::ceil(ratio.minimum * narrowDots - kEpsilon));
    const int most = int(std::floor(ratio.maximum * narrowDots + kEpsilon));
    const int wide = int(std::lround(ratio.target * narrowDots));
    return least > most ? least : std::clamp(wide, least, most);
}

namespace {

// Where a place across the source label falls in dots: whole modules of X dots each, or, in a
// two-width symbol printed at another ratio, X dots for each narrow element and W for each wide
// one between its edges, whole modules outside them. Relative to the first element's edge.
class Across {
public:
    Across(const Label& source, int X, const PrintOptions& options) : m_(std::max(1, source.moduleWidth)), X_(X)
    {
        if (!options.wideRatio || source.elementEdges.size() < 2)
            return;
        const int W = WideDots(X, *options.wideRatio);
        edges_ = source.elementEdges;
        dots_.push_back(0);
        for (std::size_t i = 1; i < edges_.size(); ++i)
            dots_.push_back(dots_.back() + (edges_[i] - edges_[i - 1] > m_ ? W : X));
    }

    int operator()(int x) const
    {
        if (edges_.empty())
            return Modules(x);
        if (x <= edges_.front())
            return -Modules(edges_.front() - x);
        if (x >= edges_.back())
            return dots_.back() + Modules(x - edges_.back());
        const std::size_t i = std::size_t(std::upper_bound(edges_.begin(), edges_.end(), x) - edges_.begin()) - 1;
        const long long span = edges_[i + 1] - edges_[i];
        return dots_[i] + int(((x - edges_[i]) * static_cast<long long>(dots_[i + 1] - dots_[i]) + span / 2) / span);
    }

    int origin() const { return edges_.empty() ? 0 : edges_.front(); }
    bool remaps() const { return !edges_.empty(); }

private:
    int Modules(int units) const { return int((static_cast<long long>(units) * X_ + m_ / 2) / m_); }

    int m_, X_;
    std::vector<int> edges_; // source units
    std::vector<int> dots_;  // where each edge falls, from the first
};

// Colours, rotation and bar reduction: what every printed label takes from the options.
void TakeLook(Label& label, const PrintOptions& options, int dots)
{
    label.unitsPerInch = options.dpi;
    label.rasterScale = 1;
    label.moduleWidth = dots;
    label.barColor = options.foreground;
    label.background = options.background;
    label.transparent = options.transparent;
    label.rotation = options.rotation;
    label.barReduction = options.barReductionDots;
}

// A label of boxes (a 2D symbol's modules, EAN/UPC guard bars, ITF-14 bearers) and texts placed
// one by one, whose layout its own standard fixes: every place and size scaled by the dots a
// module takes, so a module is a whole number of dots; the texts at the same scale, in the face
// and colour asked for. Their quiet zones and heights are the standard's, not the options'.
Label PrintedBoxes(const Label& source, const PrintOptions& options)
{
    const int m = std::max(1, source.moduleWidth);
    const int X = XDimensionOf(m, source.unitsPerInch, options).dots;
    const auto Dots = [&](int units) { return int((static_cast<long long>(units) * X + m / 2) / m); };
    // Across the label a two-width symbol may take another ratio; down it, whole modules.
    const Across across(source, X, options);
    const int shift = Dots(across.origin());
    const auto XDots = [&](int units) { return shift + across(units); };
    Label label;
    TakeLook(label, options, X);
    label.width = XDots(source.width);
    label.height = Dots(source.height);
    for (const Box& b : source.boxes)
        label.boxes.push_back({XDots(b.x), Dots(b.y), XDots(b.x + b.width) - XDots(b.x), Dots(b.y + b.height) - Dots(b.y)});
    // A bar height asked of a linear symbol of boxes: everything from its bars' bottom edge down
    // (guard bars' ends, bearer bars, digits) moves with it.
    int stretch = 0, bottomLine = 0;
    if (options.heightMm && !label.boxes.empty()) {
        const BarSpan bars = BarSpanOf(label);
        bottomLine = bars.bottom;
        stretch = std::max(1, DotsOf(*options.heightMm, options.dpi)) - (bars.bottom - bars.top);
        for (Box& b : label.boxes) {
            if (b.y >= bottomLine)
                b.y += stretch;
            else if (b.y + b.height >= bottomLine)
                b.height += stretch;
        }
        label.height += stretch;
    }
    if (!options.caption)
        return label;
    int largest = 1;
    for (const Caption& t : source.texts)
        largest = std::max(largest, -t.font.lfHeight);
    for (const Caption& from : source.texts) {
        Caption text = from;
        text.color = options.textColour ? *options.textColour : options.foreground;
        if (options.fontFamily) {
            const std::string face = surface::ToWindows1252(*options.fontFamily);
            text.font.lfFaceName.fill('\0');
            std::memcpy(text.font.lfFaceName.data(), face.data(), std::min(face.size(), text.font.lfFaceName.size() - 1));
        }
        // A size asked for is the largest text's; smaller ones keep their share of it. Without one
        // a text keeps its least size.
        const double pixels = options.fontPoints ? *options.fontPoints / 72 * options.dpi * -from.font.lfHeight / largest
                                                 : -from.font.lfHeight * double(X) / m;
        const int least = options.fontPoints ? 1 : int(std::ceil(from.minimumPoints / 72 * options.dpi - 1e-9));
        text.font.lfHeight = -std::max({1, least, int(std::lround(pixels))});
        const CaptionExtent e = Measure(text);
        int baseline = Dots(from.y + from.ascent);
        if (stretch != 0 && baseline > bottomLine)
            baseline += stretch;
        const int centre = across.remaps() ? XDots(from.x + from.width / 2) : Dots(2 * from.x + from.width) / 2;
        text.x = centre - e.advance / 2;
        text.width = e.advance;
        text.ascent = e.above;
        text.y = baseline - e.above;
        // A text set larger than the label's own may reach past its edges: the label grows there,
        // with a margin as wide as the one it has.
        if (text.x < 0 || text.y < 0 || text.x + text.width > label.width || baseline + e.below > label.height) {
            const int margin = 2 * X;
            const int left = std::max(0, margin - text.x), top = std::max(0, margin - text.y);
            for (Box& b : label.boxes) {
                b.x += left;
                b.y += top;
            }
            for (Caption& t : label.texts) {
                t.x += left;
                t.y += top;
            }
            text.x += left;
            text.y += top;
            label.width = std::max(label.width + left, text.x + text.width + margin);
            label.height = std::max(label.height + top, text.y + e.above + e.below + margin);
            bottomLine += top;
        }
        label.texts.push_back(std::move(text));
    }
    return label;
}

} // namespace

Label Printed(const Label& source, const PrintOptions& options)
{
    if (!source.boxes.empty())
        return PrintedBoxes(source, options);
    const int m = std::max(1, source.moduleWidth);
    const XDimension xdim = XDimensionOf(m, source.unitsPerInch, options);
    const int X = xdim.dots;
    // Dots a unit of the source, for what follows the module: bar height and caption size.
    const double scale = double(X) / m;

    Label label;
    TakeLook(label, options, X);

    // Bars in whole modules (or a two-width symbol's narrow and wide elements) from the first
    // bar's left edge, which is x = 0 until placed.
    const int origin = source.bars.empty() ? 0 : source.bars.front().x;
    const Across across(source, X, options);
    const auto XDots = [&](int units) { return across(units) - across(origin); };
    int symbolWidth = 0;
    for (const Bar& bar : source.bars) {
        const Bar dots{XDots(bar.x), XDots(bar.x + bar.width) - XDots(bar.x)};
        label.bars.push_back(dots);
        symbolWidth = dots.x + dots.width;
    }
    const int barHeight =
        std::max(1, options.heightMm ? DotsOf(*options.heightMm, options.dpi) : int(std::lround(source.barHeight * scale)));
    // The quiet zone the source leaves on its narrower side, in whole modules.
    const int sourceQuiet = source.bars.empty() ? 0
                                                : std::min(source.bars.front().x,
                                                           source.width - source.bars.back().x - source.bars.back().width) /
                                                      m;
    const int quiet = std::max(options.quietModules ? *options.quietModules : sourceQuiet, 0) * X;
    const int margin = 2 * X;

    int left = -quiet, right = symbolWidth + quiet;
    int top = 0, bottom = barHeight;
    if (source.caption && options.caption) {
        const Caption& from = *source.caption;
        Caption caption = from;
        caption.color = options.textColour ? *options.textColour : options.foreground;
        if (options.fontFamily) {
            const std::string face = surface::ToWindows1252(*options.fontFamily);
            caption.font.lfFaceName.fill('\0');
            std::memcpy(caption.font.lfFaceName.data(), face.data(),
                        std::min(face.size(), caption.font.lfFaceName.size() - 1));
        }
        caption.font.lfHeight = options.fontPoints ? -std::max(1, int(std::lround(*options.fontPoints / 72 * options.dpi)))
                                                   : int(std::lround(from.font.lfHeight * scale));
        caption.font.lfWidth = 0;
        caption.characterExtra = int(std::lround(from.characterExtra * scale));

        // A caption of several lines (a line break in it) prints them one under the other: the
        // first is the caption, the others are placed as texts beside it.
        std::vector<std::string> lines;
        for (std::size_t at = 0;;) {
            const std::size_t end = from.text.find('\n', at);
            std::string line = from.text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (line.ends_with('\r'))
                line.pop_back();
            lines.push_back(std::move(line));
            if (end == std::string::npos)
                break;
            at = end + 1;
        }
        caption.text = lines.front();
        const CaptionExtent e = Measure(caption);

        // The gap the source leaves between bars and caption, in dots, and never none.
        const bool below = from.y >= source.barTop + source.barHeight / 2;
        const int sourceGap = below ? from.y - (source.barTop + source.barHeight)
                                    : source.barTop - (from.y + from.ascent + Measure(from).below);
        const int gap = std::max(1, int(std::lround(std::max(sourceGap, 0) * scale)));
        const int step = std::max(1, e.lineSpacing);
        const int lastLine = int(lines.size()) - 1;
        // Below the bars the first line comes first; above them the last line is nearest.
        const int firstBaseline = below ? barHeight + gap + e.above : -gap - e.below - lastLine * step;
        // Centred where the source centres it over its bars.
        const double centre = across.remaps() ? XDots(from.x + from.width / 2)
                                              : ((2.0 * from.x + from.width) / 2 - origin) * scale;

        for (int k = 0; k <= lastLine; ++k) {
            Caption line = caption;
            line.text = lines[std::size_t(k)];
            const CaptionExtent le = k == 0 ? e : Measure(line);
            const int baseline = firstBaseline + k * step;
            const int lineLeft = int(std::lround(centre - le.advance / 2.0));
            line.x = lineLeft;
            line.width = le.advance;
            line.ascent = le.above;
            line.y = baseline - le.above;
            // A dot either side for the smoothed edges.
            left = std::min(left, lineLeft + le.before - 1);
            right = std::max(right, lineLeft + le.after + 1);
            top = std::min(top, baseline - le.above);
            bottom = std::max(bottom, baseline + le.below);
            if (k == 0)
                label.caption = std::move(line);
            else if (!line.text.empty())
                label.texts.push_back(std::move(line));
        }
    }
    top -= margin;
    bottom += margin;

    label.width = right - left;
    label.height = bottom - top;
    for (Bar& bar : label.bars)
        bar.x -= left;
    label.barTop = -top;
    label.barHeight = barHeight;
    if (label.caption) {
        label.caption->x -= left;
        label.caption->y -= top;
    }
    for (Caption& text : label.texts) {
        text.x -= left;
        text.y -= top;
    }
    return label;
}

} // namespace label
