#pragma once

#include "Previews.h"
#include "code128/Special128.h"
#include "code128/detail/CaptionFont.h"
#include "surface/DeviceContext.h"
#include "surface/Image.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace code128test {

using surface::DeviceContext;

inline constexpr surface::Color kSurfaceGrey = 0xE0E0E0;
inline constexpr surface::Color kRed = 0x0000FF;

using fixtures::WindowRequest;

// An image with its device context, as the preview's persistent image offers it.
struct Canvas {
    explicit Canvas(int width = 900, int height = 120, surface::Color fill = kSurfaceGrey)
        : image(width, height, fill), dc(std::make_unique<DeviceContext>(image))
    {
    }
    surface::Image image;
    std::unique_ptr<DeviceContext> dc;
};

// Selects a 1-pixel black pen and black brush, as the drawing pass does for its bars.
struct BlackBars {
    explicit BlackBars(DeviceContext& dc_) : dc(dc_)
    {
        brush = dc.CreateSolidBrush(surface::kBlack);
        pen = dc.CreatePen(DeviceContext::PS_SOLID, 1, surface::kBlack);
        dc.SelectObject(brush);
        dc.SelectObject(pen);
    }
    ~BlackBars()
    {
        dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::WHITE_BRUSH));
        dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::BLACK_PEN));
        dc.DeleteObject(brush);
        dc.DeleteObject(pen);
    }
    DeviceContext& dc;
    DeviceContext::Handle brush, pen;
};

// Row `y` from `x0` to `x1` read as modules of `m` pixels: '1' black, '0' white, '?' for a
// module that is not all one of the two.
inline std::string ModulesOfRow(const surface::Image& img, int y, int x0, int x1, int m)
{
    std::string out;
    for (int x = x0; x < x1; x += m) {
        const surface::Color c = img.pixel(x, y);
        bool uniform = c == surface::kBlack || c == surface::kWhite;
        for (int i = 1; i < m && uniform; ++i)
            uniform = img.pixel(x + i, y) == c;
        out += !uniform ? '?' : c == surface::kBlack ? '1' : '0';
    }
    return out;
}

// The standard's element widths, keyed by symbol value (106 is the stop pattern), read from the
// table kept beside these tests.
inline std::map<int, std::string> StandardWidths()
{
    const auto path = std::filesystem::path(__FILE__).parent_path() / "code128-patterns.tsv";
    std::ifstream in(path);
    std::map<int, std::string> widths;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.starts_with("value"))
            continue;
        std::istringstream fields(line);
        int value = -1;
        std::string w;
        fields >> value >> w;
        widths[value] = w;
    }
    return widths;
}

// Element widths "211214" as modules "11010011100"-style, bar first.
inline std::string Modules(const std::string& widths)
{
    std::string out;
    bool bar = true;
    for (char w : widths) {
        out.append(std::size_t(w - '0'), bar ? '1' : '0');
        bar = !bar;
    }
    return out;
}

// The modules of Start B, the given values and the stop pattern, from the standard's table.
inline std::string SymbolModules(std::initializer_list<int> values)
{
    static const auto widths = StandardWidths();
    std::string out = Modules(widths.at(104));
    for (int v : values)
        out += Modules(widths.at(v));
    return out + Modules(widths.at(106));
}

// The caption font of a request selected in a scratch context, to measure with the same
// metrics the engine sees.
struct CaptionProbe {
    explicit CaptionProbe(const code128::BarcodeRequest& r) : canvas(4, 4)
    {
        font = canvas.dc->CreateFontIndirect(code128::detail::CaptionFont(r));
        canvas.dc->SelectObject(font);
        canvas.dc->GetTextMetrics(tm);
    }
    int width(const std::string& s) const
    {
        DeviceContext::Size size;
        canvas.dc->GetTextExtentPoint32(s, size);
        return size.cx;
    }
    int height(const std::string& s) const
    {
        DeviceContext::Size size;
        canvas.dc->GetTextExtentPoint32(s, size);
        return size.cy;
    }
    // A caption exactly `target` pixels wide, built from a few characters of different widths.
    std::optional<std::string> captionOfWidth(int target) const
    {
        static const char kChars[] = "Wmil.1A";
        for (char wide : std::string(kChars))
            for (char narrow : std::string(kChars))
                for (int a = 0; a <= 60; ++a) {
                    std::string s(std::size_t(a), wide);
                    while (width(s) < target)
                        s += narrow;
                    if (width(s) == target)
                        return s;
                    if (width(std::string(std::size_t(a), wide)) > target)
                        break;
                }
        return std::nullopt;
    }
    Canvas canvas;
    DeviceContext::Handle font = 0;
    DeviceContext::TextMetric tm;
};

// The bounding box of the pixels of colour `c`, or an empty one.
inline DeviceContext::Rect BoundsOf(const surface::Image& img, surface::Color c)
{
    DeviceContext::Rect r{img.width(), img.height(), -1, -1};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == c) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r;
}

// The first column of row `y` that is black, or -1.
inline int FirstBlack(const surface::Image& img, int y)
{
    for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) == surface::kBlack)
            return x;
    return -1;
}

} // namespace code128test
