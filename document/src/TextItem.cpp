#include "Items.h"

#include <algorithm>
#include <cstring>

namespace document::detail {

namespace {

surface::DeviceContext::LogFont FontOf(const Text& t, int pixels)
{
    surface::DeviceContext::LogFont font;
    font.lfHeight = -std::max(1, pixels);
    font.lfWeight = t.bold ? 700 : 400;
    font.lfItalic = t.italic ? 1 : 0;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfPitchAndFamily = 2;
    // The reader keeps face names to printable ASCII that fits the field.
    std::memcpy(font.lfFaceName.data(), t.font.data(), std::min(t.font.size(), font.lfFaceName.size() - 1));
    return font;
}

std::vector<std::string> Split(const std::string& text, char at)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == at) {
            parts.push_back(text.substr(from, i - from));
            from = i + 1;
        }
    return parts;
}

// Lines set in one font: each line's advance, and the widest.
struct Set {
    std::vector<std::string> lines;
    std::vector<int> advances;
    int widest = 0;
    std::optional<std::string> tooWideWord; // wrapping: a word wider than the box by itself
};

label::Caption LineOf(const std::string& line, const surface::DeviceContext::LogFont& font)
{
    label::Caption c;
    c.text = line;
    c.font = font;
    return c;
}

label::CaptionExtent ExtentOf(const std::string& line, const surface::DeviceContext::LogFont& font)
{
    return label::Measure(LineOf(line, font));
}

int AdvanceOf(const std::string& line, const surface::DeviceContext::LogFont& font)
{
    return label::AdvanceOf(LineOf(line, font));
}

// The text's paragraphs as lines, broken at spaces to fit `width` when wrapping. Only advances are
// measured: a line's ink is asked for when the lines are placed.
Set SetIn(const std::string& text, const surface::DeviceContext::LogFont& font, bool wrap, int width)
{
    Set set;
    for (const std::string& paragraph : Split(text, '\n')) {
        if (!wrap) {
            set.lines.push_back(paragraph);
            continue;
        }
        std::string line;
        for (const std::string& word : Split(paragraph, ' ')) {
            const std::string longer = line.empty() ? word : line + " " + word;
            if (line.empty() || AdvanceOf(longer, font) <= width) {
                line = longer;
                continue;
            }
            set.lines.push_back(line);
            line = word;
        }
        set.lines.push_back(line);
    }
    for (const std::string& line : set.lines) {
        set.advances.push_back(AdvanceOf(line, font));
        set.widest = std::max(set.widest, set.advances.back());
        if (wrap && line.find(' ') == std::string::npos && set.advances.back() > width && !set.tooWideWord)
            set.tooWideWord = line;
    }
    return set;
}

// The block's height: from its first line's highest ink to its last line's lowest.
int HeightOf(const Set& set, const surface::DeviceContext::LogFont& font)
{
    const label::CaptionExtent first = ExtentOf(set.lines.front(), font);
    const label::CaptionExtent last = ExtentOf(set.lines.back(), font);
    return first.above + int(set.lines.size() - 1) * first.lineSpacing + last.below;
}

} // namespace

std::variant<label::TextItem, Problem> TextItemOf(const Text& t, const label::Place& box, int rotate,
                                                 const std::string& text, int dpi)
{
    const bool across = rotate == 90 || rotate == 270;
    const int width = across ? box.height : box.width;
    const int height = across ? box.width : box.height;
    label::TextItem item;
    item.box = box;
    item.rotation = rotate;
    item.text = text;
    if (text.empty())
        return item;

    int pixels = std::max(1, int(std::lround(t.size * dpi / 72)));
    const bool wrap = t.overflow == Overflow::Wrap;
    Set set = SetIn(text, FontOf(t, pixels), wrap, width);
    // Its height only asked for once it fits across: a line's ink costs more to measure than its advance.
    const auto fits = [&](const Set& s, int size) { return s.widest <= width && HeightOf(s, FontOf(t, size)) <= height; };
    if (t.overflow == Overflow::Shrink && !fits(set, pixels)) {
        // The largest size that fits: text only grows with its size.
        int lo = 1, hi = pixels - 1;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (fits(SetIn(text, FontOf(t, mid), false, width), mid))
                lo = mid;
            else
                hi = mid - 1;
        }
        pixels = lo;
        set = SetIn(text, FontOf(t, pixels), false, width);
        if (!fits(set, pixels))
            return Problem{"text", "the text does not fit its box of " + MmText(MmOf(width, dpi)) + " x " +
                                       MmText(MmOf(height, dpi)) + " even at 1 dot high"};
    }
    if (set.tooWideWord)
        return Problem{"text", "\"" + *set.tooWideWord + "\" is " + MmText(MmOf(set.widest, dpi)) +
                                   " wide, more than its box's " + MmText(MmOf(width, dpi)) + " (overflow: shrink)"};
    if (set.widest > width)
        return Problem{"text", "the text is " + MmText(MmOf(set.widest, dpi)) + " wide, more than its box's " +
                                   MmText(MmOf(width, dpi)) + " (overflow: wrap or shrink)"};
    const surface::DeviceContext::LogFont font = FontOf(t, pixels);
    const int setHeight = HeightOf(set, font);
    if (setHeight > height)
        return Problem{"text", std::string(set.lines.size() == 1 ? "the text is " : "its " + std::to_string(set.lines.size()) + " lines are ") +
                                   MmText(MmOf(setHeight, dpi)) + " high, more than its box's " +
                                   MmText(MmOf(height, dpi)) + (wrap ? "" : " (overflow: shrink)")};

    int top = 0;
    if (t.valign == VerticalAlign::Middle)
        top = (height - setHeight) / 2;
    else if (t.valign == VerticalAlign::Bottom)
        top = height - setHeight;
    const label::CaptionExtent first = ExtentOf(set.lines.front(), font);
    const int spacing = first.lineSpacing;
    const int firstAbove = first.above;
    for (std::size_t i = 0; i < set.lines.size(); ++i) {
        const label::CaptionExtent e = ExtentOf(set.lines[i], font);
        const int baseline = top + firstAbove + int(i) * spacing;
        label::Caption line;
        line.text = set.lines[i];
        line.font = font;
        line.x = t.align == Align::Left ? 0 : t.align == Align::Right ? width - e.advance : (width - e.advance) / 2;
        line.y = baseline - e.above;
        line.width = e.advance;
        line.ascent = e.above;
        line.color = t.colour;
        item.lines.push_back(std::move(line));
    }
    return item;
}

} // namespace document::detail
