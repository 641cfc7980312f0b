#pragma once

#include "export/Label.h"

#include <QColor>
#include <QFont>
#include <QByteArray>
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

// The writer stamps a PDF with the time it was made. Blanking the entry (spaces of the same
// length, so every object offset in the cross-reference table stays right) makes the file depend
// on what it shows alone: the same labels give the same bytes, whenever and wherever. False when
// `pdf` holds no whole entry (yet).
bool BlankCreationDate(QByteArray& pdf);

} // namespace label
