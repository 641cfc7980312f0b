#pragma once

#include <QGroupBox>

// A group box whose frame runs through the middle of its title, as the window's frames are
// drawn: the frame then passes above controls placed just under the title, where a style that
// starts its frame below the title would cut through them.
class FrameBox final : public QGroupBox {
    Q_OBJECT
public:
    explicit FrameBox(const QString& title, QWidget* parent = nullptr);

    // The first row inside the frame's top line that a control may take, and below the title
    // for a control under it.
    int contentTop() const;
    QRect titleRect() const;
    // The width the title needs, frame corners included.
    int titleWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
