#include "SceneImages.h"

#include "export/Scene.h"

#include <QImage>
#include <QSvgRenderer>

#include <list>
#include <memory>

namespace label {

namespace {

struct Decoded {
    std::shared_ptr<const std::string> bytes;
    QImage image;
    std::shared_ptr<QSvgRenderer> svg;
};

// The few pictures a document shows, newest first, each known by the bytes its scenes share: a
// run reads a picture once, so its every label holds the same bytes and none is compared or
// copied again.
const Decoded& DecodedOf(const std::shared_ptr<const std::string>& bytes, bool svg)
{
    constexpr std::size_t kKept = 8;
    thread_local std::list<Decoded> kept;
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->bytes == bytes) {
            kept.splice(kept.begin(), kept, it);
            return kept.front();
        }
    Decoded d;
    d.bytes = bytes;
    const QByteArray data = QByteArray::fromRawData(bytes->data(), qsizetype(bytes->size()));
    if (svg)
        d.svg = std::make_shared<QSvgRenderer>(data);
    else
        d.image.loadFromData(data);
    kept.push_front(std::move(d));
    if (kept.size() > kKept)
        kept.pop_back();
    return kept.front();
}

} // namespace

void DrawPicture(QPainter& painter, const std::shared_ptr<const std::string>& bytes, bool svg, const QRectF& target)
{
    const Decoded& d = DecodedOf(bytes, svg);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (d.svg && d.svg->isValid())
        d.svg->render(&painter, target);
    else if (!d.image.isNull())
        painter.drawImage(target, d.image);
    painter.restore();
}

std::optional<PictureSize> PictureSizeOf(const std::string& bytes)
{
    const QByteArray data(bytes.data(), qsizetype(bytes.size()));
    if (data.startsWith("\x89PNG\r\n\x1a\n")) {
        const QImage image = QImage::fromData(data, "PNG");
        if (image.isNull())
            return std::nullopt;
        return PictureSize{double(image.width()), double(image.height()), false};
    }
    QSvgRenderer svg(data);
    if (!svg.isValid())
        return std::nullopt;
    const QRectF box = svg.viewBoxF();
    const QSize size = svg.defaultSize();
    const double w = box.width() > 0 ? box.width() : size.width(), h = box.height() > 0 ? box.height() : size.height();
    if (!(w > 0 && h > 0))
        return std::nullopt;
    return PictureSize{w, h, true};
}

} // namespace label
