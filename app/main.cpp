#include "DesignerServices.h"
#include "DesignerWindow.h"
#include "MainWindow.h"
#include "PlatformServices.h"
#include "ProgramInfo.h"

#include <QApplication>
#include <QFile>

#include <iostream>
#include <string_view>

namespace {

// Without a display Qt aborts, advising a reinstall; this says what is missing instead. Anything
// that may name a display or another platform (the environment, Qt's own options) lets Qt try.
bool NoDisplayToOpen(int argc, char* argv[])
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return false;
    for (int i = 1; i < argc; ++i)
        for (std::string_view option : {"-platform", "--platform", "-display", "--display"})
            if (std::string_view(argv[i]).starts_with(option))
                return false;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Before the application object, which aborts without a display.
    if (const std::optional<int> status = AnswerHelpOrVersion(argc, argv, std::cout)) {
        if (*status != 0)
            std::cerr << "barcode-generator: cannot write to standard output\n";
        return *status;
    }
    if (NoDisplayToOpen(argc, argv)) {
        std::cerr << "barcode-generator: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not "
                     "set): start it in a desktop session, or under xvfb-run; barcodegen makes the same files "
                     "without one\n";
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Barcode Generator");
    // The settings both windows keep between runs: ~/.config/Quillmarsh/Barcode Generator.conf.
    QApplication::setOrganizationName("Quillmarsh");
    QApplication::setApplicationVersion(ProgramVersion());

    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments())
        arguments.push_back(QFile::encodeName(argument).toStdString());
    const StartChoice start = ChooseStart(arguments);
    if (!start.error.empty()) {
        std::cerr << "barcode-generator: " << start.error << "\n";
        return 2;
    }
    // Lets the desktop match the window to its entry, and so to its icon.
    QGuiApplication::setDesktopFileName(start.designer ? DesignerDesktopId() : DesktopId());

    // One store of settings, and the dialogs both windows share.
    QtPlatformServices services;
    designer::QtDesignerServices designerServices(services);
    const auto openDesigner = [&designerServices] {
        auto* window = new designer::DesignerWindow(designerServices);
        window->show();
        return window;
    };
    if (start.designer) {
        designer::DesignerWindow* window = openDesigner();
        if (!start.file.empty())
            window->openFile(QFile::decodeName(start.file.c_str()));
        return app.exec();
    }

    Main window(services);
    QObject::connect(&window, &Main::designLabelRequested, &window,
                     [&openDesigner](const PictureDesign& design) { openDesigner()->startFrom(design); });
    window.show();
    return app.exec();
}
