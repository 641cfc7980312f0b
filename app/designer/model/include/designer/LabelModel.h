#pragma once

#include "document/Document.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <vector>

namespace designer {

// The document the designer edits, changed only through commands on its undo stack, and the
// objects selected. The canvas and the panels show it and listen to its signals; a test drives
// it without a window.
class LabelModel : public QObject {
    Q_OBJECT
public:
    explicit LabelModel(QObject* parent = nullptr);
    ~LabelModel() override;

    const document::Document& document() const { return document_; }
    const document::Object& object(int index) const { return document_.objects.at(std::size_t(index)); }
    int count() const { return int(document_.objects.size()); }
    QUndoStack& undoStack() { return undo_; }
    const QUndoStack& undoStack() const { return undo_; }

    // A document of its own (new, opened): no history, nothing selected, unmodified.
    void reset(document::Document document);

    // A key under which consecutive edits merge into one undo step: one drag of the mouse, one
    // spell of typing in a field. 0 merges nothing.
    int newMergeKey() { return ++lastMergeKey_; }

    // Each is one undo step, named `what` in the Edit menu.
    // Puts the object on top of the others and selects it alone; its index.
    int insert(document::Object object, const QString& what);
    // Puts several objects on top, in their order, and selects them: one step (a paste).
    void insert(std::vector<document::Object> objects, const QString& what);
    // Removes the objects at these indices (any order).
    void remove(std::vector<int> indices, const QString& what);
    // Gives an object a new value (its properties, its box).
    void change(int index, document::Object object, const QString& what, int mergeKey = 0);
    // New boxes for several objects at once (a move or resize of the selection).
    void changeFrames(const std::vector<int>& indices, const std::vector<document::Frame>& frames,
                      const QString& what, int mergeKey = 0);
    void setLabelSize(document::Length width, document::Length height, document::Length radius, int mergeKey = 0);
    // Puts the object at another place in the drawing order (0 is drawn first, at the back).
    void reorder(int from, int to, const QString& what);

    const std::vector<int>& selection() const { return selection_; }
    bool isSelected(int index) const;
    void select(std::vector<int> indices);
    void selectAll();

    // The image paths of the document are relative to this folder (the file's), as it is saved.
    void setFolder(const std::string& folder) { document_.folder = folder; }

signals:
    // One object's value changed; its index stays.
    void objectChanged(int index);
    // Objects were added, removed or reordered: every index may have changed.
    void objectsChanged();
    void labelChanged();
    void selectionChanged();

private:
    friend class EditCommand;
    struct Edit;
    void push(Edit edit, const QString& what, int mergeKey);
    void apply(const Edit& edit, bool forward);

    document::Document document_;
    QUndoStack undo_;
    std::vector<int> selection_;
    int lastMergeKey_ = 0;
};

// The length with another value in millimetres, written in the unit it had.
document::Length WithMm(document::Length length, double mm);

// A position on the grid: the nearest multiple of `grid` millimetres.
double Snapped(double mm, double grid);

} // namespace designer
