#pragma once

#include <QPrinter>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// What the stand-ins for the desktop of both windows share: the settings in a file of their own,
// so no test reads or writes the user's, and a print preview whose Print button prints to a PDF.
class StandInDesktop {
public:
    StandInDesktop() { restart(); }

    QSettings& store() { return *store_; }
    // As the next run of the program finds the settings: written out, and read afresh.
    void restart()
    {
        if (store_)
            store_->sync();
        store_ = std::make_unique<QSettings>(folder.filePath("settings.ini"), QSettings::IniFormat);
    }
    void printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint)
    {
        ++printPreviews;
        if (printTo.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        printer.setCopyCount(printCopies);
        paint(printer);
    }

    QTemporaryDir folder;
    int printPreviews = 0;
    // Where the print preview's Print button prints to, as a PDF file; empty: the preview is closed.
    QString printTo;
    int printCopies = 1; // as the print dialog's copies

private:
    std::unique_ptr<QSettings> store_;
};
