#include "Renderer.h"

#include "Symbologies.h"
#include "SymbologyOptions.h"

#include "code128/Special128.h"
#include "export/Sheet.h"
#include "files/ReplacementFile.h"
#include "preview/SavePicture.h"
#include "symbols/SymbolSizes.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace cli {

namespace {

preview::PictureType PictureTypeOf(Format format)
{
    switch (format) {
    case Format::Gif: return preview::PictureType::Gif;
    case Format::GifTransparent: return preview::PictureType::TransparentGif;
    default: return preview::PictureType::Bitmap;
    }
}

} // namespace

label::Format LabelFormatOf(Format format)
{
    switch (format) {
    case Format::Svg: return label::Format::Svg;
    case Format::Pdf: return label::Format::Pdf;
    default: return label::Format::Png;
    }
}

std::string XDimensionText(const label::XDimension& x, int dpi)
{
    char text[96];
    std::snprintf(text, sizeof text, "X-dimension %.3f mm (%.1f mils): %d %s at %d dpi", x.usedMm, x.usedMm / 0.0254,
                  x.dots, x.dots == 1 ? "dot" : "dots", dpi);
    return text;
}

std::optional<std::string> PdfPageProblem(double widthMm, double heightMm)
{
    if (std::max(widthMm, heightMm) <= label::kMaxPdfPageMm)
        return std::nullopt;
    char text[160];
    std::snprintf(text, sizeof text, "the label is %.1f x %.1f mm, larger than a PDF page holds (%.1f mm, 200 inches, a side)",
                  widthMm, heightMm, label::kMaxPdfPageMm);
    return std::string(text);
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
    : settings_(settings), symbology_(symbols::SymbologyNamed(NameOf(settings))),
      optionsProblem_(SymbologyOptionsProblem(settings)), print_(settings.print),
      sizes_(symbols::SizesOf(settings.symbology, settings.kind, ApplicationOf(settings)))
{
    measureModule();
    if (!sizes_)
        return;
    // A symbology whose standard or application aims at an X-dimension is printed at it unless
    // another is asked; the others keep the bar size's module.
    if (!print_.xdimMm)
        print_.xdimMm = symbols::DefaultXDimensionMm(*sizes_, print_.dpi);
    // Wide and narrow elements in whole dots at the ratio asked, or the one labels aim at; the
    // window's own pictures keep theirs.
    if (sizes_->ratioTarget > 0 && settings.layout == Layout::Label)
        print_.wideRatio = label::PrintOptions::WideRatio{settings.ratio.value_or(sizes_->ratioTarget),
                                                          sizes_->ratioMinimumAt(printedXDimension().usedMm),
                                                          sizes_->ratioMaximum};
    // Bars as high as the table asks (GS1-128's, ITF-14's), in whole dots, unless a height is asked.
    if (!print_.heightMm && sizes_->minimumHeightMm > 0) {
        const double dot = 25.4 / print_.dpi;
        print_.heightMm = std::ceil(sizes_->minimumHeightAt(printedXDimension().usedMm) / dot - 1e-9) * dot;
    }
}

std::optional<std::string> Renderer::checkText(std::string_view utf8, surface::Text& checked) const
{
    if (optionsProblem_)
        return optionsProblem_;
    std::optional<surface::Text> text = surface::Text::fromUtf8(utf8);
    if (!text)
        return "the text is not valid UTF-8";
    // The window's picture of code128 is its set-B symbol, and takes what that takes.
    const SymbologyName& checkedAs = settings_.layout == Layout::Window && settings_.symbology == Symbology::Code128
                                         ? *symbols::SymbologyNamed("code128b")
                                         : *symbology_;
    symbols::SymbolLook look;
    look.gs1CheckDigits = settings_.gs1CheckDigits;
    look.escape = settings_.escape;
    if (symbols::Checked c = symbols::CheckSymbolText(checkedAs, *text, look); !c.error.empty())
        return std::move(c.error);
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
        surface::PictureSurface* pic = &previews().Picture2();
        if (settings_.symbology != Symbology::Code39) { // code128 and code128b: the window's set B
            code128::BarcodeRequest request = preview::Code128Request(checked.utf8(), settings_.look);
            if (const std::int32_t error = previews().drawCode128(request, checked))
                return code128::BarcodeErrorText(error);
            pic = &previews().Picture1();
        } else {
            previews().drawCode39(checked);
        }
        failure = preview::SavePicture(*pic, target, PictureTypeOf(settings_.format), {}, batch, existing);
    } else {
        std::variant<document::SymbolLabel, std::string> made = symbolDocument(checked, caption);
        if (const auto* message = std::get_if<std::string>(&made))
            return *message;
        const document::Built& built = std::get<document::SymbolLabel>(made).built;
        if (std::optional<std::string> refused = sizeProblem(std::get<label::SymbolItem>(built.scene.items.front().content).label,
                                                             built.objects.front().xdim->usedMm))
            return refused;
        failure = WriteSceneFile(built.scene, LabelFormatOf(settings_.format), target, batch, existing);
    }
    if (failure && failure->folderRefused)
        folderRefusal_ = *failure;
    if (failure)
        return FailureText(target, *failure);
    return std::nullopt;
}

