#pragma once

#include "surface/Color.h"
#include "surface/DeviceContext.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <string_view>

namespace surface {

QString FromWindows1252(std::string_view bytes);

// A font at an explicit pixel size, so text measures the same on every screen. Text is drawn
// without anti-aliasing: every pixel is either the text colour or untouched, as on a palette
// device, which keeps captured pictures to a few colours.
QFont RealiseFont(const DeviceContext::LogFont& lf);
QFont SurfaceFont(const QString& family, int pixelSize, bool bold, bool italic);

struct FontMetricsValues {
    int height = 0, ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0, aveCharWidth = 0;
};
FontMetricsValues MetricsOf(const QFont& font);

// Width of one line of UTF-8 text, with `charExtra` pixels after each character.
int TextAdvance(const QFont& font, std::string_view text, int charExtra);

struct TextPaint {
    const QFont* font = nullptr;
    std::string_view text;
    int x = 0, y = 0; // top left of the line
    int charExtra = 0;
    Color color = 0;
    bool opaque = false;
    Color background = 0;
    std::optional<QRect> clip; // none: no clipping; an empty box clips everything
    int escapementTenths = 0;
};
void PaintText(QImage& img, const TextPaint& paint);

} // namespace surface
