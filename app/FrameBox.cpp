#include "FrameBox.h"

#include <QPainter>
#include <QStyle>

namespace {

constexpr int kTitleIndent = 8; // from the frame's left edge to the title's gap
constexpr int kTitleGap = 2;    // frame kept clear either side of the title

} // namespace

FrameBox::FrameBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

int FrameBox::contentTop() const { return fontMetrics().height() / 2 + 2; }

QRect FrameBox::titleRect() const
{
    return QRect(kTitleIndent, 0, fontMetrics().horizontalAdvance(title()) + 2 * kTitleGap, fontMetrics().height());
}

int FrameBox::titleWidth() const { return 2 * (kTitleIndent + kTitleGap) + fontMetrics().horizontalAdvance(title()); }

void FrameBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // A thin etched line, as the style draws its own frames, but drawn here: the style's frame
    // would start below the title.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Window).darker(130));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Window).lighter(115));
    painter.drawRect(frame.adjusted(1, 1, -1, -1));

    const QRect titleArea = titleRect();
    painter.fillRect(titleArea, palette().window());
    style()->drawItemText(&painter, titleArea, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}
