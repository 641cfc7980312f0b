#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace designer {

// The red a warning is written in: one that reads on the desktop's ground, light or dark.
inline QColor WarningColour(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128 ? QColor(0xFF, 0x8A, 0x80) : QColor(0xB3, 0x26, 0x1E);
}

// A note of what is wrong: in the warning's red, word-wrapped, hidden while it has nothing to say.
inline QLabel* WarningLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setVisible(false);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, WarningColour(p));
    label->setPalette(p);
    return label;
}

} // namespace designer
