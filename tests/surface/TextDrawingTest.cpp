// Text measured and drawn by a device context and a picture surface, pixel for pixel and width
// for width against Qt drawing the whole line at once with the same font.
#include "surface/DeviceContext.h"
#include "surface/PictureSurface.h"
#include "surface/QtBridge.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <random>
#include <thread>
#include <string>
#include <vector>

namespace {

struct Face {
    const char* name;
    int pixels;
    bool bold;
    bool italic;
};

QFont QtFont(const Face& face, int extra)
{
    QFont f(QString::fromLatin1(face.name));
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setPixelSize(face.pixels);
    f.setWeight(face.bold ? QFont::Bold : QFont::Normal);
    f.setItalic(face.italic);
    if (extra != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, extra);
    return f;
}

surface::DeviceContext::LogFont LogFontOf(const Face& face)
{
    surface::DeviceContext::LogFont lf;
    lf.lfHeight = -face.pixels;
    lf.lfWeight = face.bold ? 700 : 400;
    lf.lfItalic = face.italic ? 255 : 0;
    std::copy_n(face.name, std::strlen(face.name), lf.lfFaceName.begin());
    return lf;
}

// Qt's own drawing of the line: the pen at (x, top + ascent), clipped to `clip`.
QImage QtLine(const Face& face, int extra, const std::string& text, int x, int top, const QRect& clip)
{
    QImage img(260, 48, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    QPainter p(&img);
    const QFont font = QtFont(face, extra);
    p.setFont(font);
    p.setClipRect(clip);
    p.setPen(QColor(255, 0, 0));
    p.drawText(QPoint(x, top + QFontMetrics(font).ascent()), QString::fromUtf8(text.c_str()));
    return img;
}

std::vector<std::string> Texts()
{
    std::vector<std::string> texts = {"www.quillmarsh.co.uk!", "BENCH-0123456789", "office affluent flight",
                                      "\xC3\x84rger \xC3\xBC\xC3\x9F \xC2\xA9 \xC3\xBF", "  i j l ; ' ` ~ |", "W",
                                      // Controls: tabs to their stops, breaks left out, the rest as
                                      // a face's missing glyph, and C1 controls.
                                      "PART\t0042", "\ttab\tat\t3", "LINE 1\rLINE 2\n\f", "A\x01" "B\x1B[1m",
                                      "x\x7F" "y\x1F", "C1 \xC2\x81\xC2\x9F"};
    std::mt19937 random(11);
    for (int n = 0; n < 6; ++n) {
        std::string s;
        for (int i = 0; i < 14; ++i)
            s += char(0x20 + random() % 0x5F);
        texts.push_back(s);
    }
    return texts;
}

TEST(TextDrawing, LinesMatchQtDrawingTheWholeLine)
{
    const std::vector<Face> faces = {{"Courier New", 13, true, false}, {"Courier New", 11, false, true},
                                     {"Arial", 13, false, false},      {"Arial", 19, true, true},
                                     {"MS Sans Serif", 13, true, false}, {"Times New Roman", 15, false, false}};
    const QRect clip(4, 2, 240, 40);
    for (const Face& face : faces) {
        for (const int extra : {0, 3, -1}) {
            for (const std::string& text : Texts()) {
                SCOPED_TRACE(testing::Message() << face.name << " " << face.pixels << (face.bold ? " bold" : "")
                                                << (face.italic ? " italic" : "") << " extra " << extra
                                                << " \"" << text << "\"");
                surface::Image image(260, 48, surface::kWhite);
                surface::DeviceContext dc(image);
                const auto font = dc.CreateFontIndirect(LogFontOf(face));
                dc.SelectObject(font);
                dc.SetTextColor(surface::Rgb(255, 0, 0));
                dc.SetBkMode(surface::DeviceContext::TRANSPARENT);
                dc.SetTextCharacterExtra(extra);
                dc.ExtTextOut(6, 3, {clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1}, text);
                EXPECT_TRUE(surface::AsQImage(image) == QtLine(face, extra, text, 6, 3, clip));

                surface::DeviceContext::Size size;
                dc.GetTextExtentPoint32(text, size);
                EXPECT_EQ(size.cx, QFontMetrics(QtFont(face, extra)).horizontalAdvance(QString::fromUtf8(text.c_str())));
            }
        }
    }
}

TEST(TextDrawing, ClippedAndOpaqueLinesMatchQt)
{
    const Face face{"Arial", 16, true, false};
    const std::string text = "Clipped caption";
    // Clip boxes cutting glyphs on every side, and one past the picture's edge.
    for (const QRect& clip : {QRect(20, 8, 60, 9), QRect(0, 0, 30, 48), QRect(150, 0, 400, 400)}) {
        SCOPED_TRACE(testing::Message() << clip.x() << "," << clip.y() << " " << clip.width() << "x" << clip.height());
        surface::Image image(260, 48, surface::kWhite);
        surface::DeviceContext dc(image);
        dc.SelectObject(dc.CreateFontIndirect(LogFontOf(face)));
        dc.SetTextColor(surface::Rgb(255, 0, 0));
        dc.SetBkMode(surface::DeviceContext::TRANSPARENT);
        dc.ExtTextOut(10, 4, {clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1}, text);
        EXPECT_TRUE(surface::AsQImage(image) == QtLine(face, 0, text, 10, 4, clip));
    }

    // An opaque line first fills its advance by the line's height in the background colour.
    surface::Image image(260, 48, surface::kWhite);
    surface::DeviceContext dc(image);
    dc.SelectObject(dc.CreateFontIndirect(LogFontOf(face)));
    dc.SetTextColor(surface::Rgb(255, 0, 0));
    dc.SetBkMode(surface::DeviceContext::OPAQUE);
    dc.SetBkColor(surface::Rgb(0, 0, 255));
    dc.ExtTextOut(10, 4, {0, 0, 260, 48}, text);
    QImage expected(260, 48, QImage::Format_RGB32);
    expected.fill(qRgb(255, 255, 255));
    const QFont font = QtFont(face, 0);
    const QFontMetrics fm(font);
    {
        QPainter p(&expected);
        p.fillRect(QRect(10, 4, fm.horizontalAdvance(QString::fromStdString(text)), fm.ascent() + fm.descent()),
                   QColor(0, 0, 255));
        p.setFont(font);
        p.setPen(QColor(255, 0, 0));
        p.drawText(QPoint(10, 4 + fm.ascent()), QString::fromStdString(text));
    }
    EXPECT_TRUE(surface::AsQImage(image) == expected);
}

TEST(TextDrawing, SurfacePrintMatchesQtAndFontsAreSharedSafelyAcrossThreads)
{
    surface::PictureSurface pic("Picture2", 260 * 15, 48 * 15, surface::kWhite);
    pic.SetScaleMode(surface::PictureSurface::kPixels);
    pic.SetFont("MS Sans Serif", 9.75, true);
    pic.SetForeColor(surface::Rgb(255, 0, 0));
    pic.SetCurrentX(7);
    pic.SetCurrentY(5);
    pic.Print("WWW.QUILLMARSH.CO.UK/");
    const Face face{"MS Sans Serif", 13, true, false};
    EXPECT_TRUE(surface::AsQImage(pic.image()) == QtLine(face, 0, "WWW.QUILLMARSH.CO.UK/", 7, 5, QRect(0, 0, 260, 48)));
    EXPECT_EQ(pic.TextWidth("WWW"), QFontMetrics(QtFont(face, 0)).horizontalAdvance("WWW"));

    // Worker threads with contexts of their own, on fonts none of them has used yet.
    const auto draw = [](const std::string& text) {
        surface::Image image(260, 48, surface::kWhite);
        surface::DeviceContext dc(image);
        dc.SelectObject(dc.CreateFontIndirect(LogFontOf({"Arial", 17, false, true})));
        dc.SetBkMode(surface::DeviceContext::TRANSPARENT);
        dc.ExtTextOut(3, 3, {0, 0, 260, 48}, text);
        return image;
    };
    const std::vector<std::string> texts = Texts();
    std::vector<std::vector<surface::Image>> drawn(4);
    std::vector<std::thread> workers;
    for (auto& mine : drawn)
        workers.emplace_back([&] {
            for (int round = 0; round < 5; ++round)
                for (const std::string& text : texts)
                    mine.push_back(draw(text));
        });
    for (auto& w : workers)
        w.join();
    for (const auto& mine : drawn)
        for (std::size_t i = 0; i < mine.size(); ++i)
            EXPECT_TRUE(mine[i] == draw(texts[i % texts.size()])) << i;
}

} // namespace
