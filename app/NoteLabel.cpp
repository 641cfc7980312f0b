#include "NoteLabel.h"

#include <QEvent>
#include <QFontMetrics>

NoteLabel::NoteLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void NoteLabel::setNote(const QString& note)
{
    if (note == note_)
        return;
    note_ = note;
    fitNote();
}

QSize NoteLabel::sizeHint() const { return {0, fontMetrics().height() + 2 * margin()}; }

void NoteLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fitNote();
}

void NoteLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitNote();
}

void NoteLabel::fitNote()
{
    const QString shown = fontMetrics().elidedText(note_, Qt::ElideRight, contentsRect().width());
    setText(shown);
    setToolTip(shown == note_ ? QString() : note_);
}
