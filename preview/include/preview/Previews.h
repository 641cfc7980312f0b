#pragma once

#include "preview/Request.h"

#include "code128/Special128.h"
#include "surface/PictureSurface.h"
#include "surface/Text.h"
#include "symbols/WindowLook.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace preview {

inline constexpr surface::Color kPreviewGrey = 0xE0E0E0;
inline constexpr int kPicture1Width = 559; // pixels; the Code 128 preview never gets narrower

// The Code 128 preview as the window starts it: 8385 x 1545 twips, light grey, scale in twips.
std::unique_ptr<surface::PictureSurface> MakePicture1();
// The Code 39 preview as the window starts it: 4785 x 1545 twips, light grey, black, bold
// MS Sans Serif 9.75 pt, scale in twips.
std::unique_ptr<surface::PictureSurface> MakePicture2();
// What a bar size makes of Picture2: its inner height in pixels and its caption font size.
struct Picture2Look {
    int innerHeight;
    double fontPoints;
};
Picture2Look Picture2LookOf(BarSize size);
inline constexpr const char* kPicture2FontName = symbols::kCode39FontName;
inline constexpr double kPicture2FontPoints = 9.75; // bold, until a bar size is chosen

// Picture2 as the bar-size handling leaves it: scale in pixels, the inner height in pixels and
// the caption font size in points (Small 56/8, Medium 96/10, Large 120/14).
void SizePicture2(surface::PictureSurface& picture2, int innerHeight, double points);

// Both previews and their drawing, as the window keeps them. One object draws on one thread.
class Previews {
public:
    Previews();

    surface::PictureSurface& Picture1() { return *picture1_; }
    surface::PictureSurface& Picture2() { return *picture2_; }

    // The bar-size handling, without the redraw: both scales become pixels, and a listed size
    // (a list index; anything else leaves the sizes) sets Picture2's height and caption font.
    void setBarSize(int index);

    // Clears Picture1 and draws the request on it; 0 or the engine's error number. A symbol too
    // wide for the picture widens it (and one that fits again narrows it back), drawn afresh on
    // the resized picture. `request` comes back as the engine wrote it. `text` is the request's
    // Text as it was checked where it entered.
    std::int32_t drawCode128(code128::BarcodeRequest& request, const surface::Text& text);
    void drawCode39(const surface::Text& text);

    // Each preview as last drawn, drawn afresh for a screen of `ratio` device pixels to a window
    // pixel, at most `roomWidth` window pixels wide: whole device pixels to a module (the most
    // that fit, up to the module's width on that screen) and the caption at the screen's own
    // resolution. The pictures copied and saved stay the surfaces'. Nothing when the symbol
    // does not fit even at one device pixel a module. The same picture comes back, shared, until
    // what it shows, the screen or the room changes.
    using ScreenPicture = std::shared_ptr<const surface::Image>;
    ScreenPicture picture1OnScreen(double ratio, int roomWidth) const;
    ScreenPicture picture2OnScreen(double ratio, int roomWidth) const;

private:
    std::unique_ptr<surface::PictureSurface> picture1_;
    std::unique_ptr<surface::PictureSurface> picture2_;
    // What the pictures last showed: the request as the window filled it, or the Code 39 text;
    // nothing while a picture is cleared.
    struct Shown128 {
        code128::BarcodeRequest request;
        surface::Text text;
    };
    std::optional<Shown128> shown128_;
    // With the drawable height and font the text was drawn in: a hidden picture keeps its
    // drawing through a change of bar size.
    struct Shown39 {
        surface::Text text;
        int height;
        surface::PictureFont font;
    };
    std::optional<Shown39> shown39_;
    // A view asks again at every drawing operation on its surface; the picture is drawn once for
    // what is shown, the screen and the surface's size.
    struct ScreenCache {
        double ratio = 0;
        int room = 0;
        int width = 0; // of a cleared picture only
        int height = 0;
        ScreenPicture picture;
    };
    std::optional<surface::Image> drawPicture1OnScreen(double ratio, int roomWidth) const;
    std::optional<surface::Image> drawPicture2OnScreen(double ratio, int roomWidth) const;
    mutable std::optional<ScreenCache> screen1_;
    mutable std::optional<ScreenCache> screen2_;
    template <typename Draw>
    static ScreenPicture cached(std::optional<ScreenCache>& cache, const surface::PictureSurface& pic, bool drawn,
                                double ratio, int room, Draw draw);
};

} // namespace preview
