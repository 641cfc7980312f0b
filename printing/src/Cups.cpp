#include "Cups.h"

#include <dlfcn.h>

namespace printing::detail {

namespace {

struct Loaded {
    Cups functions;
    std::string error;
};

Loaded Load()
{
    Loaded loaded;
    // The library's own name (its SONAME), whichever version of its package put it there. Kept
    // open for the rest of the process: a job may be open until the end.
    void* library = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        loaded.error = "the print service's client library cannot be loaded (" + std::string(why ? why : "libcups.so.2") + ")";
        return loaded;
    }
    Cups& c = loaded.functions;
    bool all = true;
#define BCG_CUPS_LOOKUP(name)                                                                                          \
    c.name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name));                                            \
    if (!c.name && all) {                                                                                              \
        all = false;                                                                                                   \
        loaded.error = "the print service's client library has no " #name;                                            \
    }
    BCG_CUPS_FUNCTIONS(BCG_CUPS_LOOKUP)
#undef BCG_CUPS_LOOKUP
    return loaded;
}

} // namespace

const Cups* LoadedCups(std::string& error)
{
    static const Loaded loaded = Load();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace printing::detail
