#pragma once

#include "document/Document.h"
#include "document/Fields.h"
#include "document/Scene.h"

#include <vector>

namespace designer {

// The scene of the label the canvas shows, kept object by object: an edit of one object makes
// that object's items again, not the whole label's, so a keystroke in a field costs one symbol.
// The scene and each object's result are what BuildScene makes of the whole document.
class SceneCache {
public:
    // Everything made again: another document, row or resolution.
    void rebuild(const document::Document& document, const document::Row& row, const document::RenderOptions& options);
    // Only this object made again; the others stay as they were made.
    void rebuildObject(const document::Document& document, int index);

    const label::Scene& scene() const { return scene_; }
    // One for each object of the document, in its order.
    const std::vector<document::ObjectResult>& results() const { return results_; }
    const document::RenderOptions& options() const { return options_; }
    const document::Row& row() const { return row_; }

private:
    document::Built buildOne(const document::Document& document, int index) const;

    document::Row row_;
    document::RenderOptions options_;
    label::Scene scene_;
    std::vector<document::ObjectResult> results_;
};

} // namespace designer
