#pragma once

#include "surface/PictureSurface.h"

#include <QPoint>
#include <QWidget>

// Shows a picture surface's persistent image on screen. It takes the surface's pixel size and
// visibility whenever the surface changes; an image wider than the room the window gives it is
// shown scaled down as a whole, so the preview is never cut (copies and saves use the full image).
// It takes the focus by Tab and by a left click and shows it with a focus frame; Shift+F10 and
// the Menu key then ask for its menu, as a right click does.
class SurfaceView : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceView(surface::PictureSurface& surface, QWidget* parent = nullptr);
    ~SurfaceView() override;

    surface::PictureSurface& Surface() { return surface_; }
    // The widest the view may become on screen; 0 means no limit.
    void SetMaximumShownWidth(int pixels);
    // Takes the surface's size and visibility and repaints.
    void Sync();

signals:
    void mousePressed(Qt::MouseButton button, QPoint globalPosition);
    // The menu key or Shift+F10 while the view has the focus; the position is on the view.
    void menuRequested(QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    surface::PictureSurface& surface_;
    int maxShownWidth_ = 0;
};
