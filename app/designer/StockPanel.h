#pragma once

#include "SheetPicture.h"

#include "document/Scene.h"
#include "export/Sheet.h"

#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace designer {

class LabelModel;
class MergeSession;

// Where the labels go: the stock (the built-in sheets and the label stock database, searched by
// maker, part and description as one types), the first free position of a used sheet (a click on
// its picture, or its number), a trial outline, and the printer's resolution the canvas and the
// files are drawn in. It says when the label is larger than the stock's labels, and makes it
// their size on request.
class StockPanel : public QWidget {
    Q_OBJECT
public:
    StockPanel(LabelModel& model, MergeSession& merge, QWidget* parent = nullptr);

    const label::Sheet& sheet() const { return sheet_; }
    // Chooses the stock by its name (a built-in sheet, "maker part", custom:...); false when none
    // is known by it.
    bool chooseSheet(const QString& name);
    int firstFree() const;
    void setFirstFree(int position);
    bool outline() const;
    void setOutline(bool on);
    int dpi() const;
    void setDpi(int dpi);
    SheetPicture& picture() { return *picture_; }

signals:
    void sheetChanged();
    void dpiChanged(int dpi);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void search(const QString& words);
    // The sheet's picture: its first page, or for a roll the label.
    void showSheet();
    void showFit();
    // Draws the label that goes into a cell of the sheet's picture: made at a small resolution
    // when first shown, and again a moment after the labels change (not at every key).
    void drawLabel(QPainter& painter, int label, const QRectF& cell);
    void labelsChanged();
    // The labels made for the picture, to be made again from the document as it is now.
    void forgetPreviews();

    LabelModel& model_;
    MergeSession& merge_;
    label::Sheet sheet_;
    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* fit_ = nullptr;
    QPushButton* fitButton_ = nullptr;
    QSpinBox* firstFree_ = nullptr;
    QCheckBox* outline_ = nullptr;
    QComboBox* dpi_ = nullptr;
    SheetPicture* picture_ = nullptr;
    bool listed_ = false; // the database is read when the list is first shown
    std::unique_ptr<document::SceneBuilder> previewBuilder_;
    std::map<int, std::optional<label::Scene>> previews_;
    QTimer previewTimer_;
};

} // namespace designer
