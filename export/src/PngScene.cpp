#include "GlyphCache.h"
#include "Painters.h"
#include "PngPalette.h"

#include "export/detail/PngRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

namespace label::detail {

namespace {

// A rectangle of whole pixels, [left, right) by [top, bottom).
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The scene's rows of indices while they are made. Every row starts as the one row of the
// ground; a fill across rows that share a row copies it once for all of them, and a row of its
// own is changed in place. Rows a fill splits off are left behind in the storage: when they would
// make it more than twice the picture, every row is given its own and nothing is left behind again.
class Rows {
public:
    Rows(SceneRaster& raster, int width, int height, std::uint8_t ground)
        : storage_(raster.storage), at_(raster.rowAt), own_(raster.ownRow), width_(std::size_t(width)),
          height_(height)
    {
        storage_.assign(width_, ground);
        at_.assign(std::size_t(height), 0);
        own_.assign(std::size_t(height), height == 1);
    }

    int width() const { return int(width_); }
    int height() const { return height_; }

    // Rows [top, bottom) with `spans` (within the row) set to `index`.
    void fill(int top, int bottom, std::span<const std::pair<int, int>> spans, std::uint8_t index)
    {
        for (int y = top; y < bottom;) {
            int end = y + 1;
            if (!own_[std::size_t(y)])
                makeRoom();
            std::size_t at = at_[std::size_t(y)];
            if (!own_[std::size_t(y)]) {
                while (end < bottom && !own_[std::size_t(end)] && at_[std::size_t(end)] == at)
                    ++end;
                at = copyOf(at);
                for (int k = y; k < end; ++k)
                    at_[std::size_t(k)] = at;
                own_[std::size_t(y)] = end - y == 1;
            }
            for (const auto& [left, right] : spans)
                std::memset(storage_.data() + at + std::size_t(left), index, std::size_t(right - left));
            y = end;
        }
    }

    // Row y's storage, made its own.
    std::uint8_t* own(int y)
    {
        if (!own_[std::size_t(y)]) {
            makeRoom();
            if (!own_[std::size_t(y)]) {
                at_[std::size_t(y)] = copyOf(at_[std::size_t(y)]);
                own_[std::size_t(y)] = 1;
            }
        }
        return storage_.data() + at_[std::size_t(y)];
    }

    void finish(IndexedRows& picture) const
    {
        picture.width = int(width_);
        picture.height = height_;
        picture.rows.resize(std::size_t(height_));
        for (std::size_t y = 0; y < std::size_t(height_); ++y)
            picture.rows[y] = storage_.data() + at_[y];
    }

private:
    // Room for one more row: when the rows left behind would make the storage more than twice
    // the picture, every row is copied into a place of its own first.
    void makeRoom()
    {
        if (storage_.size() + width_ <= 2 * width_ * std::size_t(height_) + width_)
            return;
        std::vector<std::uint8_t> own(width_ * std::size_t(height_));
        for (std::size_t y = 0; y < std::size_t(height_); ++y) {
            std::memcpy(own.data() + y * width_, storage_.data() + at_[y], width_);
            at_[y] = y * width_;
            own_[y] = 1;
        }
        storage_.swap(own);
    }

    // A copy of the row at `from`, at the storage's end.
    std::size_t copyOf(std::size_t from)
    {
        const std::size_t end = storage_.size();
        storage_.resize(end + width_);
        std::memcpy(storage_.data() + end, storage_.data() + from, width_);
        return end;
    }

