#pragma once

#include "ObjectPage.h"

class QLineEdit;
class QPushButton;

namespace designer {

class ColourButton;
class LengthBox;

// A box's or an ellipse's outline and fill.
class ShapePage : public ObjectPage {
    Q_OBJECT
public:
    explicit ShapePage(PageContext context, QWidget* parent = nullptr);
    void load(const document::Object& object) override;

private:
    document::Shape& shape() { return std::get<document::Shape>(object_.content); }

    LengthBox* line_ = nullptr;
    ColourButton* lineColour_ = nullptr;
    ColourButton* fill_ = nullptr;
};

// A line's width and colour; it runs from its box's top left corner to the bottom right one.
class LinePage : public ObjectPage {
    Q_OBJECT
public:
    explicit LinePage(PageContext context, QWidget* parent = nullptr);
    void load(const document::Object& object) override;

private:
    document::Line& line() { return std::get<document::Line>(object_.content); }

    LengthBox* width_ = nullptr;
    ColourButton* colour_ = nullptr;
};

// A picture's file, PNG or SVG, relative to the document's folder.
class ImagePage : public ObjectPage {
    Q_OBJECT
public:
    // `choose` asks for a picture file: its path as the document names it, or nothing.
    ImagePage(PageContext context, std::function<std::optional<QString>()> choose, QWidget* parent = nullptr);
    void load(const document::Object& object) override;
    void setWarnings(const ObjectWarnings& warnings) override;

private:
    document::Image& image() { return std::get<document::Image>(object_.content); }

    QLineEdit* file_ = nullptr;
    QPushButton* browse_ = nullptr;
    QLabel* fileWarning_ = nullptr;
};

} // namespace designer
