#include "WindowDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using namespace windowtest;

// Each test's settings are a file of the recording services' own; restart() is the next run.
class Settings : public WindowTest {
protected:
    void nextRun()
    {
        window->close();
        window.reset();
        services.restart();
        window = std::make_unique<Main>(services);
        window->show();
    }
};

TEST_F(Settings, OptionsTheLastFolderAndThePlaceComeBackInTheNextRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every option away from where the window starts.
    control<QCheckBox>("chkBar128")->click();
    control<QCheckBox>("chkTextAlignment")->click();
    control<QCheckBox>("ChkExecute")->click();
    control<QComboBox>("cboBarSize")->setCurrentIndex(2);
    control<QComboBox>("cboTextStyle")->setCurrentIndex(2);
    services.choices.push_back({dir.filePath("kept.png"), 4});
    control<QAction>("mnuSaveImage2")->trigger();
    ASSERT_TRUE(services.messages.empty());
    window->move(140, 90);

    nextRun();
    EXPECT_FALSE(control<QCheckBox>("chkBar128")->isChecked());
    EXPECT_FALSE(control<QWidget>("Picture1")->isVisible());
    EXPECT_TRUE(control<QCheckBox>("chkBar39")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chkTextAlignment")->isChecked());
    EXPECT_EQ(control<QCheckBox>("chkTextAlignment")->text(), "Top Align Caption");
    EXPECT_FALSE(control<QCheckBox>("ChkExecute")->isChecked());
    EXPECT_EQ(control<QComboBox>("cboBarSize")->currentText(), "Large");
    EXPECT_EQ(window->Picture2().pixelHeight(), 120) << "drawn at the size kept";
    EXPECT_EQ(control<QComboBox>("cboTextStyle")->currentText(), "BoldItalic");
    EXPECT_EQ(window->pos(), QPoint(140, 90));
    EXPECT_EQ(window->LastSaveFolder(), dir.path() + "/");
    control<QAction>("mnuSaveImage2")->trigger(); // cancelled
    EXPECT_EQ(services.dialogs.back().settings.initialFolder, dir.path() + "/");

    SCOPED_TRACE("the caption taken away comes back taken away");
    control<QCheckBox>("checkBarCaption")->click();
    nextRun();
    EXPECT_FALSE(control<QCheckBox>("checkBarCaption")->isChecked());
    EXPECT_EQ(control<QCheckBox>("checkBarCaption")->text(), "No Caption");
    EXPECT_TRUE(control<QCheckBox>("chkTextAlignment")->isHidden());
    control<QCheckBox>("chkBar128")->click();
    EXPECT_TRUE(window->request().Caption.empty());
}

// A kept value the window can no longer use (a list item it has not, a folder since removed, a
// place on a screen no longer there) gives way to the window's initial state.
TEST_F(Settings, WhatNoLongerFitsGivesTheInitialState)
{
    QSettings& kept = services.settings();
    kept.setValue("window/cboBarSize", 7);
    kept.setValue("window/cboTextStyle", "Heavy");
    kept.setValue("window/LastSaveFolder", "/no/such/folder/");
    kept.setValue("window/position", QPoint(-5000, -5000));
    nextRun();
    EXPECT_EQ(control<QComboBox>("cboBarSize")->currentText(), "Medium");
    EXPECT_EQ(control<QComboBox>("cboTextStyle")->currentText(), "Bold");
    EXPECT_TRUE(window->LastSaveFolder().isEmpty());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window->pos(), area.center() - QPoint(window->width() / 2, window->height() / 2)) << "centred";
}

} // namespace