    std::vector<std::uint8_t>& storage_;
    std::vector<std::size_t>& at_;
    std::vector<std::uint8_t>& own_;
    std::size_t width_;
    int height_;
};

// Rectangles of one colour, as a painter fills them one after another: the rows cut into bands
// at every rectangle's top and bottom edge, each band filled at once with the spans of those
// that cross it, so that a band's shared row is copied once whatever the number of rectangles.
void FillRects(Rows& rows, std::vector<Rect>& rects, std::uint8_t index)
{
    std::erase_if(rects, [&](Rect& r) {
        r.left = std::max(r.left, 0);
        r.right = std::min(r.right, rows.width());
        r.top = std::max(r.top, 0);
        r.bottom = std::min(r.bottom, rows.height());
        return r.left >= r.right || r.top >= r.bottom;
    });
    if (rects.empty())
        return;
    thread_local std::vector<int> edges;
    thread_local std::vector<std::pair<int, int>> spans;
    thread_local std::vector<const Rect*> crossing;
    edges.clear();
    for (const Rect& r : rects) {
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const auto higher = [](const Rect& a, const Rect& b) { return a.top < b.top; };
    if (!std::is_sorted(rects.begin(), rects.end(), higher)) // a 2D symbol's boxes come row by row
        std::stable_sort(rects.begin(), rects.end(), higher);
    crossing.clear();
    std::size_t next = 0;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int from = edges[band], to = edges[band + 1];
        std::erase_if(crossing, [&](const Rect* r) { return r->bottom <= from; });
        while (next < rects.size() && rects[next].top <= from)
            crossing.push_back(&rects[next++]);
        if (crossing.empty())
            continue;
        spans.clear();
        for (const Rect* r : crossing)
            spans.emplace_back(r->left, r->right);
        rows.fill(from, to, spans, index);
    }
}

// The scene painted into rows of indices, item by item, as PaintScene paints it on a raster.
class Raster {
public:
    Raster(SceneRaster& storage, const Scene& scene, PaletteBuilder& palette, std::uint8_t ground)
        : rows_(storage, scene.width * scene.rasterScale, scene.height * scene.rasterScale, ground),
          palette_(palette), scale_(scene.rasterScale), unitsPerInch_(scene.unitsPerInch)
    {
    }

    bool paint(const Item& item)
    {
        if (const auto* symbol = std::get_if<SymbolItem>(&item.content))
            return paint(*symbol);
        if (const auto* text = std::get_if<TextItem>(&item.content))
            return paint(*text);
        if (const auto* shape = std::get_if<ShapeItem>(&item.content))
            return paint(*shape);
        if (const auto* line = std::get_if<LineItem>(&item.content))
            return paint(*line);
        return false; // a picture is the painter's
    }

    void finish(IndexedRows& picture) const { rows_.finish(picture); }

private:
    bool paint(const SymbolItem& item)
    {
        const Label& label = item.label;
        if (label.rotation != 0 || LabelTextSmooth(label, scale_, true, true))
            return false;
        const int x = item.x * scale_, y = item.y * scale_;
        if (!label.transparent && !fill({{x, y, x + label.width * scale_, y + label.height * scale_}}, label.background))
            return false;
        const WholePixelCuts cuts = CutsOf(label, scale_);
        rects_.clear();
        const auto add = [&](int left, int width, int top, int height) {
            const auto [l, r] = cuts.edges(left, width, scale_);
            rects_.push_back({x + l, y + top * scale_, x + r, y + (top + height) * scale_});
            return r >= l && height >= 0; // the painter would fill a rectangle of its other corners
        };
        for (const Bar& bar : label.bars)
            if (!add(bar.x, bar.width, label.barTop, label.barHeight))
                return false;
        for (const Box& box : label.boxes)
            if (!add(box.x, box.width, box.y, box.height))
                return false;
        if (!fillRects(label.barColor))
            return false;
        if (label.caption && !text(*label.caption, x, y))
            return false;
        for (const Caption& t : label.texts)
            if (!text(t, x, y))
                return false;
        return true;
    }

    bool paint(const TextItem& item)
    {
        if (item.rotation != 0 || SceneTextSmooth(unitsPerInch_, scale_, true))
            return false;
        for (const Caption& line : item.lines)
            if (!text(line, item.box.x * scale_, item.box.y * scale_))
                return false;
        return true;
    }

