#include "surface/DeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using surface::Color;
using surface::DeviceContext;
using surface::Image;

constexpr Color kGrey = 0xE0E0E0;
constexpr Color kRed = 0x0000FF;

// One character per pixel of a row: '#' for `ink`, '.' for anything else.
std::string Row(const Image& img, int y, Color ink)
{
    std::string s;
    for (int x = 0; x < img.width(); ++x)
        s += img.pixel(x, y) == ink ? '#' : '.';
    return s;
}

struct Fixture {
    Image image{10, 6, kGrey};
    DeviceContext dc{image};
};

TEST(DeviceContextTest, RectangleWithPenPaintsRightAndBottomExclusive)
{
    Fixture f;
    const auto pen = f.dc.CreatePen(DeviceContext::PS_SOLID, 1, kRed);
    const auto brush = f.dc.CreateSolidBrush(kRed);
    f.dc.SelectObject(pen);
    f.dc.SelectObject(brush);
    f.dc.Rectangle(2, 1, 6, 4);
    EXPECT_EQ(Row(f.image, 0, kRed), "..........");
    for (int y = 1; y <= 3; ++y)
        EXPECT_EQ(Row(f.image, y, kRed), "..####....") << "row " << y;
    EXPECT_EQ(Row(f.image, 4, kRed), "..........");
}

TEST(DeviceContextTest, RectangleOutlineAndInsideTakeTheirOwnColours)
{
    Fixture f;
    f.dc.SelectObject(f.dc.CreateSolidBrush(kRed)); // the default pen is black
    f.dc.Rectangle(1, 1, 5, 5);
    EXPECT_EQ(Row(f.image, 1, surface::kBlack), ".####.....");
    EXPECT_EQ(Row(f.image, 2, surface::kBlack), ".#..#.....");
    EXPECT_EQ(Row(f.image, 2, kRed), "..##......");
    EXPECT_EQ(Row(f.image, 4, surface::kBlack), ".####.....");
}

TEST(DeviceContextTest, RectangleWithNullPenLosesLastColumnAndRow)
{
    Fixture f;
    f.dc.SelectObject(f.dc.CreateSolidBrush(kRed));
    f.dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::NULL_PEN));
    f.dc.Rectangle(2, 1, 6, 4);
    EXPECT_EQ(Row(f.image, 1, kRed), "..###.....");
    EXPECT_EQ(Row(f.image, 2, kRed), "..###.....");
    EXPECT_EQ(Row(f.image, 3, kRed), "..........");
}

TEST(DeviceContextTest, NullPenAndNullBrushPaintNothing)
{
    Fixture f;
    const Image before = f.image;
    f.dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::NULL_PEN));
    f.dc.SelectObject(DeviceContext::GetStockObject(DeviceContext::NULL_BRUSH));
    f.dc.Rectangle(0, 0, 10, 6);
    EXPECT_TRUE(f.image == before);
}

TEST(DeviceContextTest, SelectReturnsPreviousOfSameKindAndCountsLiveObjects)
{
    Fixture f;
    const auto whiteBrush = DeviceContext::GetStockObject(DeviceContext::WHITE_BRUSH);
    const auto blackPen = DeviceContext::GetStockObject(DeviceContext::BLACK_PEN);
    EXPECT_EQ(f.dc.liveObjectCount(), 0);
    const auto brush = f.dc.CreateSolidBrush(kRed);
    const auto pen = f.dc.CreatePen(DeviceContext::PS_SOLID, 1, kRed);
    DeviceContext::LogFont lf;
    lf.lfHeight = -13;
    const auto font = f.dc.CreateFontIndirect(lf);
    EXPECT_EQ(f.dc.liveObjectCount(), 3);
    EXPECT_EQ(f.dc.SelectObject(brush), whiteBrush);
    EXPECT_EQ(f.dc.SelectObject(pen), blackPen);
    const auto oldFont = f.dc.SelectObject(font);
    EXPECT_NE(oldFont, 0u);
    EXPECT_FALSE(f.dc.DeleteObject(brush)) << "a selected object stays";
    EXPECT_FALSE(f.dc.DeleteObject(whiteBrush)) << "stock objects are never deleted";
    EXPECT_EQ(f.dc.SelectObject(whiteBrush), brush);
    EXPECT_EQ(f.dc.SelectObject(blackPen), pen);
    EXPECT_EQ(f.dc.SelectObject(oldFont), font);
    EXPECT_TRUE(f.dc.DeleteObject(brush));
    EXPECT_TRUE(f.dc.DeleteObject(pen));
    EXPECT_TRUE(f.dc.DeleteObject(font));
    EXPECT_FALSE(f.dc.DeleteObject(font)) << "twice is once too many";
    EXPECT_EQ(f.dc.liveObjectCount(), 0);
}

