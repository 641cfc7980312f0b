#pragma once

#include <QPainter>
#include <QRectF>

#include <memory>
#include <string>

namespace label {

// Draws a PNG or SVG picture into `target`, stretched to it (its aspect was kept when the box was
// chosen). Each thread keeps the last pictures it decoded, by the bytes the scenes share, so a run
// of labels with one logo decodes it once.
void DrawPicture(QPainter& painter, const std::shared_ptr<const std::string>& bytes, bool svg, const QRectF& target);

} // namespace label
