#include "gif/GIF.h"

namespace gif {

struct GIF::State {};

GIF::GIF() = default;
GIF::~GIF() = default;

bool GIF::SaveGIF(const surface::Image&, const std::string&, surface::DeviceContext*, bool, surface::Color)
{
    lastError_ = {38, "not implemented"};
    return false;
}

} // namespace gif
