#pragma once

#include "DesignerServices.h"
#include "StandInDesktop.h"

#include <deque>
#include <optional>
#include <vector>

// Stands in for the desktop: records what the designer asks of it, answers its dialogs from
// queues (an empty queue is a cancel) and keeps its settings in a file of its own.
class RecordingDesignerServices final : public designer::DesignerServices, public StandInDesktop {
public:

    void showMessage(QWidget*, const QString&, const QString& text) override { messages.push_back(text); }
    std::optional<QString> runOpenDialog(QWidget*, const designer::OpenDialogSettings& settings) override
    {
        openDialogs.push_back(settings);
        if (openChoices.empty())
            return std::nullopt;
        QString path = openChoices.front();
        openChoices.pop_front();
        return path;
    }
    std::optional<SaveDialogChoice> runSaveDialog(QWidget*, const SaveDialogSettings& settings) override
    {
        saveDialogs.push_back(settings);
        if (saveChoices.empty())
            return std::nullopt;
        SaveDialogChoice choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }
    designer::UnsavedAnswer askToSaveChanges(QWidget*, const QString& name) override
    {
        questions.push_back(name);
        return answer;
    }
    void setClipboardText(const QString& text) override { clipboard.push_back(text); }
    QString clipboardText() override { return clipboard.empty() ? QString() : clipboard.back(); }
    std::optional<surface::Color> runColourDialog(QWidget*, surface::Color initial) override
    {
        colourDialogs.push_back(initial);
        if (colourChoices.empty())
            return std::nullopt;
        const surface::Color chosen = colourChoices.front();
        colourChoices.pop_front();
        return chosen;
    }
    void runPrintPreview(QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override
    {
        printPreview(printer, paint);
    }
    QSettings& settings() override { return store(); }

    std::vector<QString> messages;
    std::vector<designer::OpenDialogSettings> openDialogs;
    std::deque<QString> openChoices;
    std::vector<SaveDialogSettings> saveDialogs;
    std::deque<SaveDialogChoice> saveChoices;
    std::vector<QString> questions;
    designer::UnsavedAnswer answer = designer::UnsavedAnswer::Cancel;
    std::vector<QString> clipboard;
    std::vector<surface::Color> colourDialogs;
    std::deque<surface::Color> colourChoices;
};
