#pragma once

#include "surface/PictureSurface.h"

#include <functional>
#include <memory>
#include <optional>

#include <QImage>
#include <QPoint>
#include <QWidget>

// Shows a picture surface's persistent image on screen. It takes the surface's pixel size and
// visibility whenever the surface changes. Where the image cannot be shown pixel for pixel (a
// screen with more than one device pixel to a window pixel, or an image wider than the room the
// window gives it), the picture is drawn afresh for the screen when the view has a way to, with
// whole device pixels to a module and a sharp caption; else the image is scaled without
// smoothing, so bars stay two colours. The preview is never cut, and one shown smaller says so;
// copies and saves use the surface's own image.
// It takes the focus by Tab and by a left click and shows it with a focus frame; Shift+F10 and
// the Menu key then ask for its menu, as a right click does.
class SurfaceView : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceView(surface::PictureSurface& surface, QWidget* parent = nullptr);
    ~SurfaceView() override;

    surface::PictureSurface& surface() { return surface_; }
    // The widest the view may become on screen; 0 means no limit.
    void setMaximumShownWidth(int pixels);
    // How the picture is drawn for a screen: device pixels to a window pixel and the room in
    // window pixels give the picture in device pixels, or nothing; the same picture while it
    // holds.
    using ScreenDrawing = std::function<std::shared_ptr<const surface::Image>(double ratio, int roomWidth)>;
    void setScreenDrawing(ScreenDrawing drawing);
    // Takes the surface's size and visibility and repaints.
    void sync();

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
    // The picture drawn for the screen the view was last synced on, in device pixels.
    void drawForScreen();
    // How much of the picture's width the view shows it at; below 100 it says so in a corner.
    int shownPercent() const;

    surface::PictureSurface& surface_;
    int maxShownWidth_ = 0;
    ScreenDrawing screenDrawing_;
    std::shared_ptr<const surface::Image> drawnForScreen_;
    QImage screenPicture_;
};
