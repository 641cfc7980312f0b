#pragma once

#include "PlatformServices.h"
#include "StandInDesktop.h"

#include <QImage>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Stands in for the desktop: records what the window asks of it, answers the Save As dialog
// from a queue (an empty queue is a cancel) and keeps the settings in a file of its own, so no
// test reads or writes the user's.
class RecordingServices final : public PlatformServices, public StandInDesktop {
public:

    struct Message {
        QString title;
        QString text;
        QString detail;
    };
    struct DialogCall {
        SaveDialogSettings settings;
        bool busyWhileShown = false;
    };

    void showMessage(QWidget*, const QString& title, const QString& text, const QString& detail = {}) override
    {
        messages.push_back({title, text, detail});
    }
    std::optional<SaveDialogChoice> runSaveDialog(QWidget*, const SaveDialogSettings& settings) override
    {
        dialogs.push_back({settings, busyDepth > 0});
        if (choices.empty())
            return std::nullopt;
        SaveDialogChoice choice = choices.front();
        choices.pop_front();
        return choice;
    }
    void setClipboardImage(const QImage& image) override { clipboard.push_back(image); }
    void openWithShell(const QString& path) override { opened.push_back(path); }
    void setBusyPointer(bool busy) override
    {
        busyDepth += busy ? 1 : -1;
        if (busyDepth < 0)
            unbalancedRestore = true;
    }
    void processPendingEvents() override
    {
        ++processEventsCalls;
        if (whilePending)
            whilePending();
    }

    void runPrintPreview(QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override
    {
        printPreview(printer, paint);
    }
    QSettings& settings() override { return store(); }

    std::vector<Message> messages;
    std::vector<DialogCall> dialogs;
    std::deque<SaveDialogChoice> choices;
    std::vector<QImage> clipboard;
    std::vector<QString> opened;
    int busyDepth = 0;
    bool unbalancedRestore = false;
    int processEventsCalls = 0;
    // Runs where pending events would: what a user could do while a save is under way.
    std::function<void()> whilePending;
};
