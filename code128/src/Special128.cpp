#include "code128/Special128.h"

#include "code128/detail/Draw.h"
#include "code128/detail/Measure.h"
#include "code128/detail/RequestCheck.h"

namespace code128 {

std::int32_t DrawBarcode128(BarcodeRequest& request, surface::DeviceContext& hDc)
{
    // Everything works on a copy; the caller's record changes only once the bars are drawn.
    BarcodeRequest work = request;
    std::int32_t result = detail::CheckFields128(work);
    // The character error wins over any field error.
    if (!work.Text.empty())
        if (const std::int32_t textResult = detail::CheckText128(work.Text); textResult != 0)
            result = textResult;
    if (work.Text.empty() || result != 0)
        return result;

    const detail::Measured measured = detail::MeasureBarcode128(work, hDc);
    return detail::DrawSymbol128(work, hDc, measured, request);
}

} // namespace code128
