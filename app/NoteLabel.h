#pragma once

#include <QLabel>
#include <QString>

// One line under a picture that tells what the picture cannot show. It never asks for more width
// than its place, so a long note cannot widen the window: it ends in an ellipsis there and shows
// whole in its tooltip.
class NoteLabel final : public QLabel {
    Q_OBJECT
public:
    explicit NoteLabel(QWidget* parent = nullptr);

    void setNote(const QString& note);
    const QString& note() const { return note_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitNote();

    QString note_;
};
