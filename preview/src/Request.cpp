#include "preview/Request.h"

#include "symbols/WindowLook.h"

namespace preview {

code128::BarcodeRequest Code128Request(const std::string& text, const Options& options)
{
    const symbols::Readable readable = options.caption == CaptionPlace::Below   ? symbols::Readable::Below
                                       : options.caption == CaptionPlace::Above ? symbols::Readable::Above
                                                                                : symbols::Readable::None;
    return symbols::WindowRequest(text, static_cast<int>(options.size), readable, static_cast<int>(options.style));
}

} // namespace preview
