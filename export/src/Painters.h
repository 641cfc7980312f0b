#pragma once

#include "export/Label.h"

#include <QColor>
#include <QFont>
#include <QPainter>

#include <string>

namespace label {

std::string PngBytes(const Label& label);
std::string SvgBytes(const Label& label);
std::string PdfBytes(const Label& label);

// The caption's font as the window realises it, `scale` times its size and spacing.
QFont CaptionFont(const Caption& caption, int scale);
QColor ToQColor(surface::Color c);
// Bars and caption through a painter whose unit is `scale` device pixels per window pixel.
void PaintLabel(QPainter& painter, const Label& label, int scale);
void PaintCaption(QPainter& painter, const Caption& caption, int scale);

} // namespace label
