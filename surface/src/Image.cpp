#include "surface/Image.h"
#include "surface/QtBridge.h"

#include "ImageImpl.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace surface {

// Throws both when there is no application and when it is a plain QCoreApplication, as the cast
// gives null in either case.
void RequireGuiApplication()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw std::logic_error("surface: fonts and painting need a QGuiApplication (or QApplication); "
                               "the program must create one before its first picture surface or "
                               "device context");
}

namespace {

// Negative sizes count as 0, which gives a null QImage.
QImage MakeRgb(int width, int height, Color fill)
{
    QImage img(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    img.fill(ToQRgb(fill));
    return img;
}

} // namespace

namespace {

// The box must be non-empty and already clipped to the image. The first row is filled and the
// others are stored or copied from it.
void FillRaw(QImage& img, const Image::Impl::Box& box, QRgb q)
{
    // bits() once: scanLine() checks for sharing on every call, which costs more than a bar row.
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    QRgb* const first = reinterpret_cast<QRgb*>(bits + box.top * stride) + box.left;
    const int width = box.right - box.left;
    std::fill(first, first + width, q);
    if (width <= 4) {
        // A bar a few pixels wide: stores beat a copy's call.
        for (int y = box.top + 1; y < box.bottom; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride) + box.left;
            for (int x = 0; x < width; ++x)
                row[x] = q;
        }
        return;
    }
    const std::size_t bytes = std::size_t(width) * sizeof(QRgb);
    for (int y = box.top + 1; y < box.bottom; ++y)
        std::memcpy(reinterpret_cast<QRgb*>(bits + y * stride) + box.left, first, bytes);
}

} // namespace

void FillBox(Image::Impl& image, int left, int top, int right, int bottom, QRgb q)
{
    QImage& img = image.img;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, img.width());
    bottom = std::min(bottom, img.height());
    if (left >= right || top >= bottom || img.format() != QImage::Format_RGB32)
        return;
    using SolidBox = Image::Impl::SolidBox;
    const Image::Impl::Box box{left, top, right, bottom};
    auto& solid = image.solid;
    // Inside a box of this colour, only what was drawn there since needs the colour again.
    Image::Impl::Box write = box;
    for (std::size_t i = 0; i < image.solidCount; ++i) {
        if (solid[i].colour == q && solid[i].box.contains(box)) {
            write = solid[i].drawn & box;
            if (box.contains(solid[i].drawn))
                solid[i].drawn = {};
            break;
        }
    }
    if (!write.empty())
        FillRaw(img, write, q);
    // Boxes of another colour now hold this one where the fill met them; one the fill covers
    // is forgotten, and the fill is remembered first. In place: the boxes kept close up, then
    // move one along for the fill, the oldest falling off a full list.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < image.solidCount; ++i) {
        SolidBox& s = solid[i];
        if (box.contains(s.box))
            continue;
        if (s.colour != q)
            if (const Image::Impl::Box hit = write & s.box; !hit.empty())
                s.drawn |= hit;
        if (kept != i)
            solid[kept] = s;
        ++kept;
    }
    kept = std::min(kept, solid.size() - 1);
    for (std::size_t i = kept; i > 0; --i)
        solid[i] = solid[i - 1];
    solid[0] = {box, q, {}};
    image.solidCount = kept + 1;
}

namespace {

// Writes `n` pixels of the pattern's colour from p, four at a time while a whole four stays
// before `limit`: up to three pixels past the n are written too, for the elements after it to
// overwrite. Elements are a few pixels wide in no order a branch predicts; one store each
// beats a fill sized to each.
void OverwriteSpan(QRgb* p, int n, const std::array<QRgb, 4>& pattern, const QRgb* limit)
{
    int k = 0;
    // With n = 6 and room for 10 pixels, two stores write 8. With room for 7 the second store
    // would pass limit, so the last two pixels go one by one.
    for (; k < n && p + k + 4 <= limit; k += 4)
        std::memcpy(p + k, pattern.data(), sizeof pattern);
    for (; k < n; ++k)
        p[k] = pattern[0];
}

} // namespace

namespace {

// The sum of the widths, eight a step: the bytes added in pairs into 16-bit lanes, which one
// multiply then adds up (a lane holds at most 2 x 255, the four of them at most 8 x 255). A run
// of a symbol's elements sums in under half the time of a byte at a time.
int SumOf(std::span<const std::uint8_t> widths)
{
    constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
    int total = 0;
    std::size_t i = 0;
    for (; i + 8 <= widths.size(); i += 8) {
        std::uint64_t v;
        std::memcpy(&v, widths.data() + i, sizeof v);
        const std::uint64_t pairs = (v & kEvenBytes) + ((v >> 8) & kEvenBytes);
        total += int((pairs * 0x0001000100010001ull) >> 48);
    }
    for (; i < widths.size(); ++i)
        total += widths[i];
    return total;
}

} // namespace

