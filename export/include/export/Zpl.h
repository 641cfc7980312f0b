#pragma once

#include "export/Label.h"
#include "export/Scene.h"
#include "export/Sheet.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ZPL II for thermal label printers: each label (or each page of a sheet of them) one
// ^XA ... ^XZ format in one stream, its width (^PW) and length (^LL) in the printer's dots, its
// copies as ^PQ. Every label is sent as graphic fields (^GF) of exactly the dots the PNG painter
// draws at the printer's resolution, a dot printed where the PNG's pixel is darker than mid grey;
// or, where the label carries a NativeSymbol, as the printer's own barcode command.
namespace label {

// The resolutions ZPL printers print at, in dots an inch (8, 12 and 24 dots a millimetre).
inline constexpr int kZplResolutions[] = {203, 300, 600};
bool IsZplResolution(int dpi);

// A symbol for the printer to draw itself: what its barcode command needs. The printer's
// barcode has the module width and bar height of the label it stands for, at the label's place.
struct NativeSymbol {
    enum class Kind { Code128, Gs1_128, Code39, Ean13, Ean8, UpcA, UpcE, Itf, Itf14, Qr, DataMatrix, Pdf417, Aztec };
    Kind kind = Kind::Code128;
    // The data as the printer's command takes it: Code 128 and Code 39 their characters, EAN and
    // UPC their digits without the check digit, GS1-128 the element strings in brackets, 2D
    // symbols their UTF-8 text.
    std::string data;
    bool humanReadable = true;   // the printer's own digits or text under the bars
    char errorCorrection = 0;    // QR: L, M, Q, H; 0 the printer's default
};

// The printer's command for a symbology by its -s name and the data as encoded (an EAN's or
// UPC's check digit, which the printer adds, is left to it); nothing where the printer has no
// command for it (UPC-E, ISBN, ITF-14, GS1 Data Matrix, an add-on).
std::optional<NativeSymbol> NativeSymbolOf(std::string_view symbology, std::string data, bool humanReadable,
                                           char errorCorrection = 0);

// One label's ZPL graphic field or fields at (x, y) dots: ^FO x,y ^GFA, hex dots with ZPL's
// compression (runs, a row's blank or full end, a row repeated), in bands of at most 99 999
// bytes each as the command takes them. Empty for a label with no dots.
std::string ZplGraphic(const Label& label, int x, int y);

// A label's objects as the printer's own commands where `native` says the symbol, at (x, y):
// the barcode command with ^FH so that no character of the data is read as a command; its
// caption, when the symbology has none of its own, as text in the printer's font. Empty when
// the symbology has no command the printer takes for this label (then the graphic serves).
std::string ZplNative(const Label& label, const NativeSymbol& native, int x, int y);

// A scene (a label document filled for a row) at (x, y) dots: its dots as the PNG painter
// makes them, as graphic fields; with `native`, each of its symbols that the printer has a
// command for as that command, and the rest as graphic fields. Nothing when its dots are more
// than a picture may have (kMaxPngPixels), which no graphic field then shows.
std::optional<std::string> ZplScene(const Scene& scene, bool native, int x, int y);

// Writes labels as one ZPL stream in the order they are added: on a roll (a label a format,
// its size the label's) or on the pages of a sheet (a page a format, its labels in their cells).
class ZplStream {
public:
    using Write = std::function<bool(const char* data, std::size_t size)>;

    // `dpi` must be the labels' own resolution (they are printed in its dots); `copies` is how
    // many of each format the printer prints (^PQ).
    ZplStream(Sheet sheet, int dpi, int copies, Write write);
    ~ZplStream();
    ZplStream(const ZplStream&) = delete;
    ZplStream& operator=(const ZplStream&) = delete;

    // Leaves the next `positions` cells empty.
    void skip(long positions);
    // Adds the label `copies` times: on a roll one format printed that many times more, on a
    // sheet that many cells. With `native`, its symbol as the printer's own command where it has
    // one. False, and nothing added, when it does not fit or is not in the stream's dots.
    bool add(const Label& label, int copies = 1, const NativeSymbol* native = nullptr);
    // The same for a scene in the stream's dots; with `native`, its symbols as the printer's own
    // commands where it has them.
    bool add(const Scene& scene, int copies = 1, bool native = false);
    long placed() const { return placed_; }
    // Ends the stream. False when a write failed or no label was added.
    bool finish();

private:
    bool put(const std::string& text);
    // A label of `width` x `height` dots, its objects at a corner from `body`.
    bool place(int width, int height, int copies, const std::function<std::optional<std::string>(int, int)>& body);
    void endPage();

    Sheet sheet_;
    int dpi_;
    int copies_;
    Write write_;
    long next_ = 0;
    long placed_ = 0;
    long page_ = -1;
    std::string pageText_; // the sheet page being made
    bool failed_ = false;
};

} // namespace label
