#include "Painters.h"
#include "PngPalette.h"

#include "export/detail/PngRaster.h"
#include "surface/QtBridge.h"
#include "surface/Units.h"

#include <QBuffer>
#include <QImage>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace label {

namespace detail {

namespace {

constexpr double kInchesPerMetre = 1 / 0.0254;

// A picture of more colours than a palette holds, as Qt writes it.
std::string FullColourPng(QImage image, std::uint32_t dotsPerMetre)
{
    image.setDotsPerMeterX(int(dotsPerMetre));
    image.setDotsPerMeterY(int(dotsPerMetre));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes.toStdString();
}

void PaintAtRasterScale(QImage& image, const Label& label, const QRegion& clip = {})
{
    QPainter painter(&image);
    if (!clip.isEmpty())
        painter.setClipRegion(clip);
    SetRasterHints(painter);
    PaintLabel(painter, label, label.rasterScale, true);
}

// The label as painted on its background colour: a clear label's smoothed caption edges are then
// blends of the caption's colour and the background's, which ClearOf turns into opacities.
Label Opaque(const Label& label)
{
    Label opaque = label;
    opaque.transparent = false;
    return opaque;
}

// Each palette entry's opacity on a clear label: the background none, a blend of caption and
// background colour the share of caption colour in it (the entry becoming the caption's colour),
// anything else full.
std::vector<std::uint8_t> ClearOf(std::vector<surface::Color>& palette, const Label& label)
{
    const surface::Color ground = label.background;
    const surface::Color ink = label.caption ? label.caption->color : label.barColor;
    const int channels[3][2] = {{surface::RedOf(ground), surface::RedOf(ink)},
                                {surface::GreenOf(ground), surface::GreenOf(ink)},
                                {surface::BlueOf(ground), surface::BlueOf(ink)}};
    // The channel that tells the two colours apart best measures the blend.
    int widest = 0;
    for (int c = 1; c < 3; ++c)
        if (std::abs(channels[c][1] - channels[c][0]) > std::abs(channels[widest][1] - channels[widest][0]))
            widest = c;
    const int span = channels[widest][1] - channels[widest][0];
    std::vector<std::uint8_t> alpha(palette.size(), 0xFF);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const surface::Color c = palette[i];
        if (c == ground) {
            alpha[i] = 0;
        } else if (c != label.barColor && c != ink && span != 0) {
            const int value = widest == 0 ? surface::RedOf(c) : widest == 1 ? surface::GreenOf(c) : surface::BlueOf(c);
            const double share = std::clamp(double(value - channels[widest][0]) / span, 0.0, 1.0);
            alpha[i] = std::uint8_t(std::lround(share * 255));
            palette[i] = ink;
        }
    }
    return alpha;
}

QImage TurnedImage(const QImage& image, int rotation)
{
    return rotation == 0 ? image : image.transformed(QTransform().rotate(rotation));
}

surface::Color ColorOf(QRgb p) { return surface::Rgb(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))); }

// Whether a pixel drawn `drawn` in a blend of `ink` and `below` (what lies under it) is nearer
// the ink, on the channel that tells the two apart best: half or more of the ink is ink.
bool NearerInk(surface::Color drawn, surface::Color below, surface::Color ink)
{
    const int channels[3][3] = {{surface::RedOf(below), surface::RedOf(ink), surface::RedOf(drawn)},
                                {surface::GreenOf(below), surface::GreenOf(ink), surface::GreenOf(drawn)},
                                {surface::BlueOf(below), surface::BlueOf(ink), surface::BlueOf(drawn)}};
    int widest = 0;
    for (int c = 1; c < 3; ++c)
        if (std::abs(channels[c][1] - channels[c][0]) > std::abs(channels[widest][1] - channels[widest][0]))
            widest = c;
    const int span = channels[widest][1] - channels[widest][0];
    const int towardsInk = (channels[widest][2] - channels[widest][0]) * (span < 0 ? -1 : 1);
    return 2 * towardsInk >= std::abs(span);
}

