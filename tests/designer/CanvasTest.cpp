#include "DesignerDriver.h"

#include <QAction>
#include <QMouseEvent>

namespace {

using namespace designertest;

class CanvasEditing : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        window->model().reset(LabelDocument(R"("size": {"width": 100, "height": 60}, "objects": [
            {"type": "box", "x": 10, "y": 10, "width": 30, "height": 20},
            {"type": "ellipse", "x": 50, "y": 30, "width": 20, "height": 10}
        ])"));
        canvas = &window->canvas();
        canvas->setFocus();
    }

    QPoint at(double xMm, double yMm) const { return canvas->toPixels(QPointF(xMm, yMm)).toPoint(); }
    // A press, moves in a few steps, and a release, as a hand drags.
    void drag(QPointF fromMm, QPointF toMm, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(canvas, Qt::LeftButton, modifiers, at(fromMm.x(), fromMm.y()));
        for (int step = 1; step <= 4; ++step) {
            const QPointF mm = fromMm + (toMm - fromMm) * step / 4.0;
            QMouseEvent move(QEvent::MouseMove, QPointF(at(mm.x(), mm.y())), canvas->mapToGlobal(QPointF(at(mm.x(), mm.y()))),
                             Qt::NoButton, Qt::LeftButton, modifiers);
            QApplication::sendEvent(canvas, &move);
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, modifiers, at(toMm.x(), toMm.y()));
    }
    const document::Frame& box(int index) { return window->model().object(index).box; }

    designer::Canvas* canvas = nullptr;
};

TEST_F(CanvasEditing, AClickSelectsTheTopmostObjectAndAnEmptyPlaceNothing)
{
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at(20, 15));
    EXPECT_EQ(window->model().selection(), std::vector<int>{0});
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, at(60, 35));
    EXPECT_EQ(window->model().selection(), (std::vector<int>{0, 1}));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at(90, 55));
    EXPECT_TRUE(window->model().selection().empty());
    // A rubber band from an empty place takes what it touches.
    drag({5, 5}, {55, 32});
    EXPECT_EQ(window->model().selection(), (std::vector<int>{0, 1}));
}

// A drag moves the box to the 0.5 mm grid, or freely with Alt, and is one undo step.
TEST_F(CanvasEditing, ADragMovesOnTheGridUnlessAltIsHeld)
{
    drag({20, 15}, {27.3, 21.1});
    EXPECT_DOUBLE_EQ(box(0).x.mm, 17.5);
    EXPECT_DOUBLE_EQ(box(0).y.mm, 16);
    EXPECT_EQ(window->model().undoStack().count(), 1);

    drag({20, 20}, {21.3, 20}, Qt::AltModifier);
    EXPECT_NEAR(box(0).x.mm, 18.8, 0.26) << "off the grid, within a pixel";
    EXPECT_NE(std::fmod(box(0).x.mm * 2, 1.0), 0.0);
    EXPECT_EQ(window->model().undoStack().count(), 2);
    window->model().undoStack().undo();
    window->model().undoStack().undo();
    EXPECT_DOUBLE_EQ(box(0).x.mm, 10);
}

TEST_F(CanvasEditing, AHandleResizesFromItsEdgeAndNeverBelowHalfAMillimetre)
{
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at(20, 15));
    drag({40, 30}, {52.1, 41.9}); // the bottom right handle
    EXPECT_DOUBLE_EQ(box(0).x.mm, 10);
    EXPECT_DOUBLE_EQ(box(0).width.mm, 42);
    EXPECT_DOUBLE_EQ(box(0).height.mm, 32);
    drag({10, 26}, {80, 26}); // the left handle, past the right edge
    EXPECT_DOUBLE_EQ(box(0).x.mm + box(0).width.mm, 52);
    EXPECT_DOUBLE_EQ(box(0).width.mm, 0.5);
}

TEST_F(CanvasEditing, ArrowKeysMoveAndResizeByTheGridOrATenthWithShift)
{
    window->model().select({0, 1});
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(box(0).x.mm, 10.5);
    EXPECT_NEAR(box(0).y.mm, 10.1, 1e-9);
    EXPECT_DOUBLE_EQ(box(1).x.mm, 50.5);
    // Off the grid, a step goes to the next grid line.
    QTest::keyClick(canvas, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(box(0).y.mm, 10.5);
    window->model().select({1});
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(box(1).width.mm, 20.5);
    EXPECT_NEAR(box(1).height.mm, 9.9, 1e-9);
    EXPECT_EQ(window->model().undoStack().count(), 5) << "one undo step a key";
}

TEST_F(CanvasEditing, TabWalksThroughTheObjectsAndDeleteRemovesTheSelection)
{
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_EQ(window->model().selection(), std::vector<int>{0});
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_EQ(window->model().selection(), std::vector<int>{1});
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_FALSE(canvas->hasFocus()) << "past the last object Tab goes on to the panels";
    canvas->setFocus();
    QTest::keySequence(window, QKeySequence(QKeySequence::SelectAll));
    EXPECT_EQ(window->model().selection(), (std::vector<int>{0, 1}));
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(window->model().count(), 0);
    window->model().undoStack().undo();
    EXPECT_EQ(window->model().count(), 2);
}

// Objects copied are a label document's text on the clipboard; a paste puts them back a little
// aside, selected, as one step.
TEST_F(CanvasEditing, CopyCutPasteAndDuplicateMoveObjectsThroughTheClipboard)
{
    window->model().select({0, 1});
    QTest::keySequence(window, QKeySequence(QKeySequence::Copy));
    ASSERT_EQ(services.clipboard.size(), 1u);
    EXPECT_NE(services.clipboard[0].indexOf("barcode-label/1"), -1) << services.clipboard[0].toStdString();
    QTest::keySequence(window, QKeySequence(QKeySequence::Paste));
    ASSERT_EQ(window->model().count(), 4);
    EXPECT_EQ(window->model().selection(), (std::vector<int>{2, 3}));
    EXPECT_DOUBLE_EQ(box(2).x.mm, 12);
    EXPECT_DOUBLE_EQ(box(3).y.mm, 32);
    EXPECT_EQ(window->model().object(3).content, window->model().object(1).content);
    window->model().undoStack().undo();
    EXPECT_EQ(window->model().count(), 2) << "a paste is one step";

    window->model().select({1});
    QTest::keySequence(window, QKeySequence(QKeySequence::Cut));
    EXPECT_EQ(window->model().count(), 1);
    QTest::keySequence(window, QKeySequence("Ctrl+D")); // nothing selected: nothing made
    EXPECT_EQ(window->model().count(), 1);
    QTest::keySequence(window, QKeySequence(QKeySequence::Paste));
    ASSERT_EQ(window->model().count(), 2);
    EXPECT_TRUE(std::holds_alternative<document::Shape>(window->model().object(1).content));
    EXPECT_TRUE(std::get<document::Shape>(window->model().object(1).content).ellipse);
    const std::size_t copied = services.clipboard.size();
    QTest::keySequence(window, QKeySequence("Ctrl+D"));
    EXPECT_EQ(window->model().count(), 3);
    EXPECT_DOUBLE_EQ(box(2).x.mm, 54);
    EXPECT_EQ(services.clipboard.size(), copied) << "a duplicate leaves the clipboard as it was";
}

} // namespace
