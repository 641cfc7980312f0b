#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

// A control and its place in pixels, inside its parent.
struct Placed {
    QWidget* widget;
    QRect place;
    bool keepsSize = false; // sized by itself (a preview): only ever moved
};

// Puts every control at its place, then makes room for text a larger font would cut: a control
// whose text does not fit grows (wider to the right, taller about its middle), and the controls
// right of it or below it move on by as much, as do frames' controls under a taller title. A
// frame grows to hold its controls. With the fonts the places were made for nothing moves.
// Returns the size the window's client area needs (at least `client`).
QSize FitPlaces(const std::vector<Placed>& places, QWidget* window, QSize client);
