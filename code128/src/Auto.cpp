#include "code128/Auto.h"

#include "code128/detail/AutoData.h"
#include "code128/detail/LayoutOf.h"
#include "code128/detail/RequestCheck.h"
#include "code128/detail/ShortestSets.h"
#include "code128/detail/SymbolSet.h"

namespace code128 {

AutoLayout LayoutAuto128(const BarcodeRequest& request, detail::AutoData data, int characterExtra)
{
    AutoLayout out;
    if (!data.error.empty()) {
        out.error = std::move(data.error);
        return out;
    }
    BarcodeRequest shown = request;
    shown.Text = data.readable;
    if (!shown.Caption.empty())
        shown.Caption = data.readable;
    std::vector<int> values = detail::ShortestValues128(data.items);
    values.push_back(detail::CheckValueOf(values));
    // The window's field check measures the bars by its own text; these bars are known.
    const std::int64_t width = (11 * std::int64_t(values.size()) + 13) * std::int64_t(request.ModuleWidth);
    const surface::Text readable = surface::Text::decoded(shown.Text);
    std::int32_t error = detail::CheckFields128(shown, readable);
    if (error == 0 && width > detail::kMaxExtent)
        error = kErrInvalidWidth;
    if (error != 0) {
        out.error = BarcodeErrorText(error);
        return out;
    }
    out.layout = detail::LayoutOfElements(
        shown, readable, shown.Orientation == 0 ? detail::ElementsOf(values) : std::vector<std::uint8_t>{}, characterExtra);
    return out;
}

AutoLayout LayoutAuto128(const BarcodeRequest& request, const AutoOptions& options, int characterExtra)
{
    return LayoutAuto128(request,
                        options.input == AutoInput::Escaped ? detail::ParseEscapedText(request.Text)
                                                            : detail::ParsePlainText(request.Text),
                        characterExtra);
}

} // namespace code128
