#include "Renderer.h"

#include "SymbologyOptions.h"

#include "code128/Auto.h"
#include "code128/Special128.h"
#include "code128/detail/AutoData.h"
#include "code128/detail/RequestCheck.h"
#include "code39/Encodable.h"
#include "files/ReplacementFile.h"
#include "preview/SavePicture.h"
#include "gs1/Check.h"
#include "symbols/Gs1_128.h"
#include "symbols/SymbolSpec.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace cli {

namespace {

label::Format LabelFormatOf(Format format)
{
    switch (format) {
    case Format::Svg: return label::Format::Svg;
    case Format::Pdf: return label::Format::Pdf;
    default: return label::Format::Png;
    }
}

preview::PictureType PictureTypeOf(Format format)
{
    switch (format) {
    case Format::Gif: return preview::PictureType::Gif;
    case Format::GifTransparent: return preview::PictureType::TransparentGif;
    default: return preview::PictureType::Bitmap;
    }
}

} // namespace

std::string FailureText(const std::string& target, const files::FileError& failure)
{
    if (failure.number == EEXIST) {
        // A folder, device or pipe of that name is no file --force could replace.
        std::error_code ignored;
        const std::filesystem::file_status there = std::filesystem::status(target, ignored);
        if (std::filesystem::is_directory(there))
            return "cannot write " + target + ": " + std::strerror(EISDIR);
        if (std::filesystem::exists(there) && !std::filesystem::is_regular_file(there))
            return "cannot write " + target + ": " + files::kNotARegularFile;
        return target + " exists (--force replaces it)";
    }
    return "cannot write " + target + ": " + failure.description;
}

Renderer::Renderer(const Settings& settings)
    : settings_(settings), symbology_(symbols::SymbologyNamed(NameOf(settings))),
      optionsProblem_(SymbologyOptionsProblem(settings)), print_(settings.print)
{
    // A symbology whose standard or application aims at an X-dimension is printed at it unless
    // another is asked; the others keep the bar size's module.
    if (!print_.xdimMm)
        if (const std::optional<symbols::SymbolSpec> spec = symbols::SpecOf(settings.symbology, settings.kind))
            print_.xdimMm = symbols::DefaultXDimensionMm(*spec, print_.dpi);
    previews_.setBarSize(static_cast<int>(settings.look.size));
}

std::optional<std::string> Renderer::checkText(std::string_view utf8, surface::Text& checked) const
{
    if (optionsProblem_)
        return optionsProblem_;
    std::optional<surface::Text> text = surface::Text::fromUtf8(utf8);
    if (!text)
        return "the text is not valid UTF-8";
    if (text->empty())
        return "the text is empty";
    if (const std::size_t n = text->size(); n > kMaxTextCharacters)
        return "text too long: " + std::to_string(n) + " characters, at most " + std::to_string(kMaxTextCharacters);
    if (settings_.symbology == Symbology::Library) {
        if (symbols::Checked library = symbols::CheckLibraryText(settings_.kind, text->utf8(), settings_.gs1CheckDigits);
            !library.error.empty())
            return library.error;
    } else if (settings_.symbology == Symbology::Code128 && settings_.layout == Layout::Label) {
        if (code128::detail::AutoData data = settings_.escape ? code128::detail::ParseEscapedText(text->utf8())
                                                              : code128::detail::ParsePlainText(text->utf8());
            !data.error.empty())
            return data.error;
    } else if (settings_.symbology == Symbology::Gs1_128) {
        if (gs1::ElementString gs1 = gs1::Check(text->utf8(), gs1::Carrier::Gs1_128, {settings_.gs1CheckDigits});
            !gs1.error.empty())
            return gs1.error;
    } else if (settings_.symbology != Symbology::Code39) {
        if (const std::int32_t error = code128::detail::CheckText128(*text))
            return code128::BarcodeErrorText(error);
    } else if (!code39::Encodable(*text)) {
        return "Code 39 has no symbol for a character of this text (0-9, A-Z or a-z, space and - . $ / + % only)";
    }
    checked = std::move(*text);
    return std::nullopt;
}

std::optional<std::string> Renderer::make(std::string_view utf8, const std::string& target)
{
    surface::Text text;
    if (std::optional<std::string> problem = checkText(utf8, text))
        return problem;
    return make(text, target);
}

