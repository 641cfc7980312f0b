#pragma once

#include "ObjectPage.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace designer {

class ColourButton;
class LengthBox;

// A barcode's properties: its symbology and the options that symbology has, its data with
// fields, its X-dimension in mm or mils, bar height, quiet zone, human-readable text, colours.
class BarcodePage : public ObjectPage {
    Q_OBJECT
public:
    explicit BarcodePage(PageContext context, QWidget* parent = nullptr);

    void load(const document::Object& object) override;
    void insertField(const QString& name) override;
    void setWarnings(const ObjectWarnings& warnings) override;
    QLineEdit* dataEdit() const { return data_; }

private:
    document::Barcode& barcode() { return std::get<document::Barcode>(object_.content); }
    // The X-dimension box for a symbol fitted to its box, or of its own or its symbology's size.
    void showXDimensionChoice();
    // Shows the rows the symbology has options for, hides the others.
    void showOptionsOf(const std::string& symbology);

    QFormLayout* form_ = nullptr;
    QComboBox* symbology_ = nullptr;
    QLineEdit* data_ = nullptr;
    QLineEdit* caption_ = nullptr;
    LengthBox* xdim_ = nullptr;
    QComboBox* xdimUnit_ = nullptr;
    QCheckBox* fit_ = nullptr;
    QLabel* xdimWarning_ = nullptr;
    LengthBox* barHeight_ = nullptr;
    QSpinBox* quiet_ = nullptr;
    QDoubleSpinBox* textSize_ = nullptr;
    QCheckBox* humanReadable_ = nullptr;
    QComboBox* textPosition_ = nullptr;
    QComboBox* textStyle_ = nullptr;
    QComboBox* ecc_ = nullptr;
    QSpinBox* version_ = nullptr;
    QCheckBox* checkDigits_ = nullptr;
    ColourButton* colour_ = nullptr;
    ColourButton* background_ = nullptr;
    ColourButton* textColour_ = nullptr;
    QLabel* colourWarning_ = nullptr;
    QLabel* dataWarning_ = nullptr;
};

} // namespace designer
