#include "ObjectPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace designer {

ObjectPage::ObjectPage(PageContext context, QWidget* parent) : QWidget(parent), context_(std::move(context)) {}

void ObjectPage::setWarnings(const ObjectWarnings&) {}

void ObjectPage::insertField(const QString&) {}

void ObjectPage::commit(const QString& what, bool typing)
{
    emit edited(object_, what, sender(), typing);
}

QToolButton* ObjectPage::fieldButton(const std::function<void(const QString& field)>& insert)
{
    auto* button = new QToolButton(this);
    button->setText(tr("Field"));
    button->setToolTip(tr("Put a field in at the cursor: a column of the CSV rows, the label's number or today's date"));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    button->setMenu(menu);
    // Built as it opens: the columns are those of the rows open then.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, insert] {
        menu->clear();
        const QStringList columns = context_.columns ? context_.columns() : QStringList();
        for (const QString& column : columns)
            menu->addAction(column, this, [insert, column] { insert(column); });
        if (columns.isEmpty())
            menu->addAction(tr("(no CSV rows open)"))->setEnabled(false);
        menu->addSeparator();
        menu->addAction(tr("Label &number {n}"), this, [insert] { insert(QStringLiteral("n")); });
        menu->addAction(tr("Label number, &6 digits {n:06}"), this, [insert] { insert(QStringLiteral("n:06")); });
        menu->addAction(tr("&Today {date}"), this, [insert] { insert(QStringLiteral("date")); });
    });
    return button;
}

QWidget* ObjectPage::row(std::initializer_list<QWidget*> widgets, Qt::Alignment alignment)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w, w == *widgets.begin() ? 1 : 0, w == *widgets.begin() ? Qt::Alignment() : alignment);
    // The row is the field its form's label names: the label's Alt key puts the keyboard in the
    // row's first control (Tab passes the row itself by, for its proxy).
    row->setFocusPolicy((*widgets.begin())->focusPolicy());
    row->setFocusProxy(*widgets.begin());
    return row;
}

QWidget* ObjectPage::withWarning(QWidget* field, QLabel* warning)
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(warning);
    box->setFocusPolicy(field->focusPolicy());
    box->setFocusProxy(field);
    return box;
}

void ObjectPage::showWarning(QLabel* label, const QStringList& lines)
{
    label->setText(lines.join(QLatin1Char('\n')));
    label->setVisible(!lines.isEmpty());
}

void ObjectPage::showWarning(QLabel* label, const QString& line)
{
    showWarning(label, line.isEmpty() ? QStringList() : QStringList{line});
}

void ObjectPage::loadText(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace designer
