#include "symbols/Gs1_128.h"

#include "code128/detail/ShortestSets.h"

namespace symbols {

code128::detail::AutoData Gs1_128Data(std::string_view bracketed, const gs1::Options& options)
{
    code128::detail::AutoData data;
    const gs1::ElementString checked = gs1::Check(bracketed, gs1::Carrier::Gs1_128, options);
    if (!checked.error.empty()) {
        data.error = checked.error;
        return data;
    }
    data.items.push_back(code128::detail::kFnc1);
    for (const std::string& field : checked.fields()) {
        if (data.items.size() > 1)
            data.items.push_back(code128::detail::kFnc1);
        data.items.insert(data.items.end(), field.begin(), field.end());
    }
    data.readable = checked.bracketed();
    return data;
}

code128::AutoLayout LayoutGs1_128(const code128::BarcodeRequest& request, const gs1::Options& options,
                                  int characterExtra)
{
    return code128::LayoutAuto128(request, Gs1_128Data(request.Text, options), characterExtra);
}

} // namespace symbols