std::variant<document::SymbolLabel, std::string> Renderer::symbolDocument(const surface::Text& text,
                                                                          const std::string* caption,
                                                                          std::optional<int> dots)
{
    label::PrintOptions print = print_;
    if (dots)
        print.xdimMm = *dots * 25.4 / print_.dpi;
    document::Problem problem;
    std::optional<document::SymbolLabel> made = document::SymbolDocument(
        BarcodeOf(settings_, print, text.utf8(), caption), print_.rotation, RenderOptionsOf(settings_), problem);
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
    warning_.reset();
    // The label of the document of one barcode object, at the module asked or at `dots`.
    const auto labelAt = [&](std::optional<int> dots, label::XDimension& x) -> std::optional<label::Label> {
        std::variant<document::SymbolLabel, std::string> made = symbolDocument(checked, caption, dots);
        if (const auto* message = std::get_if<std::string>(&made)) {
            error = *message;
            return std::nullopt;
        }
        document::Built& built = std::get<document::SymbolLabel>(made).built;
        x = *built.objects.front().xdim;
        return std::get<label::SymbolItem>(std::move(built.scene.items.front().content)).label;
    };
    label::XDimension asked;
    std::optional<label::Label> printed = labelAt(std::nullopt, asked);
    if (!printed)
        return std::nullopt;
    if (std::optional<std::string> refused = sizeProblem(*printed, asked.usedMm)) {
        error = *refused;
        return std::nullopt;
    }
    if (used)
        *used = asked;
    if (!fitting || fitting(*printed))
        return printed;
    // Whole dots only: a module of a fraction of a dot prints as uneven bars. Never below what
    // the symbology's readers are specified for, nor so narrow that --bwr leaves no bar.
    const int least = std::max(leastDots(print_.dpi), int(std::floor(print_.barReductionDots)) + 1);
    for (int dots = asked.dots - 1; dots >= least; --dots) {
        label::XDimension x;
        std::optional<label::Label> narrower = labelAt(dots, x);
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

std::optional<std::string> Renderer::sizeProblem(const label::Label& symbol, double xMm)
{
    if (!sizes_ || sizes_->maximumLengthMm <= 0 || symbol.bars.empty())
        return std::nullopt;
    const int quiet = std::max(sizes_->quietLeftModules, print_.quietModules.value_or(0)) +
                      std::max(sizes_->quietRightModules, print_.quietModules.value_or(0));
    const int modules = (symbol.bars.back().x + symbol.bars.back().width - symbol.bars.front().x) /
                            std::max(1, symbol.moduleWidth) + quiet;
    const double length = modules * xMm;
    if (length <= sizes_->maximumLengthMm + 1e-9)
        return std::nullopt;
    char text[200];
    std::snprintf(text, sizeof text,
                  "the symbol is %.2f mm long with its quiet zones, over the %.2f mm %s may be (a narrower --xdim, "
                  "or less data)",
                  length, sizes_->maximumLengthMm, NameOf(settings_).c_str());
    if (settings_.strict)
        return std::string(text);
    warning_ = text;
    return std::nullopt;
}

std::optional<double> Renderer::targetXDimensionMm() const
{
    if (settings_.print.xdimMm || !sizes_ || sizes_->x.targetMm <= 0)
        return std::nullopt;
    return sizes_->x.targetMm;
}

std::string Renderer::tableName() const
{
    if (!symbols::IsGs1Symbology(settings_.symbology, settings_.kind))
        return "this symbology's";
    return "GS1's " + std::string(symbols::NameOf(ApplicationOf(settings_))) + " table's";
}

std::string Renderer::xDimensionLine(const label::XDimension& used, bool narrowed) const
{
    static constexpr const char* kBarSizes[] = {"small", "medium", "large"};
    char asked[96];
    if (const std::optional<double> target = targetXDimensionMm())
        std::snprintf(asked, sizeof asked, "%s target %.3f mm", tableName().c_str(), *target);
    else if (settings_.print.xdimMm)
        std::snprintf(asked, sizeof asked, "%.3f mm asked", printedXDimension().askedMm);
    else // none asked: the module of --size, as the window draws it
        std::snprintf(asked, sizeof asked, "the %s bar size's %.3f mm", kBarSizes[static_cast<int>(settings_.look.size)],
                      printedXDimension().askedMm);
    return XDimensionText(used, print_.dpi) + (narrowed ? ", narrowed from " : ", ") + asked +
           (narrowed ? " to fit the sheet's labels" : "");
}

std::vector<std::string> Renderer::printWarnings()
{
    const label::XDimension x = printedXDimension();
    std::vector<std::string> warnings =
        label::PrintWarnings(x, sizes_ ? sizes_->x : label::XRange{}, print_, tableName());
    if (const std::optional<double> height = barHeightMm(); height && sizes_) {
        const double least = sizes_->minimumHeightAt(x.usedMm);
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
    const double least = sizes_ ? sizes_->x.minimumMm : 0;
    // The narrowest module a general-purpose reader is specified to resolve, 7.5 mils, where the
    // symbology sets none.
    return least > 0 ? least : 0.0075 * 25.4;
}

int Renderer::leastDots(int dpi) const
{
    constexpr double kEpsilon = 1e-9; // a minimum given to three places is met by the dots that print it
    return std::max(1, int(std::ceil(leastXDimensionMm() * dpi / 25.4 - kEpsilon)));
}

label::PrintOptions Renderer::printOptions() const { return print_; }

label::XDimension Renderer::printedXDimension() const
{
    return label::XDimensionOf(sourceModule_, sourceUnitsPerInch_, print_);
}

preview::Previews& Renderer::previews()
{
    if (!previews_) {
        previews_ = std::make_unique<preview::Previews>();
        previews_->setBarSize(static_cast<int>(settings_.look.size));
    }
    return *previews_;
}

void Renderer::measureModule()
{
    if (settings_.symbology == Symbology::Library) {
        sourceModule_ = static_cast<int>(settings_.look.size) + 1; // the window's bar sizes
        return;
    }
    // Every text of a bar size has the same module, in every code set: the window's set-B label
    // of a digit shows it (Code 39's own label its narrow width).
    const surface::Text digit = surface::Text::decoded("0");
    const int barSize = static_cast<int>(settings_.look.size);
    std::optional<label::Label> made;
    if (settings_.symbology == Symbology::Code39) {
        made = symbols::Code39Label(digit, barSize);
    } else {
        std::int32_t error = 0;
        made = symbols::WindowCode128Label(symbols::WindowRequest("0", barSize, symbols::Readable::Below, 1), digit, error);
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
