/*
 * Triggers both copy commands with the real platform services and compares the system clipboard's
 * image with the preview each command belongs to.
 */
#include "MainWindow.h"
#include "PlatformServices.h"

#include "surface/QtBridge.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Both sides go to one format first, since QImage's == also compares the pixel format.
QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

TEST(Clipboard, CopyCommandPutsThePreviewOnTheRealClipboard)
{
    QtPlatformServices services;
    Main window(services);
    window.findChild<QAction*>("mnuCopyImage1")->trigger();
    EXPECT_EQ(Rgb(QGuiApplication::clipboard()->image()), Rgb(surface::AsQImage(window.Picture1().image())));

    window.findChild<QLineEdit*>("Text1")->setText("NEW");
    window.findChild<QAction*>("mnuCopyImage2")->trigger();
    EXPECT_EQ(Rgb(QGuiApplication::clipboard()->image()), Rgb(surface::AsQImage(window.Picture2().image())));
}

} // namespace
