#include "FitPlaces.h"

#include "FrameBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <map>

namespace {

// What a control needs so that none of its text is cut; no more than its place where that fits.
QSize Needed(QWidget* w, QSize place)
{
    w->ensurePolished();
    const QFontMetrics metrics = w->fontMetrics();
    QSize need = place;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap()) {
            need.setHeight(std::max(place.height(), label->heightForWidth(place.width())));
        } else {
            need = need.expandedTo(QSize(label->sizeHint().width(), metrics.height()));
        }
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        // From the style and the font the box has now: its own size hint is kept from an
        // earlier font when a style sheet comes while the window is up.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QSize text(metrics.horizontalAdvance(box->text()), metrics.height());
        need = need.expandedTo(box->style()->sizeFromContents(QStyle::CT_CheckBox, &option, text, box));
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, metrics.boundingRect(list->itemText(i)).right() + 1);
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.rect = QRect(QPoint(), place);
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        // The item is written one pixel in from each side of the field.
        need.setWidth(std::max(place.width(), widest + 2 + place.width() - field.width()));
        need.setHeight(std::max(place.height(), metrics.height() + place.height() - field.height()));
    } else if (qobject_cast<QLineEdit*>(w)) {
        need.setHeight(std::max(place.height(), metrics.height() + 8));
    } else if (auto* frame = qobject_cast<FrameBox*>(w)) {
        need.setWidth(std::max(place.width(), frame->titleWidth()));
    }
    return need;
}

struct Item {
    QWidget* widget;
    QRect place; // where the layout puts it
    QRect now;   // where it goes
    bool keepsSize = false;
};

void Put(const Item& it)
{
    if (it.keepsSize)
        it.widget->move(it.now.topLeft());
    else
        it.widget->setGeometry(it.now);
}

bool Overlap(int a1, int a2, int b1, int b2) { return std::min(a2, b2) - std::max(a1, b1) > 2; }

// The two directions items are pushed in: along a row (left to right) or down a column.
struct Axis {
    int (QRect::*start)() const;
    int (QRect::*end)() const;
    int (QRect::*crossStart)() const;
    int (QRect::*crossEnd)() const;
    void (QRect::*moveStart)(int);
};
constexpr Axis kRow{&QRect::left, &QRect::right, &QRect::top, &QRect::bottom, &QRect::moveLeft};
constexpr Axis kColumn{&QRect::top, &QRect::bottom, &QRect::left, &QRect::right, &QRect::moveTop};

// Moves each item on by what the items before it on the axis (left of it in its row, or above
// it in its column) grew and moved, measured against their places.
void PushOn(std::vector<Item>& items, const Axis& axis)
{
    std::sort(items.begin(), items.end(),
              [&](const Item& a, const Item& b) { return (a.place.*axis.start)() < (b.place.*axis.start)(); });
    for (std::size_t j = 0; j < items.size(); ++j)
        for (std::size_t i = 0; i < j; ++i) {
            const Item& a = items[i];
            Item& b = items[j];
            if ((a.place.*axis.end)() <= (b.place.*axis.start)() + 2 &&
                Overlap((a.place.*axis.crossStart)(), (a.place.*axis.crossEnd)(), (b.place.*axis.crossStart)(),
                        (b.place.*axis.crossEnd)()))
                (b.now.*axis.moveStart)(std::max((b.now.*axis.start)(),
                                                 (b.place.*axis.start)() + (a.now.*axis.end)() - (a.place.*axis.end)()));
        }
}

void PushOn(std::vector<Item>& items)
{
    PushOn(items, kRow);
    PushOn(items, kColumn);
}

// The room an area needs around items that grew: what was free right of and below them stays.
QSize Holding(const std::vector<Item>& items, QSize place)
{
    QSize size = place;
    for (const Item& it : items) {
        size.setWidth(std::max(size.width(), it.now.right() + 1 + std::max(0, place.width() - it.place.right() - 1)));
        size.setHeight(std::max(size.height(), it.now.bottom() + 1 + std::max(0, place.height() - it.place.bottom() - 1)));
    }
    return size;
}

} // namespace

QSize FitPlaces(const std::vector<Placed>& places, QWidget* window, QSize client)
{
    std::map<QWidget*, std::vector<Item>> byParent;
    std::map<QWidget*, QRect> frames; // a frame's own place, grown to hold its controls
    for (const Placed& p : places) {
        QRect place = p.place;
        if (p.keepsSize)
            place.setSize(p.widget->size());
        QRect now = place;
        if (!p.keepsSize) {
            const QSize need = Needed(p.widget, place.size());
            now.setWidth(need.width());
            now.setHeight(need.height());
            now.moveTop(place.top() - (need.height() - place.height()) / 2);
        }
        byParent[p.widget->parentWidget()].push_back({p.widget, place, now, p.keepsSize});
        if (qobject_cast<FrameBox*>(p.widget))
            frames[p.widget] = now;
    }
    for (auto& [parent, items] : byParent) {
        if (parent == window)
            continue;
        if (auto* frame = qobject_cast<FrameBox*>(parent)) {
            // Nothing above the frame's top line or over its title, however tall the title has grown.
            const QRect title = frame->titleRect();
            int under = 0;
            for (const Item& it : items) {
                const bool belowTitle = Overlap(it.now.left(), it.now.right(), title.left(), title.right());
                under = std::max(under, (belowTitle ? title.bottom() + 1 : frame->contentTop()) - it.now.top());
            }
            if (under > 0)
                for (Item& it : items)
                    it.now.translate(0, under);
        }
        PushOn(items);
        if (frames.count(parent)) {
            const QRect place = frames[parent];
            frames[parent].setSize(Holding(items, place.size()).expandedTo(place.size()));
        }
        for (const Item& it : items)
            Put(it);
    }
    std::vector<Item>& top = byParent[window];
    for (Item& it : top)
        if (frames.count(it.widget))
            it.now = frames[it.widget];
    PushOn(top);
    for (const Item& it : top)
        Put(it);
    return Holding(top, client);
}
