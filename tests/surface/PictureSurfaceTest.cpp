#include "surface/PictureSurface.h"
#include "surface/QtBridge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <optional>
#include <random>
#include <vector>

namespace {

using surface::PictureSurface;

constexpr surface::Color kGrey = 0xE0E0E0;

TEST(PictureSurfaceTest, SizesInTwipsThenPixelsAfterScaleMode3)
{
    PictureSurface pic("Picture2", 4785, 1545, kGrey);
    EXPECT_EQ(pic.Name(), "Picture2");
    EXPECT_EQ(pic.pixelWidth(), 319);
    EXPECT_EQ(pic.pixelHeight(), 103);
    EXPECT_DOUBLE_EQ(pic.ScaleHeight(), 103 * 15);
    pic.SetScaleMode(PictureSurface::kPixels);
    EXPECT_DOUBLE_EQ(pic.ScaleWidth(), 319);
    EXPECT_DOUBLE_EQ(pic.ScaleHeight(), 103);
    // Scaling the outer height reaches an exact inner height.
    pic.SetHeight(pic.Height() * (96.0 / pic.ScaleHeight()));
    EXPECT_DOUBLE_EQ(pic.ScaleHeight(), 96);
    pic.SetWidth(pic.Width() * (67.0 / pic.ScaleWidth()));
    EXPECT_EQ(pic.pixelWidth(), 67);
}

TEST(PictureSurfaceTest, NoWidthKeepsTheHeightForWhenItWidens)
{
    PictureSurface pic("p", 0, 1 * 15, kGrey);
    pic.SetScaleMode(PictureSurface::kPixels);
    EXPECT_EQ(pic.pixelWidth(), 0);
    EXPECT_EQ(pic.pixelHeight(), 1);
    EXPECT_DOUBLE_EQ(pic.ScaleHeight(), 1);
    pic.SetWidth(4 * 15);
    ASSERT_EQ(pic.image().width(), 4);
    ASSERT_EQ(pic.image().height(), 1);
    EXPECT_EQ(pic.image().pixel(3, 0), kGrey);
    // And through no height at all, back again.
    pic.SetHeight(0);
    pic.SetWidth(0);
    pic.SetHeight(2 * 15);
    pic.SetWidth(3 * 15);
    EXPECT_EQ(pic.image().width(), 3);
    EXPECT_EQ(pic.image().height(), 2);
}

TEST(PictureSurfaceTest, AdjacentLineBoxesMeetWithoutGapOrOverlap)
{
    PictureSurface pic("p", 30 * 15, 10 * 15, kGrey);
    pic.SetScaleMode(PictureSurface::kPixels);
    pic.LineBox(2, 0, 4, 8.5, surface::kBlack);
    pic.LineBox(4, 0, 7, 8.5, surface::kWhite);
    pic.LineBox(7, 0, 9, 8.5, surface::kBlack);
    std::string row;
    for (int x = 0; x < 11; ++x) {
        const auto c = pic.image().pixel(x, 3);
        row += c == surface::kBlack ? 'b' : c == surface::kWhite ? 'w' : '.';
    }
    EXPECT_EQ(row, "..bbwwwbb..");
    EXPECT_EQ(pic.image().pixel(3, 7), surface::kBlack);
    EXPECT_EQ(pic.image().pixel(3, 8), kGrey) << "row 8, whose centre is 8.5, is outside [0, 8.5)";
}

TEST(PictureSurfaceTest, HiddenSurfaceStillTakesDrawingAndClsClearsAll)
{
    PictureSurface pic("p", 20 * 15, 10 * 15, kGrey);
    pic.SetScaleMode(PictureSurface::kPixels);
    pic.SetVisible(false);
    pic.LineBox(0, 0, 5, 5, surface::kBlack);
    EXPECT_EQ(pic.image().pixel(1, 1), surface::kBlack);
    pic.SetVisible(true);
    EXPECT_EQ(pic.image().pixel(1, 1), surface::kBlack);
    pic.Cls();
    for (int y = 0; y < pic.pixelHeight(); ++y)
        for (int x = 0; x < pic.pixelWidth(); ++x)
            ASSERT_EQ(pic.image().pixel(x, y), kGrey);
}

TEST(PictureSurfaceTest, PrintWritesBelowAndRightOfCurrentPositionInForeColour)
{
    PictureSurface pic("p", 200 * 15, 60 * 15, kGrey);
    pic.SetScaleMode(PictureSurface::kPixels);
    pic.SetFont("MS Sans Serif", 9.75, true);
    const double tw = pic.TextWidth("ABC");
    const double th = pic.TextHeight("ABC");
    EXPECT_GT(tw, 10);
    EXPECT_GE(th, 13);
    pic.SetCurrentX(50);
    pic.SetCurrentY(20);
    pic.Print("ABC");
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 0; y < pic.pixelHeight(); ++y)
        for (int x = 0; x < pic.pixelWidth(); ++x) {
            const auto c = pic.image().pixel(x, y);
            if (c == kGrey)
                continue;
            ASSERT_EQ(c, surface::kBlack);
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_GE(left, 50);
    EXPECT_LE(right, 50 + int(tw));
    EXPECT_GE(top, 20);
    EXPECT_LT(bottom, 20 + int(th));
    EXPECT_DOUBLE_EQ(pic.CurrentY(), 20 + th);
}

TEST(PictureSurfaceTest, GrowingKeepsTheImageAndFillsNewAreaWithBackground)
{
    PictureSurface pic("p", 10 * 15, 10 * 15, kGrey);
    pic.SetScaleMode(PictureSurface::kPixels);
    pic.LineBox(0, 0, 10, 10, surface::kBlack);
    pic.SetWidth(20 * 15);
    EXPECT_EQ(pic.image().pixel(9, 9), surface::kBlack);
    EXPECT_EQ(pic.image().pixel(10, 9), kGrey);
    // The device context follows the resized image.
    auto& dc = pic.hDC();
    dc.SelectObject(surface::DeviceContext::GetStockObject(surface::DeviceContext::NULL_PEN));
    dc.Rectangle(15, 0, 20, 5);
    EXPECT_EQ(pic.image().pixel(18, 3), surface::kWhite);
}

} // namespace

