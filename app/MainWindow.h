#pragma once

#include "DesignLabel.h"
#include "FitPlaces.h"
#include "PlatformServices.h"
#include "SurfaceView.h"
#include "WindowSettings.h"

#include "code128/Special128.h"
#include "preview/Previews.h"
#include "export/Label.h"
#include "preview/SavePicture.h"
#include "surface/PictureSurface.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class NoteLabel;

// The main window: the text to encode, the options, the two previews and their copy and save
// commands. Every control carries its program name as its object name.
class Main : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPicture1Width = preview::kPicture1Width;

    explicit Main(PlatformServices& services, QWidget* parent = nullptr);
    ~Main() override;

    const code128::BarcodeRequest& request() const { return request_; }
    const QString& LastSaveFolder() const { return lastSaveFolder_; }
    surface::PictureSurface& Picture1() { return previews_.Picture1(); }
    surface::PictureSurface& Picture2() { return previews_.Picture2(); }

signals:
    // "Design Label..." on a picture: the Label Designer is to start a document of its symbol.
    void designLabelRequested(const PictureDesign& design);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    // What the last run kept: the options, then where the window was.
    void restoreOptions(const WindowOptions& options);
    void restorePosition();
    // Every change of an option is kept for the next run.
    void rememberOptionChanges();
    void place(QWidget* control, QRect where);
    // Every control at its place, with room made for text a larger font would cut.
    void fitControls();
    void fitControlsLater();
    // Right under the Code 39 picture, which the bar size makes taller or shorter.
    void placeCode39Note();
    void createMenus();
    void connectEvents();

    void onTextChanged(const QString& text);
    void showLengthNote();
    void refreshPreviews();
    void RenderBar128();
    void drawCode39();
    // The engine's message, and under it the character a refusal is about.
    void showCode128Error(std::int32_t result);
    void fillRequest();
    void barSizeChanged(int index);
    void captionOptionChanged(bool checked);
    void captionPositionChanged(bool checked);
    void pictureMousePressed(QMenu* menu, Qt::MouseButton button, QPoint globalPosition);
    void showPictureMenu(QMenu* menu, QPoint globalPosition);

    void pCopyToClipBoard(surface::PictureSurface& pic);
    // The path written, or nothing after a cancel or a failure (which it reports itself).
    std::optional<QString> FileSave(surface::PictureSurface& pic);
    // File types 4 to 6: the preview's symbol as a PNG, SVG or PDF label.
    std::optional<preview::SaveFailure> saveLabel(const surface::PictureSurface& pic, const std::string& path,
                                                  int filterIndex);
    void saveAndDisplay(surface::PictureSurface& pic);
    // The preview's symbol as a label, or nothing (and the engine's message shown) when it has none.
    std::optional<label::Label> previewLabel(const surface::PictureSurface& pic);
    // Prints the preview's label at its true size, after Qt's print preview and print dialog.
    void printLabel(surface::PictureSurface& pic);
    void designLabel(surface::PictureSurface& pic);

    PlatformServices& services_;
    preview::Previews previews_;
    code128::BarcodeRequest request_;
    surface::Text text_; // the text box's, as the previews last drew it
    QString lastSaveFolder_;
    // The text the previews were last drawn from.
    QString refreshedText_;
    bool text1Focused_ = false;
    // The character Code 128's last refusal was told for, while it is still the one refused.
    std::optional<char32_t> toldRefusal_;
    std::vector<Placed> places_;
    bool fitPending_ = false;

    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QCheckBox* chkBar128 = nullptr;
    QCheckBox* chkBar39 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* chkTextAlignment = nullptr;
    QCheckBox* ChkExecute = nullptr;
    QCheckBox* checkBarCaption = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cboTextStyle = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cboBarSize = nullptr;
    SurfaceView* Picture1View = nullptr;
    SurfaceView* Picture2View = nullptr;
    NoteLabel* lblCode39Note = nullptr;
    QLabel* Label1 = nullptr;
    QMenu* mnucp = nullptr;
    QMenu* mnucp1 = nullptr;
    QAction* mnuCopyImage1 = nullptr;
    QAction* mnuSaveImage1 = nullptr;
    QAction* mnuCopyImage2 = nullptr;
    QAction* mnuSaveImage2 = nullptr;
    QAction* mnuPrintImage1 = nullptr;
    QAction* mnuPrintImage2 = nullptr;
    QAction* mnuDesignImage1 = nullptr;
    QAction* mnuDesignImage2 = nullptr;
};
