#include "Encoder.h"

#include "QrMask.h"

#include <zint.h>

#include <climits>
#include <cstring>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace symbols::detail {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

int ZintSymbology(Kind kind)
{
    switch (kind) {
    case Kind::Ean13:
    case Kind::Ean8:
    case Kind::Isbn: return BARCODE_EANX_CHK;
    case Kind::UpcA: return BARCODE_UPCA_CHK;
    case Kind::UpcE: return BARCODE_UPCE_CHK;
    case Kind::Itf14: // its bearers are ours to draw
    case Kind::Itf: return BARCODE_C25INTER;
    case Kind::Qr: return BARCODE_QRCODE;
    case Kind::DataMatrix:
    case Kind::Gs1DataMatrix: return BARCODE_DATAMATRIX;
    case Kind::Pdf417: return BARCODE_PDF417;
    case Kind::Aztec: return BARCODE_AZTEC;
    }
    return BARCODE_QRCODE;
}

bool IsAscii(const std::string& s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

const char* NameOf(Kind kind)
{
    switch (kind) {
    case Kind::Ean13: return "EAN-13";
    case Kind::Ean8: return "EAN-8";
    case Kind::UpcA: return "UPC-A";
    case Kind::UpcE: return "UPC-E";
    case Kind::Isbn: return "ISBN";
    case Kind::Itf14: return "ITF-14";
    case Kind::Itf: return "Interleaved 2 of 5";
    case Kind::Qr: return "QR Code";
    case Kind::DataMatrix: return "Data Matrix";
    case Kind::Gs1DataMatrix: return "GS1 Data Matrix";
    case Kind::Pdf417: return "PDF417";
    case Kind::Aztec: return "Aztec Code";
    }
    return "";
}

// libzint's message without its "Error 123: " number, after the symbology's name.
std::string MessageOf(Kind kind, const zint_symbol& symbol)
{
    std::string text(symbol.errtxt, strnlen(symbol.errtxt, sizeof symbol.errtxt));
    if (const std::size_t colon = text.find(": "); colon != std::string::npos && colon < 16)
        text.erase(0, colon + 2);
    if (text.empty())
        text = "the symbol cannot be made";
    if (text[0] >= 'A' && text[0] <= 'Z' && !(text.size() > 1 && text[1] >= 'A' && text[1] <= 'Z'))
        text[0] = char(text[0] - 'A' + 'a');
    return std::string(NameOf(kind)) + ": " + text;
}

// A module of an encoded symbol: row r's module c is bit c % 8 of its byte c / 8.
bool EncodedDark(const zint_symbol& s, int row, int column)
{
    return (s.encoded_data[row][column / 8] >> (column % 8)) & 1;
}

// libzint's QR Code at a given mask (its own option_1 and option_2 as given), or nothing when it
// refuses the text.
std::optional<QrBits> QrAtMask(zint_symbol& s, const std::string& input, int mask, int level, int version)
{
    ZBarcode_Clear(&s);
    s.option_1 = level;
    s.option_2 = version;
    s.option_3 = (mask + 1) << 8;
    const int status = ZBarcode_Encode(&s, reinterpret_cast<const unsigned char*>(input.data()), int(input.size()));
    const int n = s.width;
    if (status >= ZINT_ERROR || n < 21 || n > 177 || s.rows != n)
        return std::nullopt;
    // Eight modules a byte, as EncodedDark reads them.
    QrBits bits(n);
    for (int r = 0; r < n; ++r) {
        std::uint64_t* row = bits.rows.data() + std::size_t(r) * std::size_t(bits.words);
        for (int b = 0; b < (n + 7) / 8; ++b)
            row[b / 8] |= std::uint64_t(s.encoded_data[r][b]) << (8 * (b % 8));
        if (n % 64)
            row[bits.words - 1] &= (std::uint64_t(1) << (n % 64)) - 1;
    }
    return bits;
}

// The first of least penalty of the eight masks (the symbol at each made by `at`), or nothing
// when one cannot be made.
struct PickedMask {
    int mask = 0;
    QrBits bits;
};
template <typename At> std::optional<PickedMask> LeastPenalty(At at)
{
    std::optional<PickedMask> best;
    long least = LONG_MAX;
    for (int mask = 0; mask < 8; ++mask) {
        std::optional<QrBits> bits = at(mask);
        if (!bits)
            return std::nullopt;
        if (const long penalty = QrPenalty(*bits); penalty < least) {
            least = penalty;
            best = PickedMask{mask, std::move(*bits)};
        }
    }
    return best;
}

// libzint picks a QR Code's mask by scoring the symbol at each of the eight, which costs some
// 65 us for a symbol that takes 4 to make at a given mask. So the masks are scored here, by the
// same penalty, faster: the first of the least penalty is the mask libzint would have picked.
// libzint makes the symbol at mask 0, the other seven are that one remasked, and libzint makes
// the one picked, which is then the remasked one; were it ever not, libzint would make all
// eight. Nothing when libzint refuses the text (its own choice then tells why).
std::optional<Modules> QrAtLeastPenalty(zint_symbol& s, const std::string& input)
{
    const int level = s.option_1;
    const int version = s.option_2;
    const int mask3 = s.option_3;
    std::optional<QrBits> best;
    if (const std::optional<QrBits> zero = QrAtMask(s, input, 0, level, version)) {
        const std::optional<PickedMask> remasked =
            LeastPenalty([&](int mask) { return mask == 0 ? zero : QrRemasked(*zero, mask); });
        if (remasked && remasked->mask == 0) {
            best = remasked->bits;
        } else if (remasked) {
            std::optional<QrBits> made = QrAtMask(s, input, remasked->mask, level, version);
            if (made && made->rows == remasked->bits.rows)
                best = std::move(made);
        }
        if (!best)
            if (std::optional<PickedMask> all =
                    LeastPenalty([&](int mask) { return QrAtMask(s, input, mask, level, version); }))
                best = std::move(all->bits);
    }
    if (!best) {
        ZBarcode_Clear(&s);
        s.option_1 = level;
        s.option_2 = version;
        s.option_3 = mask3;
        return std::nullopt;
    }
    Modules out;
    out.width = out.rows = best->size;
    out.dark.resize(std::size_t(out.width) * std::size_t(out.rows));
    for (int r = 0; r < out.rows; ++r)
        for (int c = 0; c < out.width; ++c)
            out.dark[std::size_t(r) * std::size_t(out.width) + std::size_t(c)] = std::uint8_t(best->at(r, c));
    return out;
}

} // namespace