TEST(PictureSurfaceTest, BarsFillWhatALineBoxForEachBarFills)
{
    struct Case {
        const char* name;
        int x, top, bottom, moduleWidth;
        std::vector<std::uint8_t> elements;
        std::optional<surface::Color> spaces;
    };
    const Case cases[] = {
        {"inside", 1, 1, 4, 1, {2, 1, 1, 3, 1}, {}},
        {"across the edges", -3, -2, 9, 2, {3, 1, 3}, {}},
        {"rows reversed", 2, 5, 1, 1, {2, 1, 2}, {}},
        {"zero modules", 2, 0, 4, 0, {2, 1, 2}, {}},
        {"negative modules", 8, 1, 4, -1, {2, 1, 2}, {}},
        // With spaces painted too: narrow and wide elements, a run that ends short of the right
        // edge, one that ends on it, one that crosses it, and one that runs leftwards.
        {"spaces, narrow and wide", 0, 1, 4, 1, {1, 2, 1, 1, 5, 1}, surface::kWhite},
        {"spaces, ends one short", 1, 0, 2, 2, {1, 1, 1}, surface::kWhite},
        {"spaces, ends on the edge", 1, 2, 3, 3, {1, 2}, surface::kWhite},
        {"spaces, across the edges", -2, 0, 6, 1, {3, 4, 2, 3}, surface::kWhite},
        {"spaces, negative modules", 9, 1, 3, -1, {2, 3, 1}, surface::kWhite},
    };
    for (const Case& c : cases) {
        // Twips on purpose: the bars are in pixels whatever the scale, as the boxes here are.
        surface::PictureSurface expected("e", 150, 90);
        surface::PictureSurface actual("a", 150, 90);
        expected.SetScaleMode(surface::PictureSurface::kPixels);
        for (auto* pic : {&expected, &actual})
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 10; ++x)
                    pic->image().setPixel(x, y, surface::Color(0x10000 * y + 0x100 * x + 7));
        int x = c.x;
        bool bar = true;
        for (const std::uint8_t modules : c.elements) {
            if (bar || c.spaces)
                expected.LineBox(x, c.top, x + modules * c.moduleWidth, c.bottom, bar ? surface::kBlack : *c.spaces);
            x += modules * c.moduleWidth;
            bar = !bar;
        }
        EXPECT_EQ(actual.bars(c.x, c.top, c.bottom, c.moduleWidth, c.elements, surface::kBlack, c.spaces), x)
            << c.name;
        EXPECT_TRUE(actual.image() == expected.image()) << c.name;
    }
}

