#include "Renderer.h"

#include "Symbologies.h"
#include "SymbologyOptions.h"

#include "code128/Auto.h"
#include "code128/Special128.h"
#include "code128/detail/AutoData.h"
#include "code128/detail/RequestCheck.h"
#include "code39/Encodable.h"
#include "files/ReplacementFile.h"
#include "gs1/Check.h"
#include "preview/LabelFile.h"
#include "preview/SavePicture.h"
#include "symbols/Gs1_128.h"
#include "symbols/LabelOf.h"
#include "symbols/SymbolSpec.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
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

std::size_t MaxTextCharacters(Symbology symbology, symbols::Kind kind)
{
    if (symbology != Symbology::Library)
        return kMaxTextCharacters;
    // Each standard's largest symbol filled with digits: QR Code version 40-L, Data Matrix
    // 144 x 144, PDF417 of 90 rows and 30 columns, Aztec of 32 layers.
    switch (kind) {
    case symbols::Kind::Qr: return 7089;
    case symbols::Kind::DataMatrix:
    case symbols::Kind::Gs1DataMatrix: return 3116;
    case symbols::Kind::Pdf417: return 2710;
    case symbols::Kind::Aztec: return 3832;
    default: return kMaxTextCharacters;
    }
}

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
    : settings_(settings), optionsProblem_(SymbologyOptionsProblem(settings)), print_(settings.print),
      spec_(symbols::SpecOf(settings.symbology, settings.kind, ApplicationOf(settings)))
{
    previews_.setBarSize(static_cast<int>(settings.look.size));
    measureModule();
    if (!spec_)
        return;
    // A symbology whose standard or application aims at an X-dimension is printed at it unless
    // another is asked; the others keep the bar size's module.
    if (!print_.xdimMm)
        print_.xdimMm = symbols::DefaultXDimensionMm(*spec_, print_.dpi);
    // Wide and narrow elements in whole dots at the ratio asked, or the one labels aim at; the
    // window's own pictures keep theirs.
    if (spec_->ratioTarget > 0 && settings.layout == Layout::Label)
        print_.wideRatio = label::PrintOptions::WideRatio{settings.ratio.value_or(spec_->ratioTarget),
                                                          spec_->ratioMinimumAt(printedXDimension().usedMm),
                                                          spec_->ratioMaximum};
    // Bars as high as the table asks (GS1-128's, ITF-14's), in whole dots, unless a height is asked.
    if (!print_.heightMm && spec_->minimumHeightMm > 0) {
        const double dot = 25.4 / print_.dpi;
        print_.heightMm = std::ceil(spec_->minimumHeightAt(printedXDimension().usedMm) / dot - 1e-9) * dot;
    }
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
    if (const std::size_t n = text->size(), most = MaxTextCharacters(settings_.symbology, settings_.kind); n > most)
        return "text too long: " + std::to_string(n) + " characters, at most " + std::to_string(most);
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
    warning_.reset();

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
        std::variant<label::Label, std::string> made = symbolLabel(checked, caption);
        if (const auto* message = std::get_if<std::string>(&made))
            return *message;
        const label::Label& symbol = std::get<label::Label>(made);
        if (std::optional<std::string> refused =
                sizeProblem(symbol, label::XDimensionOf(symbol.moduleWidth, symbol.unitsPerInch, print_).usedMm))
            return refused;
        failure = preview::WriteLabelFile(symbol, LabelFormatOf(settings_.format), target, batch, existing, print_);
    }
    if (failure && failure->folderRefused)
        folderRefusal_ = *failure;
    if (failure)
        return FailureText(target, *failure);
    return std::nullopt;
}