TEST(DeviceContextTest, MulDivRoundsAsWindowsDoes)
{
    struct Case { int a, b, c, expected; };
    const Case cases[] = {
        {10, 96, 72, 13}, {10, 120, 72, 17}, {9, 96, 72, 12}, {3, 1, 2, 2},
        {-3, 1, 2, -2}, {3, -1, 2, -2}, {5, 5, 0, -1}, {1, 1, 3, 0},
        // The product is 64-bit, so only a quotient outside int overflows.
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, 1, 1, INT_MIN}, {1 << 20, 1 << 20, 1 << 10, 1 << 30},
        {INT_MAX, 2, 1, -1}, {INT_MIN, 1, -1, -1}, {INT_MIN, -1, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(surface::MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(DeviceContextTest, DeviceCapsAre96PixelsPerInch)
{
    Fixture f;
    EXPECT_EQ(f.dc.GetDeviceCaps(DeviceContext::LOGPIXELSX), 96);
    EXPECT_EQ(f.dc.GetDeviceCaps(DeviceContext::LOGPIXELSY), 96);
}

DeviceContext::LogFont CourierNew(int pixels)
{
    DeviceContext::LogFont lf;
    lf.lfHeight = -pixels;
    lf.lfWeight = 400;
    const std::string name = "Courier New";
    std::copy(name.begin(), name.end(), lf.lfFaceName.begin());
    return lf;
}

// The columns and rows that text actually changed.
struct Ink { int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; };
Ink InkOf(const Image& img, Color background)
{
    Ink ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(DeviceContextTest, TextMetricsAndExtentMatchWhatDrawTextPaints)
{
    Image image(200, 40, surface::kWhite);
    DeviceContext dc(image);
    const auto font = dc.CreateFontIndirect(CourierNew(13));
    const auto old = dc.SelectObject(font);
    DeviceContext::TextMetric tm;
    ASSERT_TRUE(dc.GetTextMetrics(tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 13);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    DeviceContext::Size size;
    ASSERT_TRUE(dc.GetTextExtentPoint32("MMMM", size));
    EXPECT_EQ(size.cy, tm.tmHeight);
    EXPECT_EQ(size.cx % 4, 0) << "a fixed-pitch face: four equal advances";

    dc.SetTextColor(kRed);
    dc.SetBkMode(DeviceContext::TRANSPARENT);
    DeviceContext::Rect box{10, 5, 190, 35};
    dc.DrawText("MMMM", box, DeviceContext::DT_LEFT);
    const Ink ink = InkOf(image, surface::kWhite);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + size.cx);
    EXPECT_GE(ink.top, 5);
    EXPECT_LT(ink.bottom, 5 + tm.tmHeight);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_TRUE(image.pixel(x, y) == surface::kWhite || image.pixel(x, y) == kRed)
                << "text is drawn without anti-aliasing";

    DeviceContext::Rect calc{10, 5, 190, 35};
    dc.DrawText("MMMM", calc, DeviceContext::DT_CALCRECT | DeviceContext::DT_CENTER);
    EXPECT_EQ(calc, (DeviceContext::Rect{10, 5, 10 + size.cx, 5 + tm.tmHeight}));
    dc.SelectObject(old);
    dc.DeleteObject(font);
}

TEST(DeviceContextTest, DrawTextCentresAndClipsToItsBox)
{
    Image image(200, 40, surface::kWhite);
    DeviceContext dc(image);
    const auto font = dc.CreateFontIndirect(CourierNew(13));
    const auto old = dc.SelectObject(font);
    DeviceContext::Size size;
    dc.GetTextExtentPoint32("WWWW", size);
    DeviceContext::Rect box{0, 0, 200, 40};
    dc.DrawText("WWWW", box, DeviceContext::DT_CENTER | DeviceContext::DT_RIGHT);
    Ink ink = InkOf(image, surface::kWhite);
    ASSERT_GE(ink.right, 0) << "something is drawn";
    EXPECT_GE(ink.left, (200 - size.cx) / 2);
    EXPECT_LE(ink.right, (200 + size.cx) / 2);

    image.fill(surface::kWhite);
    DeviceContext::Rect narrow{0, 0, 10, 5};
    dc.DrawText("WWWW", narrow, DeviceContext::DT_LEFT);
    ink = InkOf(image, surface::kWhite);
    ASSERT_GE(ink.right, 0) << "the part inside the box is drawn";
    EXPECT_LT(ink.right, 10);
    EXPECT_LT(ink.bottom, 5);

    // An empty box clips everything, whatever its corner, background included.
    dc.SetBkMode(DeviceContext::OPAQUE);
    dc.SetBkColor(surface::kBlack);
    for (const DeviceContext::Rect empty : {DeviceContext::Rect{0, 0, 0, 0}, DeviceContext::Rect{30, 10, 30, 10},
                                            DeviceContext::Rect{0, 0, 1, 0}, DeviceContext::Rect{0, 0, 0, 1},
                                            DeviceContext::Rect{0, 0, 200, 0}, DeviceContext::Rect{50, 30, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << empty.left << "," << empty.top << "," << empty.right << "," << empty.bottom);
        image.fill(surface::kWhite);
        DeviceContext::Rect r = empty;
        dc.DrawText("WWWW", r, DeviceContext::DT_LEFT);
        EXPECT_LT(InkOf(image, surface::kWhite).right, 0);
    }
    dc.SelectObject(old);
    dc.DeleteObject(font);
}

TEST(DeviceContextTest, TextClippedToABoxWithNoAreaShowsNothing)
{
    Image image(60, 30, surface::kWhite);
    DeviceContext dc(image);
    const auto font = dc.CreateFontIndirect(CourierNew(13));
    const auto old = dc.SelectObject(font);
    const Image blank = image;
    struct Case {
        const char* name;
        DeviceContext::Rect clip;
    };
    // A justified line with a strongly negative spacing ends left of its start: its box is turned
    // round, and must not be turned back to cover the pixels left of the line.
    const Case cases[] = {{"turned round", {40, 0, 10, 20}}, {"upside down", {0, 20, 60, 0}},
                          {"no width", {20, 0, 20, 20}}, {"nothing", {20, 5, 20, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dc.ExtTextOut(c.clip.left, std::min(c.clip.top, c.clip.bottom), c.clip, "WWWW");
        EXPECT_TRUE(image == blank);
        DeviceContext::Rect box = c.clip;
        dc.DrawText("WWWW", box, DeviceContext::DT_LEFT);
        EXPECT_TRUE(image == blank);
    }
    dc.SelectObject(old);
    dc.DeleteObject(font);
}

TEST(DeviceContextTest, CharacterExtraWidensEveryCharacter)
{
    Image image(10, 10, surface::kWhite);
    DeviceContext dc(image);
    const auto font = dc.CreateFontIndirect(CourierNew(13));
    const auto old = dc.SelectObject(font);
    DeviceContext::Size plain, wide, narrow;
    dc.GetTextExtentPoint32("ABCDE", plain);
    dc.SetTextCharacterExtra(3);
    dc.GetTextExtentPoint32("ABCDE", wide);
    dc.SetTextCharacterExtra(-2);
    dc.GetTextExtentPoint32("ABCDE", narrow);
    EXPECT_EQ(wide.cx, plain.cx + 5 * 3);
    EXPECT_EQ(narrow.cx, plain.cx - 5 * 2);
    dc.SelectObject(old);
    dc.DeleteObject(font);
}

} // namespace

namespace {

struct BarsCase {
    const char* name;
    int x, top, bottom, moduleWidth;
    std::vector<std::uint8_t> elements;
};

// Inside, across every edge, empty and reversed boxes, zero and negative module widths.
const BarsCase kBarsCases[] = {
    {"inside", 1, 1, 4, 1, {2, 1, 1, 3, 1}},
    {"wide modules", 0, 0, 6, 2, {1, 1, 2, 1}},
    {"across the left edge", -3, 2, 5, 1, {4, 1, 2, 2, 1}},
    {"across the right edge", 5, 0, 3, 2, {1, 1, 3, 1}},
    {"across top and bottom", 2, -2, 9, 1, {1, 2, 1}},
    {"no rows", 2, 3, 3, 1, {2, 1, 2}},
    {"rows reversed", 2, 5, 1, 1, {2, 1, 2}},
    {"zero modules", 2, 0, 4, 0, {2, 1, 2}},
    {"negative modules", 8, 1, 4, -1, {2, 1, 2}},
    {"outside", 12, 0, 4, 1, {2, 1, 2}},
    {"ends one short of the right edge", 1, 0, 2, 2, {1, 1, 1, 1}},
    {"elements wider than four", 0, 1, 3, 1, {1, 6, 2}},
};

// Every pixel its own colour, so a stray or missing store shows.
void Scribble(Image& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, Color(0x10000 * y + 0x100 * x + 7));
}

} // namespace

TEST(DeviceContextTest, BarsPaintWhatARectangleForEachBarPaints)
{
    enum Tools { kBar, kOutlined, kNullPen };
    const std::optional<Color> spacesOf[] = {std::nullopt, surface::kWhite};
    for (const BarsCase& c : kBarsCases) {
        for (const Tools tools : {kBar, kOutlined, kNullPen})
        for (const std::optional<Color> spaces : spacesOf) {
            Image expected(10, 6, kGrey);
            Image actual(10, 6, kGrey);
            Scribble(expected);
            Scribble(actual);
            DeviceContext reference(expected);
            DeviceContext dc(actual);
            for (DeviceContext* d : {&reference, &dc}) {
                d->SelectObject(d->CreateSolidBrush(kRed));
                if (tools == kBar)
                    d->SelectObject(d->CreatePen(DeviceContext::PS_SOLID, 1, kRed));
                else if (tools == kNullPen)
                    d->SelectObject(DeviceContext::GetStockObject(DeviceContext::NULL_PEN));
            }
            // A space is what a pen and brush of its colour paint.
            const DeviceContext::Handle barBrush = reference.currentBrush();
            const DeviceContext::Handle barPen = reference.currentPen();
            const DeviceContext::Handle spaceBrush = reference.CreateSolidBrush(spaces.value_or(0));
            const DeviceContext::Handle spacePen = reference.CreatePen(DeviceContext::PS_SOLID, 1, spaces.value_or(0));
            int x = c.x;
            bool bar = true;
            for (const std::uint8_t modules : c.elements) {
                if (bar || spaces) {
                    reference.SelectObject(bar ? barBrush : spaceBrush);
                    reference.SelectObject(bar ? barPen : spacePen);
                    reference.Rectangle(x, c.top, x + modules * c.moduleWidth, c.bottom);
                }
                x += modules * c.moduleWidth;
                bar = !bar;
            }
            EXPECT_EQ(dc.bars(c.x, c.top, c.bottom, c.moduleWidth, c.elements, spaces), x) << c.name;
            EXPECT_TRUE(actual == expected) << c.name << ", tools " << int(tools) << ", spaces " << spaces.has_value();
        }
    }
}