namespace {

// One surface draws as it does; the other forgets what it knows of its picture after every step,
// so each of its fills writes every pixel. Whatever the steps, the two pictures stay equal.
// A picture fitted to each text keeps its pixels from one width to the next; a copy of it handed
// out before (a save's, the clipboard's) keeps what it was given, and columns given up and taken
// again come back as the background, not as what they held.
TEST(PictureSurfaceTest, ResizesInPlaceWithoutTouchingCopiesOrBringingBackOldColumns)
{
    PictureSurface pic("p", 40 * 15, 6 * 15, kGrey);
    pic.SetScaleMode(PictureSurface::kPixels);
    pic.SetWidth(30 * 15); // pixels with room to grow
    pic.LineBox(0, 0, 30, 6, surface::kBlack);
    const surface::Image copy = pic.image();
    const QImage shared = surface::AsQImage(pic.image());
    pic.SetWidth(20 * 15);
    pic.LineBox(0, 0, 20, 6, surface::kWhite);
    // Narrower, then wider again within the room the pixels have.
    pic.SetWidth(26 * 15);
    pic.LineBox(20, 0, 26, 6, surface::kBlack);
    pic.SetWidth(22 * 15);
    pic.SetWidth(28 * 15);
    for (const int x : {0, 19})
        EXPECT_EQ(pic.image().pixel(x, 5), surface::kWhite) << x;
    for (const int x : {20, 21})
        EXPECT_EQ(pic.image().pixel(x, 5), surface::kBlack) << x;
    for (const int x : {22, 25, 27})
        EXPECT_EQ(pic.image().pixel(x, 5), kGrey) << x;
    ASSERT_EQ(copy.width(), 30);
    ASSERT_EQ(shared.width(), 30);
    for (const int x : {0, 19, 29}) {
        EXPECT_EQ(copy.pixel(x, 5), surface::kBlack) << x;
        EXPECT_EQ(shared.pixel(x, 5), 0xFF000000u) << x;
    }
}

TEST(PictureSurfaceTest, RefillsOnlyWhatWasDrawnYetPaintAsFullFills)
{
    const surface::Color palette[] = {kGrey, surface::kWhite, surface::kBlack, 0x0000FF};
    std::mt19937 random(20261218);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const auto colour = [&] { return palette[pick(0, 3)]; };
    const char* const texts[] = {"A", "WWW.QUILLMARSH.CO.UK/", "fit", "x y"};

    PictureSurface tracked("t", 40 * 15, 24 * 15, kGrey);
    PictureSurface plain("p", 40 * 15, 24 * 15, kGrey);
    for (int step = 0; step < 4000; ++step) {
        const int op = pick(0, 14);
        // The same draw of the random numbers for both surfaces.
        const int a = pick(-6, 46), b = pick(-6, 30), c = pick(-6, 46), d = pick(-6, 30);
        const surface::Color k = colour(), k2 = colour();
        const bool flag = pick(0, 1) == 1;
        std::vector<std::uint8_t> elements(std::size_t(pick(0, 9)));
        for (auto& e : elements)
            e = std::uint8_t(pick(1, 6));
        const char* const text = texts[pick(0, 3)];
        const int m = pick(-1, 3);
        for (PictureSurface* pic : {&tracked, &plain}) {
            surface::DeviceContext& dc = pic->hDC();
            switch (op) {
            case 0: pic->Cls(); break;
            case 1:
            case 2: pic->LineBox(a, b, c, d, k); break;
            case 3: pic->bars(a, b, d, m, elements, k, flag ? std::optional(k2) : std::nullopt); break;
            case 4: pic->PaintPicture(a, b, c - a, d - b, c, d); break;
            case 5:
                pic->SetCurrentX(a);
                pic->SetCurrentY(b);
                pic->SetForeColor(k);
                pic->Print(text);
                break;
            case 6: pic->SetWidth(double(std::max(a, 0)) * 15); break;
            case 7: pic->SetHeight(double(std::max(b, 0)) * 15); break;
            case 8: pic->SetBackColor(k); break;
            case 9: pic->SetScaleMode(flag ? PictureSurface::kPixels : PictureSurface::kTwips); break;
            case 10: {
                const auto brush = dc.CreateSolidBrush(k);
                const auto pen = flag ? dc.CreatePen(surface::DeviceContext::PS_SOLID, 1, k2)
                                      : surface::DeviceContext::GetStockObject(surface::DeviceContext::NULL_PEN);
                const auto oldBrush = dc.SelectObject(brush);
                const auto oldPen = dc.SelectObject(pen);
                dc.Rectangle(a, b, c, d);
                dc.SelectObject(oldBrush);
                dc.SelectObject(oldPen);
                dc.DeleteObject(brush);
                dc.DeleteObject(pen);
                break;
            }
            case 11: dc.BitBlt(a, b, c, d, c - a, d - b); break;
            case 14:
                // Widened for a painter that then covers rows [b, d) edge to edge, in any colour:
                // the columns gained there are left as they were, whatever they held.
                pic->setWidthCovering(double(std::max(a, 0)) * 15, b, d);
                pic->SetScaleMode(PictureSurface::kPixels);
                pic->LineBox(0, b, pic->pixelWidth(), std::max(b, d), k);
                break;
            case 12:
                dc.SetTextColor(k);
                dc.SetBkMode(flag ? surface::DeviceContext::OPAQUE : surface::DeviceContext::TRANSPARENT);
                dc.SetBkColor(k2);
                dc.ExtTextOut(a, b, {a, b, c, d}, text);
                break;
            default: pic->image().setPixel(a, b, k); break;
            }
        }
        plain.image() = surface::FromQImage(surface::AsQImage(plain.image()));
        ASSERT_TRUE(tracked.image() == plain.image()) << "step " << step << ", operation " << op;
    }
}

} // namespace
