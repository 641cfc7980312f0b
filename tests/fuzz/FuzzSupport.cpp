#include "FuzzSupport.h"

#include <QGuiApplication>

namespace fuzz {

void StartGuiApplication(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives for the whole run: libFuzzer never returns from its main loop.
    static QGuiApplication app(*argc, *argv);
}

} // namespace fuzz

// fontconfig keeps the patterns of the fonts Qt looked up until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
