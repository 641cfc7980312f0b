#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace designer {

class LabelModel;
class MergeSession;

// The merge source: the CSV file open (its columns, a double-click putting one into the selected
// object's field), the row browser (first, previous, next, last, a row's number) that picks the
// label the canvas shows, and the counter's start and step ({n}), with the number of labels to
// make when there are no rows.
class DataPanel : public QWidget {
    Q_OBJECT
public:
    DataPanel(LabelModel& model, MergeSession& session, QWidget* parent = nullptr);

    // Wired by the window to its actions, so the buttons and the menu do the same.
    void setOpenAction(QAction* open, QAction* close);
    void setBrowseActions(QAction* first, QAction* previous, QAction* next, QAction* last);

signals:
    // A column chosen from the list, for the selected object's field.
    void columnChosen(const QString& column);

private:
    void showRows();
    void showCurrent();
    void showMissing();

    LabelModel& model_;
    MergeSession& session_;
    QLabel* file_ = nullptr;
    QToolButton* open_ = nullptr;
    QToolButton* close_ = nullptr;
    QListWidget* columns_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
    QSpinBox* row_ = nullptr;
    QLabel* of_ = nullptr;
    QLabel* problem_ = nullptr;
    QLabel* missing_ = nullptr;
    QSpinBox* start_ = nullptr;
    QSpinBox* step_ = nullptr;
    QSpinBox* count_ = nullptr;
};

} // namespace designer