std::optional<std::string> Renderer::make(const surface::Text& checked, const std::string& target,
                                          files::DeferredSync* batch, const std::string* caption)
{
    folderRefusal_.reset();

    const files::Existing existing = settings_.force ? files::Existing::Replace : files::Existing::Keep;
    std::optional<preview::SaveFailure> failure;
    if (settings_.layout == Layout::Window) {
        if (caption)
            return "the window's pictures print their own text: a caption is for labels";
        // Drawn before any file is made, so a text the engine rejects leaves nothing behind.
        surface::PictureSurface* pic = &previews_.Picture2();
        if (settings_.symbology != Symbology::Code39) { // code128 and code128b: the window's set B
            code128::BarcodeRequest request = preview::Code128Request(checked.utf8(), settings_.look);
            if (const std::int32_t error = previews_.drawCode128(request, checked))
                return code128::BarcodeErrorText(error);
            pic = &previews_.Picture1();
        } else {
            previews_.drawCode39(checked);
        }
        failure = preview::SavePicture(*pic, target, PictureTypeOf(settings_.format), {}, batch, existing);
    } else {
        std::variant<document::SymbolLabel, std::string> made = symbolDocument(checked, caption);
        if (const auto* message = std::get_if<std::string>(&made))
            return *message;
        failure = WriteSceneFile(std::get<document::SymbolLabel>(made).built.scene, LabelFormatOf(settings_.format),
                                 target, batch, existing);
    }
    if (failure && failure->folderRefused)
        folderRefusal_ = *failure;
    if (failure)
        return FailureText(target, *failure);
    return std::nullopt;
}

std::variant<label::Label, std::string> Renderer::symbolLabel(const surface::Text& text, const std::string* caption)
{
    symbols::Made made = symbols::SymbolLabel(*symbology_, text, symbolLook(), caption);
    if (!made.label)
        return std::move(made.error);
    return std::move(*made.label);
}

std::variant<document::SymbolLabel, std::string> Renderer::symbolDocument(const surface::Text& text,
                                                                          const std::string* caption,
                                                                          std::optional<int> dots)
{
    if (caption)
        if (std::optional<std::string> problem = symbols::CaptionProblem(*symbology_, *caption))
            return std::move(*problem);
    document::Barcode barcode = BarcodeOf(settings_, text.utf8(), caption);
    if (dots)
        barcode.xdim = document::Mm(*dots * 25.4 / print_.dpi);
    document::Problem problem;
    std::optional<document::SymbolLabel> made =
        document::SymbolDocument(barcode, settings_.print.rotation, RenderOptionsOf(settings_), problem);
    if (!made)
        return std::move(problem.message);
    return std::move(*made);
}

std::optional<label::Label> Renderer::makeLabel(const surface::Text& checked, std::string& error,
                                                const std::string* caption,
                                                const std::function<bool(const label::Label&)>& fitting,
                                                label::XDimension* used, bool* narrowed)
{
    if (narrowed)
        *narrowed = false;
    // The label of the document of one barcode object, at the module asked or at `dots`.
    const auto labelAt = [&](std::optional<int> dots, label::XDimension* x) -> std::optional<label::Label> {
        std::variant<document::SymbolLabel, std::string> made = symbolDocument(checked, caption, dots);
        if (const auto* message = std::get_if<std::string>(&made)) {
            error = *message;
            return std::nullopt;
        }
        document::Built& built = std::get<document::SymbolLabel>(made).built;
        if (x && built.objects.front().xdim)
            *x = *built.objects.front().xdim;
        return std::get<label::SymbolItem>(std::move(built.scene.items.front().content)).label;
    };
    label::XDimension asked;
    std::optional<label::Label> printed = labelAt(std::nullopt, &asked);
    if (used)
        *used = asked;
    if (!printed || !fitting || fitting(*printed))
        return printed;
    // Whole dots only: a module of a fraction of a dot prints as uneven bars. Never below what
    // the symbology's readers are specified for, nor so narrow that --bwr leaves no bar.
    const int least = std::max(leastDots(print_.dpi), int(std::floor(print_.barReductionDots)) + 1);
    for (int dots = asked.dots - 1; dots >= least; --dots) {
        label::XDimension x;
        std::optional<label::Label> narrower = labelAt(dots, &x);
        if (narrower && fitting(*narrower)) {
            if (used)
                *used = x;
            if (narrowed)
                *narrowed = true;
            return narrower;
        }
    }
    return printed;
}

double Renderer::leastXDimensionMm() const
{
    const double least = symbols::XRangeOf(settings_.symbology, settings_.kind).minimumMm;
    // The narrowest module a general-purpose reader is specified to resolve, 7.5 mils, where the
    // symbology sets none.
    return least > 0 ? least : 0.0075 * 25.4;
}