// A smoothed caption's pixels put to two tones: each pixel becomes the ink or what lies under
// it, whichever it is nearer.
class TwoTones {
public:
    TwoTones(surface::Color ink, PaletteBuilder& palette) : ink_(ink), palette_(palette) {}

    // The index of a pixel drawn `drawn` over the index `under`; -1 when the palette is full.
    int indexOf(surface::Color drawn, std::uint8_t under)
    {
        const surface::Color below = palette_.colourOf(under);
        if (drawn == below)
            return under;
        return drawn == ink_ || NearerInk(drawn, below, ink_) ? inkIndex() : under;
    }

private:
    int inkIndex()
    {
        if (inkIndex_ < 0)
            inkIndex_ = palette_.indexOf(ink_);
        return inkIndex_;
    }
    surface::Color ink_;
    PaletteBuilder& palette_;
    int inkIndex_ = -1;
};

// The colour a label's captions are drawn in: every text of a printed label has the caption's.
surface::Color InkOf(const Label& label)
{
    return label.caption ? label.caption->color : label.texts.empty() ? label.barColor : label.texts.front().color;
}

// The box the caption's ink may reach: its glyphs' box around the baseline where the painter
// puts it, with room for the smoothed edges, an underline or strike-out along the whole advance
// and the odd glyph drawn past its box.
QRect CaptionBox(const Label& label, const Caption& caption, const QImage& device)
{
    const int scale = label.rasterScale;
    const QFont font = CaptionFont(caption, scale, Smooth(label, scale));
    const QFontMetrics metrics(font, &device);
    const QString text = QString::fromUtf8(caption.text.data(), qsizetype(caption.text.size()));
    const QRect ink = metrics.boundingRect(text);
    const int advance = metrics.horizontalAdvance(text);
    const int left = ((2 * caption.x + caption.width) * scale - advance) / 2; // as PaintLabel centres it
    const int baseline = (caption.y + caption.ascent) * scale;
    const int margin = 2 * scale + metrics.lineWidth();
    const int above = std::max(ink.height() > 0 ? -ink.top() : 0, metrics.ascent());
    const int below = std::max(ink.height() > 0 ? ink.bottom() + 1 : 0, metrics.descent() + metrics.underlinePos() + metrics.lineWidth());
    const int sideways = margin + metrics.averageCharWidth();
    const int before = std::min(ink.width() > 0 ? ink.left() : 0, 0);
    const int after = std::max(ink.width() > 0 ? ink.right() + 1 : 0, advance);
    return QRect(QPoint(left + before - sideways, baseline - above - margin),
                 QPoint(left + after + sideways - 1, baseline + below + margin - 1));
}

