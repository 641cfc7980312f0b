#include "LengthBox.h"

#include <cmath>

namespace designer {

namespace {

constexpr double kMmPerMil = 0.0254;

} // namespace

LengthBox::LengthBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setKeyboardTracking(true);
    setAccelerated(true);
    applyShown();
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!loading_)
            emit edited();
    });
}

void LengthBox::setShown(Shown shown)
{
    if (shown == shown_)
        return;
    const std::optional<document::Length> kept = length();
    shown_ = shown;
    applyShown();
    load(kept);
}

void LengthBox::setRangeMm(double least, double most)
{
    leastMm_ = least;
    mostMm_ = most;
    applyShown();
}

void LengthBox::setAutomatic(const QString& text)
{
    // The same word again changes nothing: what is being typed in the box stays as it is.
    if (automatic_ == !text.isEmpty() && text == specialValueText())
        return;
    automatic_ = !text.isEmpty();
    setSpecialValueText(text);
    applyShown();
}

void LengthBox::applyShown()
{
    const bool mils = shown_ == Shown::Mil;
    const double per = mils ? kMmPerMil : 1;
    loading_ = true;
    setSuffix(mils ? tr(" mil") : tr(" mm"));
    setDecimals(mils ? 1 : 2);
    setSingleStep(mils ? 0.5 : 0.1);
    // The automatic choice sits one step below the least length.
    const double least = leastMm_ / per - (automatic_ ? singleStep() : 0);
    setRange(least, mostMm_ / per);
    loading_ = false;
}

void LengthBox::load(const std::optional<document::Length>& length)
{
    loading_ = true;
    if (length) {
        unit_ = length->unit;
        setValue(shown_ == Shown::Mil ? length->mm / kMmPerMil : length->mm);
    } else {
        setValue(minimum());
    }
    loading_ = false;
}

std::optional<document::Length> LengthBox::length() const
{
    if (automatic_ && value() <= minimum())
        return std::nullopt;
    const double mm = shown_ == Shown::Mil ? value() * kMmPerMil : value();
    // Typed in millimetres, a length read in inches or points keeps its unit.
    return document::Length{mm, unit_};
}

} // namespace designer