int FillBars(Image::Impl& image, int x, int top, int bottom, int moduleWidth, std::span<const std::uint8_t> elements,
             QRgb bar, std::optional<QRgb> space)
{
    QImage& img = image.img;
    const int end = x + SumOf(elements) * moduleWidth;
    const int width = img.width();
    top = std::max(top, 0);
    bottom = std::min(bottom, img.height());
    if (top >= bottom || img.format() != QImage::Format_RGB32)
        return end;
    image.drew(Image::Impl::Box{std::min(x, end), top, std::max(x, end), bottom});
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    const auto rowAt = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    if (space && x >= 0 && end <= width && moduleWidth >= 0) {
        // Bars and spaces cover the run edge to edge: the first row in one pass, the others
        // copied from it.
        const std::array<std::array<QRgb, 4>, 2> patterns{{{bar, bar, bar, bar}, {*space, *space, *space, *space}}};
        QRgb* const row = rowAt(top);
        QRgb* const first = row + x;
        int at = x;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const int n = elements[i] * moduleWidth;
            if (n <= 4 && at + 4 <= end)
                std::memcpy(row + at, patterns[i & 1].data(), sizeof patterns[0]);
            else
                OverwriteSpan(row + at, n, patterns[i & 1], row + end);
            at += n;
        }
        for (int y = top + 1; y < bottom; ++y)
            std::memcpy(rowAt(y) + x, first, std::size_t(end - x) * sizeof(QRgb));
        return end;
    }
    bool isBar = true;
    int at = x;
    for (const std::uint8_t modules : elements) {
        const int next = at + modules * moduleWidth;
        const int left = std::max(std::min(at, next), 0);
        const int right = std::min(std::max(at, next), width);
        if ((isBar || space) && left < right) {
            const QRgb q = isBar ? bar : *space;
            for (int y = top; y < bottom; ++y)
                FillSpan(rowAt(y) + left, right - left, q);
        }
        at = next;
        isBar = !isBar;
    }
    return end;
}

// Copies within one image; the blocks may overlap, and parts outside the image on either side are
// left out.
void CopyBox(Image::Impl& image, int x, int y, int width, int height, int srcX, int srcY)
{
    QImage& img = image.img;
    if (img.format() != QImage::Format_RGB32)
        return;
    // Clip both blocks to the image, moving the other block's corner along.
    const auto clip = [](int& at, int& other, int& size, int limit) {
        for (int* corner : {&at, &other}) {
            if (*corner < 0) {
                // With x = -3, srcX = 5 and width 10, x becomes 0, srcX 8 and width 7, so each
                // pixel still lands where it would have.
                const int cut = -*corner;
                at += cut;
                other += cut;
                size -= cut;
            }
        }
        // May come out negative for a block wholly outside; the check after both clips catches
        // that.
        size = std::min({size, limit - at, limit - other});
    };
    clip(x, srcX, width, img.width());
    clip(y, srcY, height, img.height());
    if (width <= 0 || height <= 0)
        return;
    // Only the target is reported, as the source block changes just where the two overlap.
    image.drew(Image::Impl::Box{x, y, x + width, y + height});
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    const std::size_t bytes = std::size_t(width) * sizeof(QRgb);
    const auto rowAt = [&](int row, int column) { return bits + row * stride + column * qsizetype(sizeof(QRgb)); };
    // Downwards from the bottom row when the block moves down, so no row is read after it is
    // overwritten; memmove looks after overlap within a row.
    if (y > srcY) {
        for (int i = height - 1; i >= 0; --i)
            std::memmove(rowAt(y + i, x), rowAt(srcY + i, srcX), bytes);
    } else {
        for (int i = 0; i < height; ++i)
            std::memmove(rowAt(y + i, x), rowAt(srcY + i, srcX), bytes);
    }
}

Image::Image() : impl_(std::make_unique<Impl>()) { impl_->img = MakeRgb(0, 0, 0); }

Image::Image(int width, int height, Color fill) : impl_(std::make_unique<Impl>())
{
    impl_->img = MakeRgb(width, height, fill);
}