// The boxes' rows: the label's rows cut into bands at every box's top and bottom edge; each
// band is crossed by the same boxes, so it shares one row made from the row under it.
void AddBoxes(const Label& label, PaletteBuilder& palette, LabelRaster& raster)
{
    IndexedRows& picture = raster.picture;
    const auto ink = std::uint8_t(palette.indexOf(label.barColor));
    const int scale = label.rasterScale;
    // Each box's rows and pixels, worked out once rather than in every band it crosses; the
    // lists are kept from label to label on each thread.
    struct Span {
        int top, bottom, left, right;
    };
    thread_local std::vector<Span> spans;
    thread_local std::vector<std::uint8_t> isEdge;
    thread_local std::vector<int> edges;
    thread_local std::vector<Span> crossing;
    spans.clear();
    const WholePixelCuts cuts = CutsOf(label, scale);
    for (const Box& b : label.boxes) {
        const int top = std::clamp(b.y * scale, 0, picture.height);
        const int bottom = std::clamp((b.y + b.height) * scale, 0, picture.height);
        if (bottom <= top || b.width <= 0)
            continue;
        const auto [l, r] = cuts.edges(b.x, b.width, scale);
        const int left = std::clamp(l, 0, picture.width);
        spans.push_back({top, bottom, left, std::clamp(r, left, picture.width)});
    }
    // Edges are rows of the picture: marked on a row's flag, then read off in order.
    isEdge.assign(std::size_t(picture.height) + 1, 0);
    for (const Span& s : spans)
        isEdge[std::size_t(s.top)] = isEdge[std::size_t(s.bottom)] = 1;
    edges.clear();
    for (int y = 0; y <= picture.height; ++y)
        if (isEdge[std::size_t(y)])
            edges.push_back(y);
    if (edges.size() < 2)
        return;
    // Boxes by their top, and those crossing the band being made.
    const auto higher = [](const Span& a, const Span& b) { return a.top < b.top; };
    if (!std::is_sorted(spans.begin(), spans.end(), higher)) // a 2D symbol's boxes come row by row
        std::sort(spans.begin(), spans.end(), higher);

    const std::size_t width = std::size_t(picture.width);
    raster.boxes.resize(width * (edges.size() - 1));
    crossing.clear();
    std::size_t next = 0;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int from = edges[band], to = edges[band + 1];
        std::erase_if(crossing, [&](const Span& b) { return b.bottom <= from; });
        while (next < spans.size() && spans[next].top <= from)
            crossing.push_back(spans[next++]);
        if (crossing.empty())
            continue;
        std::uint8_t* row = raster.boxes.data() + band * width;
        std::memcpy(row, picture.rows[std::size_t(from)], width);
        for (const Span& b : crossing)
            std::memset(row + b.left, ink, std::size_t(b.right - b.left));
        std::fill(picture.rows.begin() + from, picture.rows.begin() + to, row);
    }
}

} // namespace

IndexedPicture Turned(const IndexedRows& picture, int rotation)
{
    const int w = picture.width, h = picture.height;
    const bool across = rotation == 90 || rotation == 270;
    IndexedPicture out{across ? h : w, across ? w : h, picture.palette, {}, picture.alpha};
    out.pixels.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int fromX = x, fromY = y;
            switch (rotation) {
            case 90: fromX = y, fromY = h - 1 - x; break;
            case 180: fromX = w - 1 - x, fromY = h - 1 - y; break;
            case 270: fromX = w - 1 - y, fromY = x; break;
            default: break;
            }
            out.pixels[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] =
                picture.rows[std::size_t(fromY)][fromX];
        }
    return out;
}

std::uint32_t DotsPerMetre(const Label& label)
{
    return std::uint32_t(double(label.unitsPerInch) * label.rasterScale * kInchesPerMetre + 0.5);
}

