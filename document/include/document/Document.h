#pragma once

#include "surface/Color.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// A label document: the label's size and shape and the objects placed on it, each in its own box.
// A plain value: the window's designer edits it, its file (DocumentFile.h) reads and writes it,
// and a filled row of it becomes a scene (Scene.h) that every painter draws.
namespace document {

// The units a length may be written in; a length keeps the one it was read with, so a file
// written back says "1.5in" where it said so.
enum class Unit { Mm, Cm, In, Pt, Mil };

struct Length {
    double mm = 0;
    Unit unit = Unit::Mm;
    bool operator==(const Length&) const = default;
};

constexpr Length Mm(double mm) { return {mm, Unit::Mm}; }

// Where an object goes, from the label's top left corner, as placed (after its rotation).
struct Frame {
    Length x, y, width, height;
    bool operator==(const Frame&) const = default;
};

// The human-readable text of the Code 128 family, as the window styles its caption.
enum class TextStyle { Plain, Bold, Italic, BoldItalic, Underline };
enum class TextPosition { Below, Above };
// QR Code's and Aztec's error correction levels; Default: the encoder's choice.
enum class Ecc { Default, L, M, Q, H };

// A symbol of any -s symbology. `data` and `caption` may hold fields ({column}, {n}, {date}).
struct Barcode {
    std::string symbology = "code128";
    std::string data;
    std::optional<std::string> caption;  // printed instead of the data (the Code 128 family)
    std::optional<Length> xdim;          // unset: the window's bar size at 96 dpi (Medium: 2/96 in)
    bool fit = false;                    // the largest whole-dot module that fits the box
    std::optional<Length> barHeight;     // unset: the box's height less the human-readable text
    std::optional<int> quiet;            // modules left and right; unset: the symbology's own
    std::optional<Length> barReduction;  // every bar this much narrower
    std::optional<double> ratio;         // Code 39, ITF: wide elements this many narrow ones; unset 2.5
    bool humanReadable = true;
    TextPosition textPosition = TextPosition::Below;
    TextStyle textStyle = TextStyle::Bold;
    std::optional<std::string> font;     // the human-readable text's face; unset: the symbology's
    std::optional<double> fontSize;      // points; unset: the symbology's, scaled with the module
    Ecc ecc = Ecc::Default;
    int version = 0;                     // QR Code 1 to 40; 0 the smallest that holds the data
    bool checkDigits = false;            // GS1: an element one digit short gets its check digit
    surface::Color colour = surface::kBlack;
    std::optional<surface::Color> background; // unset: the label shows through
    std::optional<surface::Color> textColour; // unset: the bars'
    bool operator==(const Barcode&) const = default;
};

enum class Align { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// A text wider than its box: refused (None), broken into lines at spaces (Wrap), or made smaller
// until it fits (Shrink).
enum class Overflow { None, Wrap, Shrink };

inline constexpr const char* kDefaultFont = "Liberation Sans";

struct Text {
    std::string text;
    std::string font = kDefaultFont;
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    Align align = Align::Left;
    VerticalAlign valign = VerticalAlign::Top;
    surface::Color colour = surface::kBlack;
    Overflow overflow = Overflow::None;
    bool operator==(const Text&) const = default;
};

inline constexpr Length kDefaultLine = Mm(0.3);

// A rectangle or an ellipse filling its box: its outline drawn inside the box.
struct Shape {
    bool ellipse = false;
    Length line = kDefaultLine; // 0: no outline
    surface::Color lineColour = surface::kBlack;
    std::optional<surface::Color> fill;
    bool operator==(const Shape&) const = default;
};

// From the box's top left corner to its bottom right one; a zero width or height makes a rule.
struct Line {
    Length width = kDefaultLine;
    surface::Color colour = surface::kBlack;
    bool operator==(const Line&) const = default;
};

// A PNG or SVG picture scaled into its box, keeping its aspect, centred.
struct Image {
    std::string file; // as written: relative to the document's folder unless absolute
    bool operator==(const Image&) const = default;
};

using Content = std::variant<Barcode, Text, Shape, Line, Image>;

struct Object {
    Frame box;
    int rotate = 0; // 0, 90, 180 or 270 degrees clockwise: the content turned inside its box
    Content content;
    bool operator==(const Object&) const = default;
};

// The object's type as the file names it: barcode, text, box, ellipse, line, image.
const char* TypeName(const Object& object);

struct Document {
    Length width = Mm(50);
    Length height = Mm(30);
    Length radius; // the label's corners
    std::vector<Object> objects;
    // The folder an image's relative path starts from: the document file's (not written).
    std::string folder;
    bool operator==(const Document&) const = default;
};

} // namespace document
