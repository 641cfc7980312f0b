#pragma once

#include "document/Document.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace designer {

// What a page needs from the rest of the window: the columns a field may name, and a colour
// dialog.
struct PageContext {
    std::function<QStringList()> columns;
    std::function<std::optional<surface::Color>(surface::Color)> chooseColour;
    QWidget* dialogOwner = nullptr;
};

// What an object's label says about it, by the field each comes from: why its data gives no
// symbol (or its text no lines), and the print warnings of its X-dimension and its colours.
struct ObjectWarnings {
    QString refusal;
    QStringList xdim;
    QStringList colour;
    bool operator==(const ObjectWarnings&) const = default;
};

// The properties of one kind of object. A page shows an object's value and tells of each change
// the user makes as the whole new value; the model, not the page, keeps it.
class ObjectPage : public QWidget {
    Q_OBJECT
public:
    explicit ObjectPage(PageContext context, QWidget* parent = nullptr);

    // Shows the object; tells nothing. A control the user is typing in keeps its cursor.
    virtual void load(const document::Object& object) = 0;
    // Puts a field ({name}) into the page's main field at its cursor, as its Field button does.
    virtual void insertField(const QString& name);
    // Each warning beside the field it comes from; empty ones clear.
    virtual void setWarnings(const ObjectWarnings& warnings);

signals:
    // `typing` marks edits from a control whose steps make one undo step while it is used.
    void edited(const document::Object& object, const QString& what, QObject* control, bool typing);

protected:
    void commit(const QString& what, bool typing);
    // A button whose menu puts a field ({column}, {n}, {date}) in at the line's cursor.
    QToolButton* fieldButton(const std::function<void(const QString& field)>& insert);
    // A warning's label (WarningLabel) gets its lines, or its one, from showWarning.
    static void showWarning(QLabel* label, const QStringList& lines);
    static void showWarning(QLabel* label, const QString& line);
    // Widgets side by side as one field of a form, the first taking the room and the keyboard.
    QWidget* row(std::initializer_list<QWidget*> widgets, Qt::Alignment alignment = {});
    // A field with its warning under it, as one field of a form: the warning is part of its
    // field's row, not a row of its own, which a form gives no height where the rows after it
    // are hidden (the options another symbology has).
    QWidget* withWarning(QWidget* field, QLabel* warning);
    // A line edit's text set without moving its cursor when it is the same text.
    static void loadText(QLineEdit* edit, const QString& text);

    PageContext context_;
    document::Object object_;
};

} // namespace designer
