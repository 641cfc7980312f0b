#include "designer/LabelModel.h"

#include <QUndoCommand>

#include <algorithm>
#include <cmath>
#include <optional>

namespace designer {

// One edit, as it changes the document both ways: objects that appear (before empty), vanish
// (after empty) or change in place, each by its index, and the selection around it.
struct LabelModel::Edit {
    struct Slot {
        int index = 0;
        std::optional<document::Object> before, after;
    };
    struct Size {
        document::Length width, height, radius;
    };
    std::vector<Slot> changes; // by index, ascending
    std::optional<Size> sizeBefore, sizeAfter;
    std::optional<std::pair<int, int>> reorder; // from, to
    std::vector<int> selectionBefore, selectionAfter;

    bool inPlace() const
    {
        return !reorder && std::all_of(changes.begin(), changes.end(), [](const Slot& s) { return s.before && s.after; });
    }
    bool changesNothing() const
    {
        return !reorder && sizeBefore.has_value() == sizeAfter.has_value() &&
               (!sizeBefore || (sizeBefore->width == sizeAfter->width && sizeBefore->height == sizeAfter->height &&
                                sizeBefore->radius == sizeAfter->radius)) &&
               std::all_of(changes.begin(), changes.end(), [](const Slot& s) { return s.before == s.after; });
    }
};

class EditCommand final : public QUndoCommand {
public:
    EditCommand(LabelModel& model, LabelModel::Edit edit, const QString& what, int mergeKey)
        : QUndoCommand(what), model_(model), edit_(std::move(edit)), mergeKey_(mergeKey)
    {
    }

    void redo() override { model_.apply(edit_, true); }
    void undo() override { model_.apply(edit_, false); }
    int id() const override { return mergeKey_ != 0 ? 1 : -1; }
    int mergeKey() const { return mergeKey_; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const EditCommand*>(other);
        if (next->mergeKey_ != mergeKey_ || !edit_.inPlace() || !next->edit_.inPlace() ||
            next->edit_.changes.size() != edit_.changes.size() ||
            next->edit_.sizeBefore.has_value() != edit_.sizeBefore.has_value())
            return false;
        for (std::size_t i = 0; i < edit_.changes.size(); ++i)
            if (edit_.changes[i].index != next->edit_.changes[i].index)
                return false;
        for (std::size_t i = 0; i < edit_.changes.size(); ++i)
            edit_.changes[i].after = next->edit_.changes[i].after;
        edit_.sizeAfter = next->edit_.sizeAfter;
        edit_.selectionAfter = next->edit_.selectionAfter;
        // A drag that ends where it started leaves nothing to undo.
        setObsolete(edit_.changesNothing());
        return true;
    }

private:
    LabelModel& model_;
    LabelModel::Edit edit_;
    int mergeKey_;
};

LabelModel::LabelModel(QObject* parent) : QObject(parent) {}

LabelModel::~LabelModel()
{
    // The commands refer to the model: they go first.
    undo_.clear();
}

void LabelModel::reset(document::Document document)
{
    undo_.clear();
    document_ = std::move(document);
    selection_.clear();
    emit labelChanged();
    emit objectsChanged();
    emit selectionChanged();
}

int LabelModel::insert(document::Object object, const QString& what)
{
    Edit edit;
    const int index = count();
    edit.changes.push_back({index, std::nullopt, std::move(object)});
    edit.selectionBefore = selection_;
    edit.selectionAfter = {index};
    push(std::move(edit), what, 0);
    return index;
}

void LabelModel::insert(std::vector<document::Object> objects, const QString& what)
{
    if (objects.empty())
        return;
    Edit edit;
    edit.selectionBefore = selection_;
    for (document::Object& object : objects) {
        const int index = count() + int(edit.changes.size());
        edit.changes.push_back({index, std::nullopt, std::move(object)});
        edit.selectionAfter.push_back(index);
    }
    push(std::move(edit), what, 0);
}

void LabelModel::remove(std::vector<int> indices, const QString& what)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::erase_if(indices, [this](int i) { return i < 0 || i >= count(); });
    if (indices.empty())
        return;
    Edit edit;
    for (const int i : indices)
        edit.changes.push_back({i, object(i), std::nullopt});
    edit.selectionBefore = selection_;
    push(std::move(edit), what, 0);
}

void LabelModel::change(int index, document::Object object, const QString& what, int mergeKey)
{
    if (index < 0 || index >= count())
        return;
    Edit edit;
    edit.changes.push_back({index, this->object(index), std::move(object)});
    edit.selectionBefore = edit.selectionAfter = selection_;
    push(std::move(edit), what, mergeKey);
}