std::variant<label::Label, std::string> Renderer::symbolLabel(const surface::Text& text, const std::string* caption)
{
    if (caption) {
        const std::optional<surface::Text> checked = surface::Text::fromUtf8(*caption);
        if (settings_.symbology == Symbology::Code39)
            return "Code 39 prints its own text under its bars: a caption is for code128";
        if (settings_.symbology == Symbology::Library) {
            const symbols::Kind k = settings_.kind;
            // A matrix or stacked symbol has no human-readable line at all, so no digits of its own.
            if (k == symbols::Kind::Qr || k == symbols::Kind::DataMatrix || k == symbols::Kind::Gs1DataMatrix ||
                k == symbols::Kind::Pdf417 || k == symbols::Kind::Aztec)
                return NameOf(settings_) + " is printed without a caption: a caption is for code128";
            return NameOf(settings_) + " prints its own digits: a caption is for code128";
        }
        if (!checked)
            return "the caption is not valid UTF-8";
        if (checked->size() > kMaxTextCharacters)
            return "caption too long: " + std::to_string(checked->size()) + " characters, at most " +
                   std::to_string(kMaxTextCharacters);
    }
    if (settings_.symbology == Symbology::Library) {
        symbols::Made library = symbols::LibraryLabel(settings_.kind, text.utf8(), libraryLook());
        if (!library.label)
            return std::move(library.error);
        return std::move(*library.label);
    }
    // The label the window saves from the same preview.
    if (settings_.symbology == Symbology::Code39) {
        std::optional<label::Label> made = preview::Code39PreviewLabel(text, previews_.Picture2());
        if (!made)
            return std::string(preview::kCode39NoLabel);
        return std::move(*made);
    }
    code128::BarcodeRequest request = preview::Code128Request(text.utf8(), settings_.look);
    if (caption && settings_.look.caption != preview::CaptionPlace::None)
        request.Caption = *caption;
    if (settings_.symbology == Symbology::Code128 || settings_.symbology == Symbology::Gs1_128) {
        code128::AutoLayout automatic =
            settings_.symbology == Symbology::Gs1_128
                ? symbols::LayoutGs1_128(request, {settings_.gs1CheckDigits})
                : code128::LayoutAuto128(request, {settings_.escape ? code128::AutoInput::Escaped : code128::AutoInput::Text});
        if (!automatic.layout)
            return std::move(automatic.error);
        label::Label made = symbols::LabelOf(*automatic.layout);
        // The engine captions its readable text; a caption asked for takes its place, and is
        // measured and placed again when the label is printed.
        if (caption && made.caption)
            made.caption->text = *caption;
        return made;
    }
    std::int32_t error = 0;
    std::optional<label::Label> made = preview::Code128PreviewLabel(request, text, error);
    if (!made)
        return code128::BarcodeErrorText(error);
    return std::move(*made);
}

std::optional<label::Label> Renderer::makeLabel(const surface::Text& checked, std::string& error,
                                                const std::string* caption,
                                                const std::function<bool(const label::Label&)>& fitting,
                                                label::XDimension* used, bool* narrowed)
{
    if (narrowed)
        *narrowed = false;
    warning_.reset();
    std::variant<label::Label, std::string> made = symbolLabel(checked, caption);
    if (const auto* message = std::get_if<std::string>(&made)) {
        error = *message;
        return std::nullopt;
    }
    if (std::optional<std::string> refused = sizeProblem(std::get<label::Label>(made), printedXDimension().usedMm)) {
        error = *refused;
        return std::nullopt;
    }
    const label::Label& symbol = std::get<label::Label>(made);
    label::Label printed = label::Printed(symbol, print_);
    const label::XDimension asked = label::XDimensionOf(symbol.moduleWidth, symbol.unitsPerInch, print_);
    if (used)
        *used = asked;
    if (!fitting || fitting(printed))
        return printed;
    // Whole dots only: a module of a fraction of a dot prints as uneven bars. Never below what
    // the symbology's readers are specified for, nor so narrow that --bwr leaves no bar.
    label::PrintOptions options = print_;
    const int least = std::max(leastDots(print_.dpi), int(std::floor(print_.barReductionDots)) + 1);
    for (int dots = asked.dots - 1; dots >= least; --dots) {
        options.xdimMm = dots * 25.4 / options.dpi;
        printed = label::Printed(symbol, options);
        if (fitting(printed)) {
            if (used)
                *used = label::XDimensionOf(symbol.moduleWidth, symbol.unitsPerInch, options);
            if (narrowed)
                *narrowed = true;
            return printed;
        }
    }
    return label::Printed(symbol, print_);
}

std::optional<std::string> Renderer::sizeProblem(const label::Label& symbol, double xMm)
{
    if (!spec_ || spec_->maximumLengthMm <= 0 || symbol.bars.empty())
        return std::nullopt;
    const int quiet = std::max(spec_->quietLeftModules, print_.quietModules.value_or(0)) +
                      std::max(spec_->quietRightModules, print_.quietModules.value_or(0));
    const int modules = (symbol.bars.back().x + symbol.bars.back().width - symbol.bars.front().x) /
                            std::max(1, symbol.moduleWidth) + quiet;
    const double length = modules * xMm;
    if (length <= spec_->maximumLengthMm + 1e-9)
        return std::nullopt;
    char text[200];
    std::snprintf(text, sizeof text,
                  "the symbol is %.2f mm long with its quiet zones, over the %.2f mm %s may be (a narrower --xdim, "
                  "or less data)",
                  length, spec_->maximumLengthMm, NameOf(settings_).c_str());
    if (settings_.strict)
        return std::string(text);
    warning_ = text;
    return std::nullopt;
}