bool PngRaster(const Label& label, LabelRaster& raster)
{
    IndexedRows& picture = raster.picture;
    const int scale = label.rasterScale;
    picture.width = label.width * scale;
    picture.height = label.height * scale;
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    const std::size_t width = std::size_t(picture.width);
    PaletteBuilder palette;
    const auto white = std::uint8_t(palette.indexOf(label.background));

    // One row through the bars, shared by every bar row, and one white row for the rest.
    const int barTop = std::clamp(label.barTop * scale, 0, picture.height);
    const int barBottom = std::clamp((label.barTop + label.barHeight) * scale, barTop, picture.height);
    raster.white.assign(width, white);
    raster.bars.assign(width, white);
    const WholePixelCuts cuts = CutsOf(label, scale);
    if (barBottom > barTop)
        for (const Bar& bar : label.bars) {
            const auto [left, right] = cuts.edges(bar.x, bar.width, scale);
            const int from = std::clamp(left, 0, picture.width);
            const int to = std::clamp(right, from, picture.width);
            if (to > from)
                std::fill(raster.bars.begin() + from, raster.bars.begin() + to,
                          std::uint8_t(palette.indexOf(label.barColor)));
        }
    picture.rows.assign(std::size_t(picture.height), raster.white.data());
    std::fill(picture.rows.begin() + barTop, picture.rows.begin() + barBottom, raster.bars.data());
    if (!label.boxes.empty())
        AddBoxes(label, palette, raster);

    QRect textBox; // where any caption may reach
    if (label.caption || !label.texts.empty()) {
        // The painter draws only the box the caption may reach, into a picture the size of the
        // whole label (only that box is ever touched), so its pixels are the ones it would draw
        // on the whole label.
        thread_local std::unique_ptr<uchar[]> buffer;
        thread_local std::size_t capacity = 0;
        const std::size_t bytes = width * 4 * std::size_t(picture.height);
        if (bytes > capacity) {
            buffer.reset(new uchar[bytes]);
            capacity = bytes;
        }
        QImage image(buffer.get(), picture.width, picture.height, qsizetype(width * 4), QImage::Format_RGB32);
        if (label.caption)
            textBox = CaptionBox(label, *label.caption, image);
        for (const Caption& text : label.texts)
            textBox |= CaptionBox(label, text, image);
        const QRect box = textBox & QRect(0, 0, picture.width, picture.height);
        if (!box.isEmpty()) {
            PaintAtRasterScale(image, label.transparent ? Opaque(label) : label, QRegion(box));
            std::optional<TwoTones> twoTones;
            if (!SmoothEdgesShow(label))
                twoTones.emplace(InkOf(label), palette);
            const auto left = std::size_t(box.left());
            const auto right = std::size_t(box.right() + 1);
            raster.caption.resize(width * std::size_t(box.height()));
            for (int y = box.top(); y <= box.bottom(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                std::uint8_t* out = raster.caption.data() + std::size_t(y - box.top()) * width;
                // Outside the box the row is what it was before the caption.
                const std::uint8_t* under = picture.rows[std::size_t(y)];
                std::memcpy(out, under, left);
                std::memcpy(out + right, under + right, width - right);
                picture.rows[std::size_t(y)] = out;
                // By runs of one colour: one lookup and one fill a run.
                for (std::size_t x = left; x < right;) {
                    const QRgb colour = row[x];
                    std::size_t end = x + 1;
                    // Two pixels a step through the long runs.
                    const std::uint64_t pair = std::uint64_t(colour) << 32 | colour;
                    while (end + 2 <= right) {
                        std::uint64_t two;
                        std::memcpy(&two, row + end, 8);
                        if (two != pair)
                            break;
                        end += 2;
                    }
                    while (end < right && row[end] == colour)
                        ++end;
                    if (twoTones) {
                        // Each pixel against what lies under it, which may change along the run.
                        const surface::Color drawn = ColorOf(colour);
                        int lastUnder = -1, lastIndex = -1;
                        for (std::size_t i = x; i < end; ++i) {
                            if (under[i] != lastUnder) {
                                lastUnder = under[i];
                                lastIndex = twoTones->indexOf(drawn, under[i]);
                                if (lastIndex < 0)
                                    return false;
                            }
                            out[i] = std::uint8_t(lastIndex);
                        }
                        x = end;
                        continue;
                    }
                    const int index = palette.indexOf(ColorOf(colour));
                    if (index < 0)
                        return false;
                    if (end - x < 16) // a smoothed edge's few pixels: not worth a call
                        for (std::size_t i = x; i < end; ++i)
                            out[i] = std::uint8_t(index);
                    else
                        std::memset(out + x, index, end - x);
                    x = end;
                }
            }
        }
    }
    picture.palette = palette.take();
    picture.alpha.clear();
    if (label.transparent)
        picture.alpha = ClearOf(picture.palette, label);
    return true;
}

surface::Image PaintedPngRaster(const Label& label)
{
    QImage image(label.width * label.rasterScale, label.height * label.rasterScale, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    PaintAtRasterScale(image, Opaque(label));
    if (!SmoothEdgesShow(label) && (label.caption || !label.texts.empty())) {
        // Each pixel the caption changed, against the same label painted without its captions.
        Label bare = Opaque(label);
        bare.caption.reset();
        bare.texts.clear();
        QImage under(image.size(), QImage::Format_RGB32);
        PaintAtRasterScale(under, bare);
        const surface::Color ink = InkOf(label);
        const QRgb inkRgb = qRgb(surface::RedOf(ink), surface::GreenOf(ink), surface::BlueOf(ink));
        for (int y = 0; y < image.height(); ++y) {
            auto* drawn = reinterpret_cast<QRgb*>(image.scanLine(y));
            const auto* below = reinterpret_cast<const QRgb*>(under.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (drawn[x] != below[x])
                    drawn[x] = NearerInk(ColorOf(drawn[x]), ColorOf(below[x]), ink) ? inkRgb : below[x];
        }
    }
    return surface::FromQImage(TurnedImage(image, label.rotation));
}

// The picture in a palette, a row at a time: nothing when it has more colours than a palette
// holds. A row like the one above it shares its indices (as a label's rows through the same bars
// and boxes are, the quickest way to say so to the PNG coder); any other is coded by runs of one
// colour, one lookup and one fill a run. `storage` holds the rows' indices.
std::optional<IndexedRows> Palettised(const QImage& image, std::vector<std::uint8_t>& storage)
{
    PaletteBuilder palette;
    const int width = image.width(), height = image.height();
    const std::size_t bytes = std::size_t(width) * sizeof(QRgb);
    IndexedRows picture{width, height, {}, {}};
    storage.resize(std::size_t(width) * std::size_t(height));
    std::vector<std::size_t> rowAt(static_cast<std::size_t>(height));
    std::size_t used = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (y > 0 && std::memcmp(row, image.constScanLine(y - 1), bytes) == 0) {
            rowAt[std::size_t(y)] = rowAt[std::size_t(y) - 1];
            continue;
        }
        std::uint8_t* out = storage.data() + used;
        rowAt[std::size_t(y)] = used;
        used += std::size_t(width);
        for (int x = 0; x < width;) {
            const QRgb colour = row[x];
            int end = x + 1;
            while (end < width && row[end] == colour)
                ++end;
            const int index = palette.indexOf(ColorOf(colour));
            if (index < 0)
                return std::nullopt;
            std::memset(out + x, index, std::size_t(end - x));
            x = end;
        }
    }
    for (const std::size_t at : rowAt)
        picture.rows.push_back(storage.data() + at);
    picture.palette = palette.take();
    return picture;
}

} // namespace detail

std::string PngBytes(const Scene& scene)
{
    const std::uint32_t dotsPerMetre =
        std::uint32_t(double(scene.unitsPerInch) * scene.rasterScale * detail::kInchesPerMetre + 0.5);
    // Kept from scene to scene on each thread, as a label's raster is.
    thread_local detail::SceneRaster raster;
    if (detail::PngSceneRaster(scene, raster))
        return PngOf(raster.picture, dotsPerMetre);
    QImage image = ScenePicture(scene);
    if (image.isNull())
        return {};
    // Most labels have few colours (the smoothed text's edges some hundred shades): a palette.
    thread_local std::vector<std::uint8_t> storage;
    if (!scene.transparent)
        if (std::optional<IndexedRows> picture = detail::Palettised(image, storage))
            return PngOf(*picture, dotsPerMetre);
    return detail::FullColourPng(image, dotsPerMetre);
}

std::string PngBytes(const Label& label)
{
    // Kept from label to label on each thread, so its pages are not asked for every time.
    thread_local detail::LabelRaster raster;
    if (detail::PngRaster(label, raster))
        return label.rotation == 0 ? PngOf(raster.picture, detail::DotsPerMetre(label))
                                   : PngOf(detail::Turned(raster.picture, label.rotation), detail::DotsPerMetre(label));

    // A caption of more shades than a palette holds: the whole picture in full colour.
    QImage image(label.width * label.rasterScale, label.height * label.rasterScale,
                 label.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    detail::PaintAtRasterScale(image, label);
    return detail::FullColourPng(detail::TurnedImage(image, label.rotation), detail::DotsPerMetre(label));
}

} // namespace label