Modules Encode(Kind kind, const std::string& data, const Look& look)
{
    Modules out;
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        out.error = "out of memory";
        return out;
    }
    zint_symbol& s = *symbol;
    s.symbology = ZintSymbology(kind);
    s.show_hrt = 0;
    // A byte a pixel, '1' for ink and '0' for none, rather than three colour channels: only the
    // modules are wanted from it.
    s.output_options = BARCODE_NO_QUIET_ZONES | OUT_BUFFER_INTERMEDIATE;
    s.whitespace_width = 0;
    s.border_width = 0;
    s.scale = 0.5f; // the smallest raster, one pixel a module
    s.input_mode = DATA_MODE;
    std::string input = data;
    if (kind == Kind::Gs1DataMatrix) {
        // Our checker has placed every FNC1 (GS in `data`). libzint would place them again by its
        // own table of AIs, which is older than GS1's (it ends (235) without one), so each field
        // goes to it as data of an empty AI: with its checks off, it puts FNC1 first and between
        // the fields, and nowhere else.
        s.input_mode = GS1_MODE | GS1NOCHECK_MODE;
        input.clear();
        std::size_t at = 0;
        for (;;) {
            const std::size_t gs = data.find('\x1D', at);
            input += "[]";
            input += data.substr(at, gs - at);
            if (gs == std::string::npos)
                break;
            at = gs + 1;
        }
    } else if (kind == Kind::Qr || kind == Kind::DataMatrix || kind == Kind::Pdf417 || kind == Kind::Aztec) {
        // Text beyond ASCII goes as UTF-8 behind its ECI, so every reader gets the same characters
        // back whatever character set it would otherwise assume.
        s.input_mode = UNICODE_MODE;
        if (!IsAscii(data))
            s.eci = 26;
    }
    if (kind == Kind::Qr) {
        if (look.errorCorrection != ErrorCorrection::Default)
            s.option_1 = int(look.errorCorrection);
        s.option_2 = look.qrVersion;
        if (std::optional<Modules> made = QrAtLeastPenalty(s, input))
            return std::move(*made);
    } else if (kind == Kind::DataMatrix || kind == Kind::Gs1DataMatrix) {
        s.option_3 = DM_SQUARE; // the square sizes every reader knows, not the rectangles
    } else if (kind == Kind::Aztec && look.errorCorrection != ErrorCorrection::Default) {
        s.option_1 = int(look.errorCorrection);
    }

    // A two-dimensional symbol's modules are its encoded rows themselves, with no raster to make;
    // a linear symbol's bars, of rows of different heights, are read from its raster.
    const bool linear = IsLinear(kind);
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    const int status = linear ? ZBarcode_Encode_and_Buffer(&s, bytes, int(input.size()), 0)
                              : ZBarcode_Encode(&s, bytes, int(input.size()));
    if (status == ZINT_ERROR_TOO_LONG && kind == Kind::Qr && look.qrVersion > 0) {
        const int modules = 17 + 4 * look.qrVersion;
        out.error = "QR Code: the text does not fit in version " + std::to_string(look.qrVersion) + " (" +
                    std::to_string(modules) + " x " + std::to_string(modules) +
                    " modules); a larger --qr-version holds more, and without one the smallest that holds it is chosen";
        return out;
    }
    // With no level chosen, there is no "selected error correction level" to blame: the text is
    // more than the largest symbol holds.
    if (status == ZINT_ERROR_TOO_LONG && kind == Kind::Qr && look.errorCorrection == ErrorCorrection::Default) {
        out.error = "QR Code: the text is more than the largest QR Code (version 40) holds; at most 7089 digits, 4296 "
                    "capital letters and digits, or 2953 bytes of other text";
        return out;
    }
    if (status >= ZINT_ERROR || s.width <= 0 || s.rows <= 0 || (linear && !s.bitmap)) {
        out.error = MessageOf(kind, s);
        return out;
    }
    out.width = s.width;
    out.rows = linear ? 1 : s.rows;
    out.dark.assign(std::size_t(out.width) * std::size_t(out.rows), 0);
    if (!linear) {
        for (int row = 0; row < out.rows; ++row)
            for (int column = 0; column < out.width; ++column)
                out.dark[std::size_t(row) * std::size_t(out.width) + std::size_t(column)] =
                    std::uint8_t(EncodedDark(s, row, column));
        return out;
    }
    // The raster's pixels at every module's centre: a linear symbol's bar is dark wherever any
    // row crosses it.
    std::vector<std::size_t> xs(std::size_t(out.width));
    for (int column = 0; column < out.width; ++column)
        xs[std::size_t(column)] = std::size_t((2 * column + 1) * s.bitmap_width / (2 * out.width));
    const std::size_t stride = std::size_t(s.bitmap_width);
    const auto Sample = [&](const unsigned char* row, std::uint8_t* into) {
        for (std::size_t c = 0; c < xs.size(); ++c)
            into[c] |= std::uint8_t(row[xs[c]] != '0');
    };
    for (int y = 0; y < s.bitmap_height; ++y)
        Sample(s.bitmap + std::size_t(y) * stride, out.dark.data());
    return out;
}

} // namespace symbols::detail