std::optional<double> Renderer::targetXDimensionMm() const
{
    if (settings_.print.xdimMm || !spec_ || spec_->x.targetMm <= 0)
        return std::nullopt;
    return spec_->x.targetMm;
}

std::string Renderer::tableName() const
{
    if (!symbols::IsGs1Symbology(settings_.symbology, settings_.kind))
        return "this symbology's";
    return "GS1's " + std::string(symbols::NameOf(ApplicationOf(settings_))) + " table's";
}

std::vector<std::string> Renderer::printWarnings()
{
    const label::XDimension x = printedXDimension();
    std::vector<std::string> warnings =
        label::PrintWarnings(x, spec_ ? spec_->x : label::XRange{}, print_, tableName());
    if (const std::optional<double> height = barHeightMm(); height && spec_) {
        const double least = spec_->minimumHeightAt(x.usedMm);
        if (*height < least - 1e-9) {
            char text[160];
            std::snprintf(text, sizeof text, "the bars are %.2f mm high, under %s least, %.2f mm", *height,
                          tableName().c_str(), least);
            warnings.push_back(text);
        }
    }
    return warnings;
}

std::optional<double> Renderer::barHeightMm() const
{
    // In the dots the label is printed with.
    if (print_.heightMm)
        return double(std::lround(*print_.heightMm / 25.4 * print_.dpi)) * 25.4 / print_.dpi;
    return std::nullopt;
}

double Renderer::leastXDimensionMm() const
{
    const double least = spec_ ? spec_->x.minimumMm : 0;
    // The narrowest module a general-purpose reader is specified to resolve, 7.5 mils, where the
    // symbology sets none.
    return least > 0 ? least : 0.0075 * 25.4;
}

int Renderer::leastDots(int dpi) const
{
    constexpr double kEpsilon = 1e-9; // a minimum given to three places is met by the dots that print it
    return std::max(1, int(std::ceil(leastXDimensionMm() * dpi / 25.4 - kEpsilon)));
}

symbols::Look Renderer::libraryLook() const
{
    symbols::Look look;
    look.moduleWidth = static_cast<int>(settings_.look.size) + 1; // the window's bar sizes
    look.caption = settings_.look.caption != preview::CaptionPlace::None;
    look.errorCorrection = settings_.errorCorrection;
    look.qrVersion = settings_.qrVersion;
    look.gs1CheckDigits = settings_.gs1CheckDigits;
    return look;
}

label::XDimension Renderer::printedXDimension() const
{
    return label::XDimensionOf(sourceModule_, sourceUnitsPerInch_, print_);
}

void Renderer::measureModule()
{
    if (settings_.symbology == Symbology::Library) {
        sourceModule_ = libraryLook().moduleWidth;
        return;
    }
    // Every text of a bar size has the same module, in every code set: the window's set-B label
    // of a digit shows it (Code 39's own label its narrow width).
    const surface::Text digit = surface::Text::decoded("0");
    std::optional<label::Label> made;
    if (settings_.symbology == Symbology::Code39) {
        made = preview::Code39PreviewLabel(digit, previews_.Picture2());
    } else {
        std::int32_t error = 0;
        made = preview::Code128PreviewLabel(preview::Code128Request("0", settings_.look), digit, error);
    }
    if (made) {
        sourceModule_ = made->moduleWidth;
        sourceUnitsPerInch_ = made->unitsPerInch;
    }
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
    // Escapes and check digits still to be computed are this program's reading of the text;
    // the printer would encode the characters as they stand.
    if ((settings_.symbology == Symbology::Code128 && settings_.escape) || settings_.gs1CheckDigits)
        return std::nullopt;
    static constexpr char kLevels[] = {0, 'L', 'M', 'Q', 'H'};
    return label::NativeSymbolOf(NameOf(settings_), checked.utf8(), settings_.look.caption != preview::CaptionPlace::None,
                                 kLevels[static_cast<int>(settings_.errorCorrection)]);
}

} // namespace cli
