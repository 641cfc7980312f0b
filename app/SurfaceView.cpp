#include "SurfaceView.h"

#include "surface/QtBridge.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

SurfaceView::SurfaceView(surface::PictureSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface)
{
    setObjectName(QString::fromStdString(surface.Name()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.SetObserver([this] { Sync(); });
    Sync();
}

SurfaceView::~SurfaceView() { surface_.SetObserver({}); }

void SurfaceView::SetMaximumShownWidth(int pixels)
{
    maxShownWidth_ = pixels;
    Sync();
}

void SurfaceView::Sync()
{
    const int w = surface_.PixelWidth();
    const int h = surface_.PixelHeight();
    // Height stays the surface's, so the previews below keep their places when one is scaled.
    setFixedSize(maxShownWidth_ > 0 && w > maxShownWidth_ ? maxShownWidth_ : w, h);
    setVisible(surface_.Visible());
    update();
}

void SurfaceView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage& image = surface::AsQImage(surface_.image());
    if (image.width() <= width()) {
        painter.drawImage(0, 0, image);
        return;
    }
    const surface::Color back = surface_.BackColor();
    painter.fillRect(rect(), QColor(surface::RedOf(back), surface::GreenOf(back), surface::BlueOf(back)));
    const double scale = double(width()) / image.width();
    const QRectF target(0, 0, width(), std::round(image.height() * scale));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

void SurfaceView::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}
