#include "code128/Special128.h"

namespace code128 {

std::int32_t DrawBarcode128(BarcodeRequest&, surface::DeviceContext&) { return 0; }
std::string BarcodeErrorText(std::int32_t) { return {}; }

} // namespace code128
