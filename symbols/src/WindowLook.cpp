#include "symbols/WindowLook.h"

#include "symbols/LabelOf.h"

#include "code128/Layout.h"
#include "code39/Encodable.h"
#include "code39/Layout.h"

#include <algorithm>
#include <array>

namespace symbols {

namespace {

constexpr std::array<Code39Look, 3> kCode39Looks{{{56, 8}, {96, 10}, {120, 14}}};

} // namespace

code128::BarcodeRequest WindowRequest(const std::string& text, int barSize, Readable readable, int textStyle)
{
    code128::BarcodeRequest r;
    r.Text = text;
    r.Caption = readable == Readable::None ? std::string() : text;
    r.FontName = "Courier New";
    r.Symbology = code128::kSymbologyCode128;
    r.CaptionAlignment = 1;
    // Without a caption the window's position box is unchecked, which reads as "above".
    r.CaptionPosition = readable == Readable::Below ? 1 : 2;
    r.FontSize = 10;
    r.FontStyle = textStyle;
    r.BarHeight = 40;
    r.Left = 20;
    r.Top = 1;
    r.ModuleWidth = barSize + 1;
    r.CaptionGap = 4;
    r.Spare3 = 1;
    r.Spare4 = 1;
    r.Orientation = 0;
    r.BarColor = 0x000000;
    r.BackColor = 0xFFFFFF;
    r.CaptionColor = 0x0000FF;
    r.AddChecksum = 1;
    return r;
}

Code39Look Code39LookOf(int barSize) { return kCode39Looks[std::size_t(std::clamp(barSize, 0, 2))]; }

std::optional<label::Label> WindowCode128Label(const code128::BarcodeRequest& request, const surface::Text& text,
                                               std::int32_t& error)
{
    error = code128::CheckBarcode128(request, text);
    if (error != 0 || text.empty())
        return std::nullopt;
    return LabelOf(code128::LayoutBarcode128(request, text));
}

std::optional<label::Label> Code39Label(const surface::Text& text, int barSize)
{
    if (!code39::Encodable(text))
        return std::nullopt;
    const Code39Look look = Code39LookOf(barSize);
    return LabelOf(code39::LayoutBarcode39(text, double(look.innerHeight),
                                           surface::PictureFont{kCode39FontName, look.fontPoints, true, false}));
}

} // namespace symbols