void LabelModel::changeFrames(const std::vector<int>& indices, const std::vector<document::Frame>& frames,
                              const QString& what, int mergeKey)
{
    Edit edit;
    for (std::size_t i = 0; i < indices.size() && i < frames.size(); ++i) {
        const int index = indices[i];
        if (index < 0 || index >= count())
            continue;
        document::Object after = object(index);
        after.box = frames[i];
        edit.changes.push_back({index, object(index), std::move(after)});
    }
    std::sort(edit.changes.begin(), edit.changes.end(), [](const Edit::Slot& a, const Edit::Slot& b) { return a.index < b.index; });
    if (edit.changes.empty())
        return;
    edit.selectionBefore = edit.selectionAfter = selection_;
    push(std::move(edit), what, mergeKey);
}

void LabelModel::setLabelSize(document::Length width, document::Length height, document::Length radius, int mergeKey)
{
    Edit edit;
    edit.sizeBefore = Edit::Size{document_.width, document_.height, document_.radius};
    edit.sizeAfter = Edit::Size{width, height, radius};
    edit.selectionBefore = edit.selectionAfter = selection_;
    push(std::move(edit), tr("Label Size"), mergeKey);
}

void LabelModel::reorder(int from, int to, const QString& what)
{
    if (from < 0 || from >= count())
        return;
    // Clamped only once there is an object: an empty label has no place to clamp to.
    to = std::clamp(to, 0, count() - 1);
    if (from == to)
        return;
    Edit edit;
    edit.reorder = std::make_pair(from, to);
    edit.selectionBefore = selection_;
    edit.selectionAfter = {to};
    push(std::move(edit), what, 0);
}

void LabelModel::push(Edit edit, const QString& what, int mergeKey)
{
    // A step that changes nothing is no edit, unless it continues one (a drag back to where it
    // began, which the merge then drops).
    if (edit.changesNothing()) {
        const auto* top = dynamic_cast<const EditCommand*>(undo_.command(undo_.index() - 1));
        if (mergeKey == 0 || !top || top->mergeKey() != mergeKey || undo_.index() == undo_.cleanIndex())
            return;
    }
    undo_.push(new EditCommand(*this, std::move(edit), what, mergeKey));
}

void LabelModel::apply(const Edit& edit, bool forward)
{
    auto& objects = document_.objects;
    const auto at = [&objects](int index) { return objects.begin() + index; };
    bool structure = false;
    std::vector<int> changed;

    if (edit.reorder) {
        const auto [from, to] = forward ? *edit.reorder : std::make_pair(edit.reorder->second, edit.reorder->first);
        document::Object moved = std::move(objects[std::size_t(from)]);
        objects.erase(at(from));
        objects.insert(at(to), std::move(moved));
        structure = true;
    }
    // What leaves goes first, from the back so the indices before it hold; then what comes, from
    // the front, each at the index it has among the objects after the edit.
    for (auto slot = edit.changes.rbegin(); slot != edit.changes.rend(); ++slot) {
        const auto& gone = forward ? slot->after : slot->before;
        const auto& was = forward ? slot->before : slot->after;
        if (was && !gone) {
            objects.erase(at(slot->index));
            structure = true;
        }
    }
    for (const auto& slot : edit.changes) {
        const auto& now = forward ? slot.after : slot.before;
        const auto& was = forward ? slot.before : slot.after;
        if (now && !was) {
            objects.insert(at(slot.index), *now);
            structure = true;
        } else if (now && was) {
            objects[std::size_t(slot.index)] = *now;
            changed.push_back(slot.index);
        }
    }
    const auto& size = forward ? edit.sizeAfter : edit.sizeBefore;
    if (size) {
        document_.width = size->width;
        document_.height = size->height;
        document_.radius = size->radius;
    }

    const std::vector<int>& selection = forward ? edit.selectionAfter : edit.selectionBefore;
    const bool selectionMoved = selection != selection_;
    selection_ = selection;

    if (size)
        emit labelChanged();
    if (structure)
        emit objectsChanged();
    else
        for (const int index : changed)
            emit objectChanged(index);
    if (selectionMoved)
        emit selectionChanged();
}

bool LabelModel::isSelected(int index) const
{
    return std::binary_search(selection_.begin(), selection_.end(), index);
}

void LabelModel::select(std::vector<int> indices)
{
    std::erase_if(indices, [this](int i) { return i < 0 || i >= count(); });
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (indices == selection_)
        return;
    selection_ = std::move(indices);
    emit selectionChanged();
}

void LabelModel::selectAll()
{
    std::vector<int> all(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i)
        all[std::size_t(i)] = i;
    select(std::move(all));
}

document::Length WithMm(document::Length length, double mm)
{
    length.mm = mm;
    return length;
}

double Snapped(double mm, double grid)
{
    if (grid <= 0)
        return mm;
    return std::round(mm / grid) * grid;
}

} // namespace designer
