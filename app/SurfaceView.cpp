#include "SurfaceView.h"

#include "surface/QtBridge.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

// 7.9:1 on the previews' grey, and neither the bars' black nor the caption's red.
const QColor kSignInk(0x40, 0x40, 0x40);

} // namespace

SurfaceView::SurfaceView(surface::PictureSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface)
{
    setObjectName(QString::fromStdString(surface.Name()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // After the other controls in the Tab order, which follows creation order.
    setFocusPolicy(Qt::StrongFocus);
    surface_.setObserver([this] { sync(); });
    sync();
}

SurfaceView::~SurfaceView() { surface_.setObserver({}); }

void SurfaceView::setMaximumShownWidth(int pixels)
{
    maxShownWidth_ = pixels;
    sync();
}

void SurfaceView::setScreenDrawing(ScreenDrawing drawing)
{
    screenDrawing_ = std::move(drawing);
    sync();
}

void SurfaceView::drawForScreen()
{
    const double ratio = devicePixelRatioF();
    const int w = surface_.pixelWidth();
    const bool pixelForPixel = ratio == 1 && (maxShownWidth_ <= 0 || w <= maxShownWidth_);
    std::shared_ptr<const surface::Image> drawn;
    if (!pixelForPixel && screenDrawing_)
        drawn = screenDrawing_(ratio, maxShownWidth_ > 0 ? maxShownWidth_ : w);
    // The surface tells of every box it fills; the picture is taken again only when it is new.
    if (drawn == drawnForScreen_ && (!drawn || screenPicture_.devicePixelRatio() == ratio))
        return;
    drawnForScreen_ = drawn;
    screenPicture_ = QImage();
    if (!drawn)
        return;
    screenPicture_ = surface::AsQImage(*drawn).copy();
    screenPicture_.setDevicePixelRatio(ratio);
}

void SurfaceView::sync()
{
    drawForScreen();
    const int w = surface_.pixelWidth();
    const int h = surface_.pixelHeight();
    // Height stays the surface's, so the previews below keep their places when one is scaled.
    if (!screenPicture_.isNull())
        setFixedSize(int(std::ceil(screenPicture_.deviceIndependentSize().width())), h);
    else
        setFixedSize(maxShownWidth_ > 0 && w > maxShownWidth_ ? maxShownWidth_ : w, h);
    setVisible(surface_.Visible());
    const int percent = shownPercent();
    setToolTip(percent < 100 ? QStringLiteral("Shown at %1 %: the picture is too wide for the window. Copy, Save As "
                                              "and Print take it whole.")
                                   .arg(percent)
                             : QString());
    update();
}

int SurfaceView::shownPercent() const
{
    const int w = surface_.pixelWidth();
    return w > 0 && width() < w ? int(std::lround(100.0 * width() / w)) : 100;
}

void SurfaceView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage& image = surface::AsQImage(surface_.image());
    const surface::Color back = surface_.BackColor();
    const QColor backColor(surface::RedOf(back), surface::GreenOf(back), surface::BlueOf(back));
    if (!screenPicture_.isNull() && screenPicture_.devicePixelRatio() != devicePixelRatioF())
        drawForScreen(); // moved to a screen of another ratio; its size follows at the next sync
    if (!screenPicture_.isNull()) {
        painter.fillRect(rect(), backColor);
        // On whole device pixels, wherever the view sits: a half-pixel offset would resample it.
        const QPointF device = painter.deviceTransform().map(QPointF(0, 0));
        const QPointF snapped(std::round(device.x()), std::round(device.y()));
        painter.drawImage((snapped - device) / screenPicture_.devicePixelRatio(), screenPicture_);
    } else if (image.width() <= width()) {
        painter.drawImage(0, 0, image);
    } else {
        painter.fillRect(rect(), backColor);
        const double scale = double(width()) / image.width();
        const QRectF target(0, 0, width(), std::round(image.height() * scale));
        painter.drawImage(target, image); // without smoothing: the bars stay black and white
    }
    if (const int percent = shownPercent(); percent < 100) {
        // The sign that the picture is reduced, in the corner a caption leaves free (Code 128's
        // starts at the left, Code 39's is centred), on a patch of the picture's own ground.
        QFont small = font();
        small.setPixelSize(11);
        painter.setFont(small);
        const QString sign = QStringLiteral("shown at %1 %").arg(percent);
        const QRect text = painter.fontMetrics().boundingRect(sign).adjusted(-3, -1, 3, 1);
        const QRect box(rect().bottomRight() - QPoint(text.width() + 1, text.height() + 1), text.size());
        painter.fillRect(box, backColor);
        painter.setPen(kSignInk);
        painter.drawText(box, Qt::AlignCenter, sign);
    }
    if (hasFocus()) {
        // A thin frame on the screen only (copies and saves take the surface's image), shown
        // however the focus came, a left click included.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void SurfaceView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    emit mousePressed(event->button(), event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}

void SurfaceView::keyPressEvent(QKeyEvent* event)
{
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Menu || shiftF10) {
        emit menuRequested(mapToGlobal(rect().center()));
        return;
    }
    QWidget::keyPressEvent(event);
}

void SurfaceView::contextMenuEvent(QContextMenuEvent* event)
{
    // A platform that turns a key into a context-menu event gets the same menu; a right click
    // has opened it already on the press.
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit menuRequested(mapToGlobal(rect().center()));
}

void SurfaceView::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void SurfaceView::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}
