#include "MainWindow.h"
#include "PlatformServices.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Barcode Generator");

    QtPlatformServices services;
    Main window(services);
    window.show();
    return app.exec();
}