int Renderer::leastDots(int dpi) const
{
    constexpr double kEpsilon = 1e-9; // a minimum given to three places is met by the dots that print it
    return std::max(1, int(std::ceil(leastXDimensionMm() * dpi / 25.4 - kEpsilon)));
}

symbols::SymbolLook Renderer::symbolLook() const
{
    symbols::SymbolLook look;
    look.barSize = static_cast<int>(settings_.look.size);
    look.readable = settings_.look.caption == preview::CaptionPlace::None    ? symbols::Readable::None
                    : settings_.look.caption == preview::CaptionPlace::Above ? symbols::Readable::Above
                                                                             : symbols::Readable::Below;
    look.textStyle = static_cast<int>(settings_.look.style);
    look.errorCorrection = settings_.errorCorrection;
    look.qrVersion = settings_.qrVersion;
    look.gs1CheckDigits = settings_.gs1CheckDigits;
    look.escape = settings_.escape;
    return look;
}

label::XDimension Renderer::printedXDimension()
{
    if (settings_.symbology == Symbology::Library)
        return label::XDimensionOf(symbols::ModuleOf(symbolLook()), surface::kPixelsPerInch, print_);
    // Every text of a bar size has the same module, in every code set.
    Settings setB = settings_;
    if (setB.symbology != Symbology::Code39)
        setB.symbology = Symbology::Code128B;
    const std::variant<label::Label, std::string> made = Renderer(setB).symbolLabel(surface::Text::decoded("0"));
    const label::Label* symbol = std::get_if<label::Label>(&made);
    return label::XDimensionOf(symbol ? symbol->moduleWidth : 1, symbol ? symbol->unitsPerInch : surface::kPixelsPerInch, print_);
}

Renderer& Renderers::forSymbology(const SymbologyName* symbology)
{
    std::unique_ptr<Own>& own = made_[symbology];
    if (!own) {
        Settings settings = settings_;
        if (symbology) {
            settings.symbology = symbology->symbology;
            settings.kind = symbology->kind;
        }
        own = std::make_unique<Own>(settings);
    }
    return own->renderer;
}

} // namespace cli

namespace cli {

std::optional<label::NativeSymbol> Renderer::nativeSymbol(const surface::Text& checked) const
{
    using Native = label::NativeSymbol::Kind;
    std::string data = checked.utf8();
    label::NativeSymbol native;
    native.humanReadable = settings_.look.caption != preview::CaptionPlace::None;
    const auto digits = [&](std::size_t withoutCheck) {
        if (data.size() == withoutCheck + 1)
            data.pop_back(); // the printer adds the check digit, so it is left to it
        return data.size() == withoutCheck &&
               data.find_first_not_of("0123456789") == std::string::npos;
    };
    switch (settings_.symbology) {
    case Symbology::Code128:
        if (settings_.escape)
            return std::nullopt;
        native.kind = Native::Code128;
        break;
    case Symbology::Code128B: native.kind = Native::Code128; break;
    case Symbology::Gs1_128:
        if (settings_.gs1CheckDigits)
            return std::nullopt;
        native.kind = Native::Gs1_128;
        break;
    case Symbology::Code39:
        // Code 39 prints small letters as capitals; the printer's command takes capitals only.
        for (char& c : data)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        native.kind = Native::Code39;
        break;
    case Symbology::Library:
        switch (settings_.kind) {
        case symbols::Kind::Ean13:
            if (!digits(12))
                return std::nullopt;
            native.kind = Native::Ean13;
            break;
        case symbols::Kind::Ean8:
            if (!digits(7))
                return std::nullopt;
            native.kind = Native::Ean8;
            break;
        case symbols::Kind::UpcA:
            if (!digits(11))
                return std::nullopt;
            native.kind = Native::UpcA;
            break;
        case symbols::Kind::Itf: native.kind = Native::Itf; break;
        case symbols::Kind::Qr: {
            native.kind = Native::Qr;
            static constexpr char kLevels[] = {0, 'L', 'M', 'Q', 'H'};
            native.errorCorrection = kLevels[static_cast<int>(settings_.errorCorrection)];
            break;
        }
        case symbols::Kind::DataMatrix: native.kind = Native::DataMatrix; break;
        case symbols::Kind::Pdf417: native.kind = Native::Pdf417; break;
        case symbols::Kind::Aztec: native.kind = Native::Aztec; break;
        default: return std::nullopt;
        }
        break;
    }
    native.data = std::move(data);
    return native;
}

} // namespace cli
