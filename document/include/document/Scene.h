#pragma once

#include "document/Document.h"
#include "document/Fields.h"
#include "export/Print.h"
#include "export/Scene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A document filled for one row becomes a scene in a printer's dots: every barcode object's
// symbol made, printed at the resolution and centred in its box, every text measured in its
// font and set in lines. Objects are judged one by one: an object that makes nothing (data its
// symbology refuses, a symbol larger than its box) says why, and the rest of the label is made.
namespace document {

struct RenderOptions {
    int dpi = 300;
    int barSize = 1;          // a barcode without an xdim: the window's bar sizes (modules of 1, 2, 3 / 96 in)
    bool escape = false;      // code128 data: ^1 ^2 ^3 write FNC1-FNC3 and ^^ a caret
    bool transparent = false; // the label's ground left clear where the format can (PNG, SVG)
};

// What is wrong with an object, or what its user should hear about it, at the key it comes from
// ("data", "xdim", "colour"; empty for the object as a whole).
struct Problem {
    std::string key;
    std::string message;
    bool operator==(const Problem&) const = default;
};

struct ObjectResult {
    std::optional<Problem> error;  // the object makes nothing, and is not in the scene
    std::vector<Problem> warnings; // print warnings: the X-dimension rounded, contrast, range
    std::optional<label::XDimension> xdim; // a barcode's module as asked and as printed
};

struct Built {
    label::Scene scene;
    std::vector<ObjectResult> objects; // one for each of the document's objects, in its order

    bool ok() const;
    // The first object's error as "objects[2].data: what is wrong", or nothing.
    std::optional<std::string> error() const;
    // Every warning as "objects[2].xdim: what to know".
    std::vector<std::string> warnings() const;
};

// "objects[2].data" for the object's key, "objects[2]" for the object.
std::string PathOf(std::size_t object, const std::string& key);

// Makes the scenes of one document, row after row: its fields parsed and its pictures read once.
// build() changes nothing, so one builder serves several threads at once. Fonts need the
// program's QGuiApplication.
class SceneBuilder {
public:
    SceneBuilder(const Document& document, const RenderOptions& options);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    Built build(const Row& row) const;
    // The first fault of the document itself, the same for every row (a picture that cannot be
    // read, a box off the label, a field of a broken form), as "objects[2].file: what is wrong";
    // nothing when a row may make the label. A run says it once, before any label.
    std::optional<std::string> problem() const;

private:
    struct Prepared;
    const Document document_;
    const RenderOptions options_;
    std::vector<Prepared> prepared_;
};

// The one scene of a row.
Built BuildScene(const Document& document, const Row& row, const RenderOptions& options);

// A label of one symbol, as the command line makes it from its options: the document of one
// barcode object turned by `rotate`, as large as its symbol at its own bar height, and the scene
// it makes (building the document again gives the same one). Nothing, and `error` says why at the
// object's key, when the barcode makes no symbol.
struct SymbolLabel {
    Document document;
    Built built;
};
std::optional<SymbolLabel> SymbolDocument(const Barcode& barcode, int rotate, const RenderOptions& options,
                                          Problem& error);

// A text with its braces doubled, so that fields read it as it stands: "{x}" -> "{{x}}".
std::string Literal(std::string_view text);

} // namespace document
