#include "ColourButton.h"

#include "document/DocumentFile.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace designer {

ColourButton::ColourButton(Choose choose, bool optional, QWidget* parent)
    : QToolButton(parent), choose_(std::move(choose))
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::StrongFocus);
    const auto pick = [this] {
        if (const std::optional<surface::Color> picked = choose_(colour_.value_or(surface::kBlack))) {
            load(*picked);
            emit edited();
        }
    };
    if (optional) {
        auto* menu = new QMenu(this);
        menu->addAction(tr("&Colour..."), this, pick);
        menu->addAction(tr("&None"), this, [this] {
            load(std::nullopt);
            emit edited();
        });
        setMenu(menu);
        setPopupMode(QToolButton::InstantPopup);
    } else {
        connect(this, &QToolButton::clicked, this, pick);
    }
    paintSwatch();
}

void ColourButton::load(std::optional<surface::Color> colour)
{
    colour_ = colour;
    paintSwatch();
}

void ColourButton::paintSwatch()
{
    const int side = fontMetrics().height();
    QPixmap swatch(side, side);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::WindowText));
    if (colour_) {
        const surface::Color c = *colour_;
        painter.setBrush(QColor(surface::RedOf(c), surface::GreenOf(c), surface::BlueOf(c)));
    }
    painter.drawRect(0, 0, side - 1, side - 1);
    if (!colour_)
        painter.drawLine(0, side - 1, side - 1, 0);
    setIcon(swatch);
    // As the document's file writes it: a name where it has one, else #RRGGBB.
    setText(colour_ ? QString::fromStdString(document::ColourText(*colour_)) : tr("None"));
}

} // namespace designer
