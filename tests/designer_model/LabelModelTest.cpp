#include "designer/LabelModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace {

using designer::LabelModel;
using document::Mm;

document::Object Barcode(double x, double y, const char* data)
{
    document::Barcode barcode;
    barcode.symbology = "ean13";
    barcode.data = data;
    return {{Mm(x), Mm(y), Mm(40), Mm(20)}, 0, barcode};
}

document::Object Text(double x, double y, const char* text)
{
    document::Text t;
    t.text = text;
    return {{Mm(x), Mm(y), Mm(30), Mm(6)}, 0, t};
}

document::Frame Moved(const document::Frame& frame, double dx, double dy)
{
    document::Frame f = frame;
    f.x = designer::WithMm(f.x, f.x.mm + dx);
    f.y = designer::WithMm(f.y, f.y.mm + dy);
    return f;
}

// Every kind of edit, one after another: undo walks back through each document that was, and
// redo forward again, selection included.
TEST(LabelModel, EveryEditUndoesAndRedoesToTheDocumentBeforeAndAfterIt)
{
    LabelModel model;
    document::Document start;
    start.objects.push_back(Text(2, 2, "Oat milk 1 l"));
    model.reset(start);
    ASSERT_TRUE(model.undoStack().isClean());

    struct State {
        document::Document document;
        std::vector<int> selection;
    };
    std::vector<State> states{{model.document(), model.selection()}};
    const auto record = [&] { states.push_back({model.document(), model.selection()}); };

    EXPECT_EQ(model.insert(Barcode(5, 10, "400638133393"), "Insert Barcode"), 1);
    EXPECT_EQ(model.selection(), std::vector<int>{1});
    record();
    model.changeFrames({1}, {Moved(model.object(1).box, 3.5, -1)}, "Move");
    record();
    document::Object resized = model.object(1);
    resized.box.width = Mm(55);
    resized.box.height = Mm(25.5);
    model.change(1, resized, "Resize");
    record();
    document::Object edited = model.object(0);
    std::get<document::Text>(edited.content).bold = true;
    model.change(0, edited, "Bold");
    record();
    model.insert(Text(2, 30, "{price}"), "Insert Text");
    record();
    model.reorder(2, 0, "Send to Back");
    EXPECT_EQ(std::get<document::Text>(model.object(0).content).text, "{price}");
    record();
    model.select({0, 2});
    states.back().selection = model.selection(); // selecting is no edit: it stays as it is
    model.remove(model.selection(), "Delete");
    ASSERT_EQ(model.count(), 1);
    EXPECT_TRUE(model.selection().empty());
    record();
    model.setLabelSize(Mm(63.5), document::Length{1.5, document::Unit::In}, Mm(2));
    record();

    ASSERT_EQ(model.undoStack().count(), int(states.size()) - 1) << "one undo step an edit";
    for (std::size_t i = states.size() - 1; i-- > 0;) {
        SCOPED_TRACE(model.undoStack().undoText().toStdString());
        model.undoStack().undo();
        EXPECT_EQ(model.document(), states[i].document);
        // The edit selects what it made; undoing it gives back what was selected before it.
        EXPECT_EQ(model.selection(), states[i].selection);
    }
    EXPECT_TRUE(model.undoStack().isClean());
    for (std::size_t i = 1; i < states.size(); ++i) {
        model.undoStack().redo();
        EXPECT_EQ(model.document(), states[i].document) << "redo " << i;
    }
}

// A drag is one undo step however many moves it makes, and a drag back to where it began is
// none; a spell of typing in a field is one too, and a new spell (another key) another step.
TEST(LabelModel, EditsUnderOneKeyMergeIntoOneStep)
{
    LabelModel model;
    document::Document start;
    start.objects = {Barcode(5, 5, "400638133393"), Text(5, 30, "Oat milk")};
    model.reset(start);
    const document::Frame origin = model.object(0).box;

    const int drag = model.newMergeKey();
    for (int step = 1; step <= 20; ++step)
        model.changeFrames({0}, {Moved(origin, 0.5 * step, 0.25 * step)}, "Move", drag);
    EXPECT_EQ(model.undoStack().count(), 1);
    EXPECT_DOUBLE_EQ(model.object(0).box.x.mm, 15);
    model.undoStack().undo();
    EXPECT_EQ(model.object(0).box, origin);

    const int back = model.newMergeKey();
    model.changeFrames({0}, {Moved(origin, 4, 4)}, "Move", back);
    model.changeFrames({0}, {origin}, "Move", back);
    EXPECT_EQ(model.undoStack().index(), 0) << "a drag back to its start leaves nothing to undo";
    EXPECT_TRUE(model.undoStack().isClean());

    const int typing = model.newMergeKey();
    document::Object text = model.object(1);
    for (const char* typed : {"Oat milk 1", "Oat milk 1 l", "Oat milk 1 l!"}) {
        std::get<document::Text>(text.content).text = typed;
        model.change(1, text, "Text", typing);
    }
    std::get<document::Text>(text.content).text = "Oat milk";
    model.change(1, text, "Text", model.newMergeKey());
    EXPECT_EQ(model.undoStack().index(), 2);
    model.undoStack().undo();
    EXPECT_EQ(std::get<document::Text>(model.object(1).content).text, "Oat milk 1 l!");
    model.undoStack().undo();
    EXPECT_EQ(std::get<document::Text>(model.object(1).content).text, "Oat milk");

    // A save ends a merge: the same key after it starts a new step, so undo goes back to the file.
    const int afterSave = model.newMergeKey();
    model.changeFrames({0}, {Moved(origin, 1, 0)}, "Move", afterSave);
    model.undoStack().setClean();
    model.changeFrames({0}, {Moved(origin, 2, 0)}, "Move", afterSave);
    EXPECT_FALSE(model.undoStack().isClean());
    model.undoStack().undo();
    EXPECT_TRUE(model.undoStack().isClean());
    EXPECT_DOUBLE_EQ(model.object(0).box.x.mm, 6);
}

TEST(LabelModel, SignalsTellTheViewsWhatChanged)
{
    LabelModel model;
    document::Document start;
    start.objects = {Barcode(5, 5, "400638133393"), Text(5, 30, "Oat milk")};
    model.reset(start);
    QSignalSpy changed(&model, &LabelModel::objectChanged);
    QSignalSpy structure(&model, &LabelModel::objectsChanged);
    QSignalSpy label(&model, &LabelModel::labelChanged);

    model.changeFrames({1}, {Moved(model.object(1).box, 1, 1)}, "Move");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).toInt(), 1);
    EXPECT_EQ(structure.count(), 0);
    model.undoStack().undo();
    EXPECT_EQ(changed.count(), 1);

    model.insert(Text(1, 1, "x"), "Insert Text");
    EXPECT_EQ(structure.count(), 1);
    model.setLabelSize(Mm(70), Mm(40), {});
    EXPECT_EQ(label.count(), 1);
    // A length keeps the unit it is written in.
    EXPECT_EQ(designer::WithMm({1, document::Unit::In}, 50.8).unit, document::Unit::In);
}

TEST(LabelModel, SnappingGoesToTheNearestGridLine)
{
    const struct {
        double mm, grid, snapped;
    } rows[] = {{3.24, 0.5, 3.0}, {3.26, 0.5, 3.5}, {-0.26, 0.5, -0.5}, {12.34, 0, 12.34}, {7.9, 1, 8}};
    for (const auto& r : rows)
        EXPECT_DOUBLE_EQ(designer::Snapped(r.mm, r.grid), r.snapped) << r.mm << " on " << r.grid;
}

} // namespace
