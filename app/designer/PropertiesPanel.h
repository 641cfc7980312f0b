#pragma once

#include "ObjectPage.h"

#include "document/Scene.h"

#include <QWidget>

#include <map>

class QComboBox;
class QLabel;
class QStackedWidget;

namespace designer {

class BarcodePage;
class LabelModel;
class LengthBox;
class TextPage;

// The properties of what is selected: one object's box and its own page, or the label's size when
// nothing is. Every change the user makes goes to the model as a command; a run of changes from
// one control while it keeps the focus (typing, the arrows of a number) is one undo step.
class PropertiesPanel : public QWidget {
    Q_OBJECT
public:
    PropertiesPanel(LabelModel& model, PageContext context, std::function<std::optional<QString>()> chooseImage,
                    QWidget* parent = nullptr);

    // What the label says of each object, shown beside the fields they come from.
    void setWarnings(const std::map<int, ObjectWarnings>& warnings);
    // The same from the results of the scene the canvas shows.
    void setResults(const std::vector<document::ObjectResult>& results);
    // Puts the keyboard in the selected object's main field: a barcode's data, a text's text.
    void focusMainField();
    // Puts a field into the selected object's main field at its cursor.
    void insertField(const QString& name);

private:
    void showSelection();
    void loadSelected();
    void edited(const document::Object& object, const QString& what, QObject* control, bool typing);
    void frameEdited(QObject* control);
    void labelEdited(QObject* control);
    int mergeKeyFor(QObject* control, bool typing);
    ObjectPage* pageOf(const document::Object& object) const;
    // What the label says of an object, nothing for most.
    ObjectWarnings warningsOf(int index) const;

    LabelModel& model_;
    QWidget* frame_ = nullptr;
    LengthBox* x_ = nullptr;
    LengthBox* y_ = nullptr;
    LengthBox* width_ = nullptr;
    LengthBox* height_ = nullptr;
    QComboBox* rotate_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* labelPage_ = nullptr;
    LengthBox* labelWidth_ = nullptr;
    LengthBox* labelHeight_ = nullptr;
    LengthBox* labelRadius_ = nullptr;
    QLabel* several_ = nullptr;
    BarcodePage* barcode_ = nullptr;
    TextPage* text_ = nullptr;
    ObjectPage* shape_ = nullptr;
    ObjectPage* line_ = nullptr;
    ObjectPage* image_ = nullptr;
    std::map<int, ObjectWarnings> warnings_;
    // The control whose edits merge into the last undo step, and the key they merge under.
    QObject* typingIn_ = nullptr;
    int typingKey_ = 0;
    int typingIndex_ = -1; // the undo stack's index after the last edit merged under it
};

} // namespace designer
