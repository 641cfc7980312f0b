#include "preview/Request.h"

namespace preview {

code128::BarcodeRequest Code128Request(const std::string& text, const Options& options)
{
    code128::BarcodeRequest r;
    r.Text = text;
    r.Caption = options.caption == CaptionPlace::None ? std::string() : text;
    r.FontName = "Courier New";
    r.Symbology = code128::kSymbologyCode128;
    r.CaptionAlignment = 1;
    // Without a caption the window's position box is unchecked, which reads as "above".
    r.CaptionPosition = options.caption == CaptionPlace::Below ? 1 : 2;
    r.FontSize = 10;
    r.FontStyle = static_cast<int>(options.style);
    r.BarHeight = 40;
    r.Left = 20;
    r.Top = 1;
    r.ModuleWidth = static_cast<int>(options.size) + 1;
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

} // namespace preview
