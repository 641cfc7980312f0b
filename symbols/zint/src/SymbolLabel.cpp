#include "symbols/SymbolLabel.h"

#include "symbols/Gs1_128.h"
#include "symbols/LabelOf.h"

#include "code128/Auto.h"
#include "code128/detail/AutoData.h"
#include "code128/detail/RequestCheck.h"
#include "code39/Encodable.h"
#include "gs1/Check.h"

namespace symbols {

namespace {

Look LibraryLookOf(const SymbolLook& look)
{
    Look library;
    library.moduleWidth = ModuleOf(look);
    library.caption = look.readable != Readable::None;
    library.errorCorrection = look.errorCorrection;
    library.qrVersion = look.qrVersion;
    library.gs1CheckDigits = look.gs1CheckDigits;
    return library;
}

} // namespace

std::size_t MaxTextCharacters(Symbology symbology, Kind kind)
{
    if (symbology != Symbology::Library)
        return kMaxTextCharacters;
    // Each standard's largest symbol filled with digits: QR Code version 40-L, Data Matrix
    // 144 x 144, PDF417 of 90 rows and 30 columns, Aztec of 32 layers.
    switch (kind) {
    case Kind::Qr: return 7089;
    case Kind::DataMatrix:
    case Kind::Gs1DataMatrix: return 3116;
    case Kind::Pdf417: return 2710;
    case Kind::Aztec: return 3832;
    default: return kMaxTextCharacters;
    }
}

Checked CheckSymbolText(const SymbologyName& symbology, const surface::Text& text, const SymbolLook& look)
{
    if (text.empty())
        return {{}, "the text is empty"};
    if (const std::size_t n = text.size(), most = MaxTextCharacters(symbology.symbology, symbology.kind); n > most)
        return {{}, "text too long: " + std::to_string(n) + " characters, at most " + std::to_string(most)};
    switch (symbology.symbology) {
    case Symbology::Library: return CheckLibraryText(symbology.kind, text.utf8(), look.gs1CheckDigits);
    case Symbology::Code128: {
        code128::detail::AutoData data = look.escape ? code128::detail::ParseEscapedText(text.utf8())
                                                     : code128::detail::ParsePlainText(text.utf8());
        if (!data.error.empty())
            return {{}, std::move(data.error)};
        return {text.utf8(), {}};
    }
    case Symbology::Gs1_128: {
        gs1::ElementString elements = gs1::Check(text.utf8(), gs1::Carrier::Gs1_128, {look.gs1CheckDigits});
        if (!elements.error.empty())
            return {{}, std::move(elements.error)};
        return {elements.bracketed(), {}};
    }
    case Symbology::Code128B:
        if (const std::int32_t error = code128::detail::CheckText128(text))
            return {{}, code128::BarcodeErrorText(error)};
        return {text.utf8(), {}};
    case Symbology::Code39:
        if (!code39::Encodable(text))
            return {{}, "Code 39 has no symbol for a character of this text (0-9, A-Z or a-z, space and - . $ / + % only)"};
        return {text.utf8(), {}};
    }
    return {text.utf8(), {}};
}

std::optional<std::string> CaptionProblem(const SymbologyName& symbology, const std::string& caption)
{
    if (symbology.symbology == Symbology::Code39)
        return "Code 39 prints its own text under its bars: a caption is for code128";
    // A matrix or stacked symbol has no human-readable line at all, so no digits of its own.
    if (symbology.symbology == Symbology::Library)
        return std::string(symbology.name) + (TwoDimensional(symbology) ? " is printed without a caption"
                                                                        : " prints its own digits") +
               ": a caption is for code128";
    const std::optional<surface::Text> checked = surface::Text::fromUtf8(caption);
    if (!checked)
        return "the caption is not valid UTF-8";
    if (checked->size() > kMaxTextCharacters)
        return "caption too long: " + std::to_string(checked->size()) + " characters, at most " +
               std::to_string(kMaxTextCharacters);
    return std::nullopt;
}

Made SymbolLabel(const SymbologyName& symbology, const surface::Text& text, const SymbolLook& look,
                 const std::string* caption)
{
    if (caption)
        if (std::optional<std::string> problem = CaptionProblem(symbology, *caption))
            return {std::nullopt, std::move(*problem)};
    if (symbology.symbology == Symbology::Library)
        return LibraryLabel(symbology.kind, text.utf8(), LibraryLookOf(look));
    // The label the window saves from the same picture.
    if (symbology.symbology == Symbology::Code39) {
        std::optional<label::Label> made = Code39Label(text, look.barSize);
        if (!made)
            return {std::nullopt, kCode39NoLabel};
        return {std::move(made), {}};
    }
    code128::BarcodeRequest request = WindowRequest(text.utf8(), look.barSize, look.readable, look.textStyle);
    if (caption && look.readable != Readable::None)
        request.Caption = *caption;
    if (symbology.symbology == Symbology::Code128 || symbology.symbology == Symbology::Gs1_128) {
        code128::AutoLayout automatic =
            symbology.symbology == Symbology::Gs1_128
                ? LayoutGs1_128(request, {look.gs1CheckDigits})
                : code128::LayoutAuto128(request, {look.escape ? code128::AutoInput::Escaped : code128::AutoInput::Text});
        if (!automatic.layout)
            return {std::nullopt, std::move(automatic.error)};
        label::Label made = LabelOf(*automatic.layout);
        // The engine captions its readable text; a caption asked for takes its place, and is
        // measured and placed again when the label is printed.
        if (caption && made.caption)
            made.caption->text = *caption;
        return {std::move(made), {}};
    }
    std::int32_t error = 0;
    std::optional<label::Label> made = WindowCode128Label(request, text, error);
    if (!made)
        return {std::nullopt, code128::BarcodeErrorText(error)};
    return {std::move(made), {}};
}

} // namespace symbols
