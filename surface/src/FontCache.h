#pragma once

#include "ImageImpl.h"
#include "TextRendering.h"

#include <QFont>
#include <QImage>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace surface {

// A realised font, shared by every context and surface that asks for the same face, size and
// style: its metrics are read once, and each character's advance and glyph pixels are taken
// from Qt the first time the character is used. A caption then costs a sum of advances to
// measure and a few hundred pixel stores to draw, with no shaping and no painter.
//
// Thread-safe: worker threads draw with their own contexts but share these fonts; every use of
// the QFont happens under the font's own lock.
class CachedFont {
public:
    explicit CachedFont(QFont font);
    CachedFont(const CachedFont&) = delete;
    CachedFont& operator=(const CachedFont&) = delete;

    const FontMetricsValues& metrics() const { return metrics_; }
    // The same metrics as a device context reports them.
    const DeviceContext::TextMetric& textMetrics() const { return textMetrics_; }
    // Width of one line of UTF-8 text, with `charExtra` pixels after each character.
    int advance(std::string_view text, int charExtra) const;
    // Draws as PaintText does; `paint.font` is ignored.
    void paint(Image::Impl& image, TextPaint paint) const;

private:
    // How a character takes its place in a line as Qt lays it out: drawn, with its advance and
    // the letter spacing after it (every printable character, and most controls, as a missing
    // glyph); left out, with no advance and no spacing (line and page breaks); moved to the next
    // tab stop from the line's start; or none of these, so that a line with it is Qt's to draw.
    enum class Place : std::uint8_t { Drawn, Left, Tab, Qt };

    // A glyph as Qt draws it alone: its advance and the pixels it sets, from the pen position
    // at the top of the line.
    struct Glyph {
        Place place = Place::Drawn;
        int advance = 0;
        std::vector<std::pair<std::int16_t, std::int16_t>> pixels; // (dx, dy)
        QRect bounds;                                              // of the pixels
        int left = 0, top = 0, right = -1, bottom = -1;            // the same, inclusive
        // The pixels as four-pixel blocks of an image `blocksStride` pixels wide from row to row,
        // for the glyph drawn wholly inside: each block's first pixel as an offset from the pen at
        // the line's top, and which of its four pixels the glyph sets. A row's blocks start at
        // the glyph's left column and reach at most three pixels past its right one (`reach`);
        // a block is stored as one blend, whatever the glyph's strokes, with no branch a stroke.
        struct Block {
            qsizetype offset;
            Pixels4 mask;
        };
        int reach = -1;
        mutable std::vector<Block> blocks;
        mutable qsizetype blocksStride = 0;
    };

    // The characters of `text` when it can be drawn glyph by glyph exactly as Qt shapes it:
    // Latin-1 only (no marks, no other scripts), nothing a ligature could join, and no control
    // whose place Qt's layout does not match.
    bool simpleText(std::string_view text, std::u32string& chars) const;
    template <typename Joins>
    bool simpleLatin1(std::string_view text, std::u32string& chars, Joins joins) const;
    // The line's width, and each character's pen position handed to `at` (glyph, pen) in turn,
    // from `pen`.
    template <typename At>
    int lay(const std::u32string& chars, int pen, int charExtra, At at) const;
    // The place of control `c`, drawn alone as `glyph`: the one under which Qt's own drawing of
    // a few lines with it is the glyphs' drawing. Worked out once for each control and font.
    Place placeOf(char32_t c, const Glyph& glyph) const;
    // Under mutex_, as everything below.
    const Glyph& glyphOf(char32_t c) const
    {
        const Glyph* glyph = glyphs_[c].get();
        return glyph ? *glyph : makeGlyph(c);
    }
    const Glyph& makeGlyph(char32_t c) const;
    // The glyph's blocks for rows `stride` pixels apart.
    static const std::vector<Glyph::Block>& blocksOf(const Glyph& glyph, qsizetype stride)
    {
        return glyph.blocksStride == stride ? glyph.blocks : makeBlocks(glyph, stride);
    }
    static const std::vector<Glyph::Block>& makeBlocks(const Glyph& glyph, qsizetype stride);

    QFont font_;
    FontMetricsValues metrics_;
    DeviceContext::TextMetric textMetrics_;
    bool decorated_ = false; // underline or strike-out lines span the whole text
    mutable std::mutex mutex_;
    mutable std::array<std::unique_ptr<Glyph>, 256> glyphs_; // simple text is Latin-1
    mutable std::u32string chars_;                           // of the text at hand
};

// The shared font for a device context's LogFont, and for a picture surface's font.
std::shared_ptr<const CachedFont> FontFor(const DeviceContext::LogFont& lf);
std::shared_ptr<const CachedFont> FontFor(const std::string& family, int pixelSize, bool bold, bool italic);

} // namespace surface
