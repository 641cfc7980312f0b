#pragma once

#include "ObjectPage.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QPlainTextEdit;

namespace designer {

class ColourButton;

// A text's properties: the text with fields (several lines allowed), its font, size, style,
// alignment in its box, colour, and what happens when it is wider than the box.
class TextPage : public ObjectPage {
    Q_OBJECT
public:
    explicit TextPage(PageContext context, QWidget* parent = nullptr);

    void load(const document::Object& object) override;
    void insertField(const QString& name) override;
    void setWarnings(const ObjectWarnings& warnings) override;
    QPlainTextEdit* textEdit() const { return text_; }

private:
    document::Text& text() { return std::get<document::Text>(object_.content); }

    QPlainTextEdit* text_ = nullptr;
    QLabel* textWarning_ = nullptr;
    QFontComboBox* font_ = nullptr;
    QDoubleSpinBox* size_ = nullptr;
    QCheckBox* bold_ = nullptr;
    QCheckBox* italic_ = nullptr;
    QComboBox* align_ = nullptr;
    QComboBox* valign_ = nullptr;
    QComboBox* overflow_ = nullptr;
    ColourButton* colour_ = nullptr;
};

} // namespace designer
