#include "FuzzSupport.h"

#include <QGuiApplication>

#include <stdlib.h>

#include <filesystem>

namespace fuzz {

const std::string& ScratchFolder()
{
    // Never destroyed, so the exit handler still finds the name.
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        auto* name = new std::string(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return name;
    }();
    return *folder;
}

} // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives for the whole run: libFuzzer never returns from its main loop.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

// fontconfig keeps the patterns of the fonts Qt looked up until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
