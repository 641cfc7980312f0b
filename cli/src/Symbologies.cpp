#include "Symbologies.h"

namespace cli {

std::string NameOf(const Settings& s)
{
    for (const SymbologyName& n : SymbologyNames())
        if (n.symbology == s.symbology && (s.symbology != Symbology::Library || n.kind == s.kind))
            return n.name;
    return "";
}

} // namespace cli
