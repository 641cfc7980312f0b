/*
 * Checks a copy of the request, then measures and draws it on the same device context, stopping
 * early on an error or empty text.
 */
#include "code128/detail/Draw.h"
#include "code128/detail/Measure.h"
#include "code128/detail/RequestCheck.h"

namespace code128::detail {

std::int32_t DrawBarcode128Old(BarcodeRequest& request, surface::DeviceContext& hDc)
{
    BarcodeRequest work = request;
    std::int32_t result = detail::CheckFields128(work);
    if (!work.Text.empty())
        if (const std::int32_t textResult = detail::CheckText128(work.Text); textResult != 0)
            result = textResult;
    // Empty text with valid fields returns 0 although nothing is drawn.
    if (work.Text.empty() || result != 0)
        return result;

    const detail::Measured measured = detail::MeasureBarcode128(work, hDc);
    return detail::DrawSymbol128(work, hDc, measured, request);
}

} // namespace code128::detail
