#pragma once

#include "surface/Color.h"

#include <QToolButton>

#include <functional>
#include <optional>

namespace designer {

// A swatch of a colour; a click asks for another through `choose` (the colour dialog, behind the
// services). With `optional`, "None" is a colour too: nothing drawn.
class ColourButton : public QToolButton {
    Q_OBJECT
public:
    using Choose = std::function<std::optional<surface::Color>(surface::Color initial)>;

    ColourButton(Choose choose, bool optional, QWidget* parent = nullptr);

    void load(std::optional<surface::Color> colour);
    std::optional<surface::Color> colour() const { return colour_; }

signals:
    void edited();

private:
    void paintSwatch();

    Choose choose_;
    std::optional<surface::Color> colour_;
};

} // namespace designer
