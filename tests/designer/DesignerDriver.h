#pragma once

#include "Canvas.h"
#include "DesignerWindow.h"
#include "RecordingDesignerServices.h"

#include "document/DocumentFile.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

// Failures show a QString as its text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace designertest {

// A label document as its file gives its size and objects, an object a line, as the examples are
// written: {"size": ..., "objects": [...]} without the format's name.
inline document::Document LabelDocument(const std::string& sizeAndObjects)
{
    std::string error;
    const std::optional<document::Document> read = document::ReadDocument(
        std::string(R"({"format": "barcode-label/1", )") + sizeAndObjects + "}", "fixture", error, "");
    EXPECT_TRUE(read) << error;
    return read.value_or(document::Document{});
}

// A designer window on the offscreen platform with the desktop stood in for, shown and active so
// that its shortcuts reach it as a user's keys do.
class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    void TearDown() override { close(); }

    void open()
    {
        window = new designer::DesignerWindow(services);
        // At 4 pixels a millimetre whatever the screen says: the places below are worked out from it.
        window->canvas().setPixelsPerMmAtTrueSize(4);
        window->resize(1100, 800);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // Closes it as a user would, after any question about unsaved work, unless it stays open.
    void close()
    {
        if (!window)
            return;
        services.answer = designer::UnsavedAnswer::Discard;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->close();
        delete window.data();
    }

    template <class T>
    T* find(const char* name)
    {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void keys(QWidget* target, const QKeySequence& sequence)
    {
        QTest::keySequence(target, sequence);
    }

    RecordingDesignerServices services;
    QPointer<designer::DesignerWindow> window;
};

} // namespace designertest