    bool paint(const ShapeItem& item)
    {
        const Place& b = item.box;
        if (item.ellipse || b.width < 0 || b.height < 0 || item.line < 0)
            return false;
        const Rect outer{b.x * scale_, b.y * scale_, (b.x + b.width) * scale_, (b.y + b.height) * scale_};
        // The outline no wider than half the box, which may be half a pixel: the painter's to draw.
        const int twiceLine = std::min({2 * item.line * scale_, b.width * scale_, b.height * scale_});
        if (twiceLine % 2 != 0)
            return false;
        const int line = twiceLine / 2;
        const Rect inner{outer.left + line, outer.top + line, outer.right - line, outer.bottom - line};
        if (item.fill && !fill({line > 0 ? inner : outer}, *item.fill))
            return false;
        if (line > 0)
            return fill({{outer.left, outer.top, outer.right, inner.top},
                         {outer.left, inner.bottom, outer.right, outer.bottom},
                         {outer.left, inner.top, inner.left, inner.bottom},
                         {inner.right, inner.top, outer.right, inner.bottom}},
                        item.lineColour);
        return true;
    }

    bool paint(const LineItem& item)
    {
        const std::optional<Place> rule = RuleOf(item);
        if (!rule || rule->width < 0 || rule->height < 0) // a slanted line, or a rule the painter turns round
            return false;
        return fill({{rule->x * scale_, rule->y * scale_, (rule->x + rule->width) * scale_,
                      (rule->y + rule->height) * scale_}},
                    item.colour);
    }

    bool fill(std::initializer_list<Rect> rects, surface::Color colour)
    {
        rects_.assign(rects);
        return fillRects(colour);
    }

    bool fillRects(surface::Color colour)
    {
        const int index = palette_.indexOf(colour);
        if (index < 0)
            return false;
        FillRects(rows_, rects_, std::uint8_t(index));
        return true;
    }

    // A line of text as PaintCaption draws it in whole pixels, with the painter moved to (x, y).
    bool text(const Caption& caption, int x, int y)
    {
        const QFont font = CaptionFont(caption, scale_, false);
        const QString line = QString::fromUtf8(caption.text.data(), qsizetype(caption.text.size()));
        ink_.clear();
        const auto place = [&](int advance) { return CaptionOrigin(caption, advance, scale_) + QPoint(x, y); };
        if (!TextInk(font, line, place, ink_))
            return false;
        const int index = palette_.indexOf(caption.color);
        if (index < 0)
            return false;
        for (const GlyphInk& glyph : ink_)
            for (const InkRun& run : std::span(glyph.runs, glyph.count)) {
                const int row = glyph.at.y() + run.y, column = glyph.at.x() + run.x;
                const int left = std::max(column, 0), right = std::min(column + run.length, rows_.width());
                if (row < 0 || row >= rows_.height() || left >= right)
                    continue;
                std::uint8_t* pixels = rows_.own(row);
                if (right - left <= 8) // most of a glyph's runs: not worth a call
                    for (int i = left; i < right; ++i)
                        pixels[i] = std::uint8_t(index);
                else
                    std::memset(pixels + left, index, std::size_t(right - left));
            }
        return true;
    }

    Rows rows_;
    PaletteBuilder& palette_;
    int scale_;
    int unitsPerInch_;
    std::vector<Rect> rects_;
    std::vector<GlyphInk> ink_;
};

} // namespace

bool PngSceneRaster(const Scene& scene, SceneRaster& raster)
{
    if (scene.transparent || scene.width <= 0 || scene.height <= 0 || scene.rasterScale <= 0)
        return false;
    PaletteBuilder palette;
    const auto ground = std::uint8_t(palette.indexOf(scene.background));
    Raster painted(raster, scene, palette, ground);
    for (const Item& item : scene.items)
        if (!painted.paint(item))
            return false;
    painted.finish(raster.picture);
    raster.picture.palette = palette.take();
    raster.picture.alpha.clear();
    return true;
}

} // namespace label::detail
