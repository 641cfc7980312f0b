/*
 * Sends the same random requests through two drawing paths, DrawBarcode128Old and DrawBarcode128,
 * and requires them to agree on the result code, the request written back, the context's state and
 * every pixel. RandomRequest builds each request from one seeded generator, mixing drawable values
 * with occasional rejected ones. Each path keeps its own canvas for the whole run, so state left
 * by one request is part of the input of the next.
 */
#include "Fixture.h"

#include "code128/detail/Draw.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace {

using namespace code128test;
using code128::BarcodeRequest;

// Characters the engine accepts, a few it rejects, and text that is no Windows-1252 at all.
const std::vector<std::string> kPieces = {
    "A", "b", "0", "7", " ", "~", "`", "{", "\x7F", "\x10", "\u00B9", "\u00B2", "\u00B3", "\u00BC",
    "W", "m", "i", ".", "%", "\u00E9", "\u20AC", "\x01", "\xFF", "\u4E2D", "\xC3"};
const std::vector<std::string> kFaces = {"Courier New", "Arial", "Liberation Sans", "Times New Roman", "DejaVu Sans"};

// The length counts pieces, not bytes, and may be 0. With acceptedOnly the choice stops at index
// 13, the last of the 14 leading entries of kPieces, so new entries placed among those must be
// accepted ones and the 13 must move with them.
std::string RandomText(std::mt19937& rng, int maxLength, bool acceptedOnly)
{
    const int length = std::uniform_int_distribution<int>(0, maxLength)(rng);
    const std::size_t last = acceptedOnly ? 13 : kPieces.size() - 1;
    std::string s;
    for (int i = 0; i < length; ++i)
        s += kPieces[std::uniform_int_distribution<std::size_t>(0, last)(rng)];
    return s;
}

// The order of the draws matters: adding, removing or moving one changes every later request for
// the same seed.
BarcodeRequest RandomRequest(std::mt19937& rng)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    BarcodeRequest r = WindowRequest("", pick(1, 3));
    // Mostly requests the engine draws; now and then one it rejects.
    r.Text = RandomText(rng, 22, pick(0, 9) != 0);
    // A quarter of the requests have no caption, a quarter an unrelated one that may hold
    // characters a text could not, and half repeat the text.
    switch (pick(0, 3)) {
    case 0: r.Caption.clear(); break;
    case 1: r.Caption = RandomText(rng, 40, false); break;
    default: r.Caption = r.Text; break;
    }
    r.FontName = kFaces[std::size_t(pick(0, int(kFaces.size()) - 1))];
    // Size 0 is a rejected value and turns up about once in 61 requests. The fields below mix in
    // their own bad values in the same way, at about one in 41.
    r.FontSize = pick(0, 60) == 0 ? 0 : pick(1, 28);
    r.FontStyle = pick(0, 40) == 0 ? 16 : pick(0, 15);
    r.CaptionAlignment = pick(0, 40) == 0 ? 5 : pick(1, 4);
    r.CaptionPosition = pick(0, 40) == 0 ? 3 : pick(1, 2);
    r.Orientation = pick(0, 5) == 0 ? pick(1, 3) : 0;
    r.ModuleWidth = pick(0, 40) == 0 ? 0 : pick(1, 4);
    r.BarHeight = pick(0, 40) == 0 ? 0 : pick(1, 70);
    r.Left = pick(-30, 60);
    r.Top = pick(-10, 30);
    // Negative gaps let the caption run into the bars, so the order in which the parts are painted
    // shows in the pixels.
    r.CaptionGap = pick(-60, 20);
    r.AddChecksum = pick(-1, 2);
    r.BarColor = std::int32_t(rng() & 0xFFFFFF);
    r.BackColor = pick(0, 1) ? 0xFFFFFF : std::int32_t(rng() & 0xFFFFFF);
    r.CaptionColor = std::int32_t(rng() & 0xFFFFFF);
    return r;
}

// What a drawing call can leave behind on a context. Handles are compared by value even though
// they belong to two different contexts.
struct DcState {
    DeviceContext::Handle font, brush, pen;
    surface::Color textColor;
    int bkMode, extra, live;
    bool operator==(const DcState&) const = default;
};

DcState StateOf(const DeviceContext& dc)
{
    return {dc.CurrentFont(), dc.CurrentBrush(), dc.CurrentPen(), dc.TextColor(), dc.BkMode(),
            dc.TextCharacterExtra(), dc.LiveObjectCount()};
}

// Every request goes through both paths on twin contexts that live across the whole run, so a
// justified caption's spacing carries into the requests after it on both.
TEST(Code128OldNewPath, EveryPixelResultAndContextStateAgree)
{
    constexpr int kRequests = 4000;
    // The fixed seed makes a failing request come back under the same number on the next run with
    // the same standard library.
    std::mt19937 rng(20261218);
    Canvas oldCanvas(700, 150), newCanvas(700, 150);
    long long pixels = 0, drawn = 0, differing = 0;
    for (int i = 0; i < kRequests; ++i) {
        BarcodeRequest request = RandomRequest(rng);
        SCOPED_TRACE("request " + std::to_string(i) + " text '" + request.Text + "'");
        // A drawn request gets its size written back, so each path works on its own copy and the
        // original stays as generated.
        BarcodeRequest oldRequest = request, newRequest = request;
        const std::int32_t oldResult = code128::detail::DrawBarcode128Old(oldRequest, *oldCanvas.dc);
        const std::int32_t newResult = code128::DrawBarcode128(newRequest, *newCanvas.dc);
        // These stop the test at the first mismatch, because the two contexts would no longer
        // start the next request from equal states.
        ASSERT_EQ(oldResult, newResult);
        ASSERT_EQ(oldRequest, newRequest);
        ASSERT_TRUE(StateOf(*oldCanvas.dc) == StateOf(*newCanvas.dc));
        // An empty text also returns 0 but draws nothing, so it is left out of the count.
        drawn += oldResult == 0 && !request.Text.empty();
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 700; ++x) {
                ++pixels;
                differing += oldCanvas.image.pixel(x, y) != newCanvas.image.pixel(x, y);
            }
        ASSERT_EQ(differing, 0);
        // A fresh picture now and then, so later symbols are not drawn over earlier ones only.
        if (i % 7 == 0) {
            // Only the pixels are reset; selected objects and spacing carry on. Between two fills,
            // seven requests pile up on the same picture.
            oldCanvas.image.fill(kSurfaceGrey);
            newCanvas.image.fill(kSurfaceGrey);
        }
    }
    std::cout << "Code 128: " << kRequests << " requests, " << drawn << " drawn, " << pixels
              << " pixels compared, " << differing << " differ\n";
}

} // namespace
