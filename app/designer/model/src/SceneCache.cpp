#include "designer/SceneCache.h"

#include <algorithm>

namespace designer {

void SceneCache::rebuild(const document::Document& document, const document::Row& row,
                         const document::RenderOptions& options)
{
    row_ = row;
    options_ = options;
    document::Built built = document::BuildScene(document, row_, options_);
    scene_ = std::move(built.scene);
    results_ = std::move(built.objects);
}

document::Built SceneCache::buildOne(const document::Document& document, int index) const
{
    // The label alone with this one object: its size, shape and folder are the document's.
    document::Document one = document;
    one.objects = {document.objects.at(std::size_t(index))};
    return document::BuildScene(one, row_, options_);
}

void SceneCache::rebuildObject(const document::Document& document, int index)
{
    if (index < 0 || std::size_t(index) >= document.objects.size() || results_.size() != document.objects.size()) {
        rebuild(document, row_, options_);
        return;
    }
    document::Built built = buildOne(document, index);
    // The items stay in the objects' order: this object's go where its old ones were.
    auto& items = scene_.items;
    const auto first = std::find_if(items.begin(), items.end(), [index](const label::Item& i) { return i.object >= index; });
    const auto end = std::find_if(first, items.end(), [index](const label::Item& i) { return i.object > index; });
    const auto at = items.erase(first, end);
    for (label::Item& item : built.scene.items)
        item.object = index;
    items.insert(at, std::make_move_iterator(built.scene.items.begin()), std::make_move_iterator(built.scene.items.end()));
    results_[std::size_t(index)] = std::move(built.objects.front());
}

} // namespace designer
