#include "MainWindow.h"
#include "PlatformServices.h"
#include "ProgramInfo.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    // Before the application object, which aborts without a display.
    if (const std::optional<int> status = AnswerHelpOrVersion(argc, argv, std::cout)) {
        if (*status != 0)
            std::cerr << "barcode-generator: cannot write to standard output\n";
        return *status;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Barcode Generator");
    QApplication::setApplicationVersion(ProgramVersion());
    // Lets the desktop match the window to its entry, and so to its icon.
    QGuiApplication::setDesktopFileName(DesktopId());

    QtPlatformServices services;
    Main window(services);
    window.show();
    return app.exec();
}
