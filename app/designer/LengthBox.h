#pragma once

#include "document/Document.h"

#include <QDoubleSpinBox>

namespace designer {

// A length typed in millimetres (or mils, for an X-dimension), kept in the unit its document
// wrote it in. With an "automatic" choice, the box's least value reads as that word and stands
// for no length at all.
class LengthBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    enum class Shown { Mm, Mil };

    explicit LengthBox(QWidget* parent = nullptr);

    void setShown(Shown shown);
    Shown shown() const { return shown_; }
    // The least length, and whether below it the box reads `automatic` for "none".
    void setRangeMm(double least, double most);
    void setAutomatic(const QString& text);

    // Shows the length without telling anyone (a load from the document).
    void load(const std::optional<document::Length>& length);
    // The length as typed, in the unit of the one loaded; nothing for the automatic choice.
    std::optional<document::Length> length() const;

signals:
    // The user changed the length (typing, the arrows, the wheel).
    void edited();

private:
    void applyShown();

    Shown shown_ = Shown::Mm;
    document::Unit unit_ = document::Unit::Mm;
    double leastMm_ = 0, mostMm_ = 1000;
    bool automatic_ = false;
    bool loading_ = false;
};

} // namespace designer
