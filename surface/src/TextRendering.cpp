#include "TextRendering.h"

#include "ImageImpl.h"
#include "surface/Windows1252.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace surface {

QString FromWindows1252(std::string_view bytes)
{
    QString s;
    s.reserve(qsizetype(bytes.size()));
    for (char ch : bytes)
        s.append(QChar(char16_t(surface::FromWindows1252(static_cast<std::uint8_t>(ch)))));
    return s;
}

namespace {

void SetCommon(QFont& f)
{
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting); // whole-pixel advances, as on a GDI device
}

} // namespace

QFont RealiseFont(const DeviceContext::LogFont& lf)
{
    const auto nameEnd = std::find(lf.lfFaceName.begin(), lf.lfFaceName.end(), '\0');
    QFont f(FromWindows1252(std::string_view(lf.lfFaceName.data(), std::size_t(nameEnd - lf.lfFaceName.begin()))));
    SetCommon(f);
    if (lf.lfHeight < 0) {
        f.setPixelSize(-lf.lfHeight); // the character (em) height
    } else {
        // A positive height is the cell height, ascent plus descent.
        const int cell = lf.lfHeight == 0 ? 16 : lf.lfHeight;
        f.setPixelSize(cell);
        const int measured = QFontMetrics(f).height();
        if (measured > 0)
            f.setPixelSize(std::max(1, int(std::lround(double(cell) * cell / measured))));
    }
    f.setWeight(lf.lfWeight <= 0 ? QFont::Normal : QFont::Weight(std::clamp(int(lf.lfWeight), 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    return f;
}

QFont SurfaceFont(const QString& family, int pixelSize, bool bold, bool italic)
{
    QFont f(family);
    SetCommon(f);
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

FontMetricsValues MetricsOf(const QFont& font)
{
    const QFontMetrics fm(font);
    FontMetricsValues m;
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0, m.height - font.pixelSize());
    m.externalLeading = std::max(0, fm.leading());
    m.aveCharWidth = fm.averageCharWidth();
    return m;
}

namespace {

QFont WithSpacing(const QFont& font, int charExtra)
{
    if (charExtra == 0)
        return font;
    QFont f = font;
    f.setLetterSpacing(QFont::AbsoluteSpacing, charExtra);
    return f;
}

} // namespace

int TextAdvance(const QFont& font, std::string_view text, int charExtra)
{
    return QFontMetrics(WithSpacing(font, charExtra))
        .horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void PaintText(QImage& img, const TextPaint& paint)
{
    // An empty box clips everything, whatever its corner: a null QRect would mean no clip at all.
    if (img.format() != QImage::Format_RGB32 || paint.text.empty() || (paint.clip && paint.clip->isEmpty()))
        return;
    const QFont font = WithSpacing(*paint.font, paint.charExtra);
    const QString text = QString::fromUtf8(paint.text.data(), qsizetype(paint.text.size()));
    const QFontMetrics fm(font);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (paint.clip)
        p.setClipRect(*paint.clip);
    p.setFont(font);
    p.translate(paint.x, paint.y);
    const int degrees = (paint.escapementTenths % 3600) / 10;
    if (degrees != 0)
        p.rotate(-degrees); // escapement turns counter-clockwise
    if (paint.opaque)
        p.fillRect(QRect(0, 0, fm.horizontalAdvance(text), fm.ascent() + fm.descent()), ToQRgb(paint.background));
    p.setPen(QColor(ToQRgb(paint.color)));
    p.drawText(QPoint(0, fm.ascent()), text);
}

} // namespace surface
