#pragma once

#include <QColor>
#include <QPalette>

namespace designer {

// The red a warning is written in: one that reads on the desktop's ground, light or dark.
inline QColor WarningColour(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128 ? QColor(0xFF, 0x8A, 0x80) : QColor(0xB3, 0x26, 0x1E);
}

} // namespace designer
