#pragma once

#include "surface/Color.h"
#include "surface/DeviceContext.h"

#include <optional>
#include <string>
#include <vector>

// Print-ready labels: a symbol's bars and caption on white with its quiet zones, written as PNG,
// SVG or PDF file bytes. Every function here is safe to call from several threads at once: no
// state is shared between calls. Fonts need a QGuiApplication in the process (made by main());
// no display is needed.
namespace label {

struct Bar {
    int x = 0;
    int width = 0;
    bool operator==(const Bar&) const = default;
};

// A dark rectangle with its own top and height: a 2D symbol's modules, a guard bar that reaches
// below its neighbours, a bearer bar.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Box&) const = default;
};

struct Caption {
    std::string text; // UTF-8
    surface::DeviceContext::LogFont font;
    int x = 0;        // top left of the line
    int y = 0;
    int width = 0;    // advance, character extra included
    int ascent = 0;   // baseline below y
    int characterExtra = 0;
    surface::Color color = surface::kBlack;
    bool operator==(const Caption&) const = default;
};

// Sizes and places in window pixels, 1/96 inch each, so a label prints at the size the window
// shows the symbol. Everything outside the bars and the caption is white.
struct Label {
    int width = 0;
    int height = 0;
    int moduleWidth = 1;
    int barTop = 0;
    int barHeight = 0;
    std::vector<Bar> bars;
    surface::Color barColor = surface::kBlack;
    std::optional<Caption> caption;
    std::vector<Box> boxes;       // in barColor, beside the bars
    std::vector<Caption> texts;   // placed one by one, beside the caption: digit groups under bars
    bool operator==(const Label&) const = default;
};

enum class Format { Png, Svg, Pdf };

// The file's bytes. PNG: four pixels for every window pixel (384 dpi, recorded in the file),
// whole-pixel modules. SVG and PDF: bars as exact rectangles, the caption as real text in its
// face. Empty when the file cannot be made.
std::string FileBytes(const Label& label, Format format);

} // namespace label