// Each pixel starts at index 0, so the picture shows palette[0].
Image Image::indexed(int width, int height, const std::array<Color, 256>& palette)
{
    Image result;
    QImage img(std::max(width, 0), std::max(height, 0), QImage::Format_Indexed8);
    QList<QRgb> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = ToQRgb(palette[std::size_t(i)]);
    img.setColorTable(table);
    img.fill(0);
    result.impl_->img = std::move(img);
    return result;
}

// The record of solid boxes is copied along with the picture it describes. The QImage shares its
// pixels until one of the two is written.
Image::Image(const Image& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Image& Image::operator=(const Image& other)
{
    *impl_ = *other.impl_;
    return *this;
}
// The source is left with a fresh, empty Impl, so its methods can still be called.
Image::Image(Image&& other) noexcept : impl_(std::make_unique<Impl>()) { std::swap(impl_, other.impl_); }
// The source takes over this image's old contents.
Image& Image::operator=(Image&& other) noexcept
{
    std::swap(impl_, other.impl_);
    return *this;
}
Image::~Image() = default;

int Image::width() const { return impl_->img.width(); }
int Image::height() const { return impl_->img.height(); }
// Whatever isn't Indexed8 counts as Rgb32, including the null QImage behind an empty image.
Image::Format Image::format() const
{
    return impl_->img.format() == QImage::Format_Indexed8 ? Format::Indexed8 : Format::Rgb32;
}

// Works for both formats, since QImage looks an index up in the colour table. Outside the image it
// returns 0.
Color Image::pixel(int x, int y) const
{
    const QImage& img = impl_->img;
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return 0;
    return FromQRgb(img.pixel(x, y));
}

void Image::setPixel(int x, int y, Color c)
{
    QImage& img = impl_->img;
    if (format() != Format::Rgb32 || x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    // Without this a later fill could take the pixel to have its old colour and skip it.
    impl_->drew(Impl::Box{x, y, x + 1, y + 1});
    reinterpret_cast<QRgb*>(img.scanLine(y))[x] = ToQRgb(c);
}

// Goes through FillBox to profit from its record; an indexed image is left as it is.
void Image::fill(Color c)
{
    if (format() == Format::Rgb32)
        FillBox(*impl_, 0, 0, width(), height(), ToQRgb(c));
}

std::uint8_t Image::index(int x, int y) const
{
    const QImage& img = impl_->img;
    if (format() != Format::Indexed8 || x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return 0;
    return img.constScanLine(y)[x];
}

// Needs no drew(), because FillBox remembers boxes of RGB images only.
void Image::setIndex(int x, int y, std::uint8_t v)
{
    QImage& img = impl_->img;
    if (format() != Format::Indexed8 || x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    img.scanLine(y)[x] = v;
}

// The span points into the image's own pixels, so it must not be used once the image is resized,
// assigned to or destroyed. A wrong format or row gives an empty span.
std::span<const std::uint8_t> Image::indexRow(int y) const
{
    const QImage& img = impl_->img;
    if (format() != Format::Indexed8 || y < 0 || y >= img.height())
        return {};
    return {img.constScanLine(y), std::size_t(img.width())};
}

// Entries the table lacks are 0, so an RGB image returns all zeros.
std::array<Color, 256> Image::palette() const
{
    std::array<Color, 256> result{};
    const QList<QRgb> table = impl_->img.colorTable();
    for (int i = 0; i < 256 && i < table.size(); ++i)
        result[std::size_t(i)] = FromQRgb(table[i]);
    return result;
}

// These are the stored QRgb values, red in bits 16 to 23, not Color values. The span lasts no
// longer than the one from indexRow.
std::span<const std::uint32_t> Image::rgbRow(int y) const
{
    const QImage& img = impl_->img;
    if (format() != Format::Rgb32 || y < 0 || y >= img.height())
        return {};
    return {reinterpret_cast<const std::uint32_t*>(img.constScanLine(y)), std::size_t(img.width())};
}

// Pixels with room for wider rows than they show, shared by every picture header laid over them:
// each header keeps one reference, given up by Qt's clean-up when the header goes.
struct RoomyPixels {
    std::unique_ptr<uchar[]> bytes;
    int roomWidth = 0; // pixels a row has room for
    int height = 0;
};

namespace {

void Release(void* info) { delete static_cast<std::shared_ptr<RoomyPixels>*>(info); }

// A header of `width` x pixels->height over the pixels, rows pixels->roomWidth apart.
QImage Over(const std::shared_ptr<RoomyPixels>& pixels, int width)
{
    return QImage(pixels->bytes.get(), width, pixels->height, qsizetype(pixels->roomWidth) * 4, QImage::Format_RGB32,
                  Release, new std::shared_ptr<RoomyPixels>(pixels));
}

} // namespace

bool Image::resizeInPlace(int width, int height, Color fill, int coverTop, int coverBottom)
{
    QImage& old = impl_->img;
    const std::shared_ptr<RoomyPixels>& room = impl_->room;
    // In place only where nothing else shares the pixels: a copy of the picture handed out keeps
    // what it was given.
    if (!room || !old.isDetached() || old.constBits() != room->bytes.get() || height != room->height ||
        width > room->roomWidth || width == 0)
        return false;
    const int oldWidth = old.width();
    QImage img = Over(room, width);
    old = std::move(img);
    // Rows keep their place; the columns the picture gains take the fill, but for the rows the
    // caller covers. The boxes remembered as one colour stay so, cut to the new width, and those
    // of the fill's colour that reached the old right edge reach the new one, with the gained
    // columns of the covered rows counted as drawn in them.
    const QRgb q = ToQRgb(fill);
    const Impl::Box covered{oldWidth, std::max(coverTop, 0), width, std::min(coverBottom, height)};
    std::size_t kept = 0;
    for (std::size_t i = 0; i < impl_->solidCount; ++i) {
        Impl::SolidBox box = impl_->solid[i];
        const bool grows = width > oldWidth && box.box.right == oldWidth && box.colour == q;
        box.box.right = grows ? width : std::min(box.box.right, width);
        box.drawn.right = std::min(box.drawn.right, width);
        if (grows)
            if (const Impl::Box unfilled = covered & box.box; !unfilled.empty())
                box.drawn |= unfilled;
        if (!box.box.empty())
            impl_->solid[kept++] = box;
    }
    impl_->solidCount = kept;
    if (width > oldWidth) {
        const bool cover = !covered.empty();
        for (const Impl::Box gained : {Impl::Box{oldWidth, 0, width, cover ? covered.top : height},
                                       Impl::Box{oldWidth, cover ? covered.bottom : height, width, height}})
            if (!gained.empty())
                FillRaw(old, gained, q);
    }
    return true;
}

void Image::resize(int width, int height, Color fill) { resize(width, height, fill, 0, 0); }

void Image::resize(int width, int height, Color fill, int coverTop, int coverBottom)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    QImage& old = impl_->img;
    if (width == old.width() && height == old.height())
        return;
    if (format() == Format::Rgb32 && resizeInPlace(width, height, fill, coverTop, coverBottom))
        return;
    impl_->forget();
    QImage img;
    if (format() == Format::Rgb32 && width > 0 && height > 0) {
        // A picture that changes width (a preview fitted to each text) keeps its pixels and grows
        // them in place up to half as wide again; only a wider one takes new pixels.
        auto room = std::make_shared<RoomyPixels>();
        room->roomWidth = width + width / 2;
        room->height = height;
        room->bytes.reset(new uchar[std::size_t(room->roomWidth) * 4 * std::size_t(height)]);
        img = Over(room, width);
        img.fill(ToQRgb(fill));
        impl_->room = std::move(room);
    } else if (format() == Format::Indexed8) {
        img = QImage(width, height, QImage::Format_Indexed8);
        img.setColorTable(old.colorTable());
        img.fill(0);
    } else {
        img = MakeRgb(width, height, fill);
        impl_->room.reset();
    }
    // An image with no columns has no rows to copy to or from (its scan lines are null).
    const std::size_t bytes = std::size_t(std::min(width, old.width())) * std::size_t(old.depth() / 8);
    const int rows = bytes == 0 ? 0 : std::min(height, old.height());
    for (int y = 0; y < rows; ++y)
        std::memcpy(img.scanLine(y), old.constScanLine(y), bytes);
    old = std::move(img);
}

// Compares the pictures alone; the record of solid boxes plays no part.
bool Image::operator==(const Image& other) const { return impl_->img == other.impl_->img; }

// A reference to the image's own QImage, valid while the image lives.
const QImage& AsQImage(const Image& image) { return image.impl().img; }

// Formats other than Indexed8 are converted to RGB32, so the result has one of the two layouts the
// rest of the code handles. It starts with no remembered boxes.
Image FromQImage(const QImage& source)
{
    Image result;
    result.impl().img = source.format() == QImage::Format_Indexed8
                            ? source.copy()
                            : source.convertToFormat(QImage::Format_RGB32);
    return result;
}

} // namespace surface
