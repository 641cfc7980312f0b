#include "OptionValues.h"

#include "CsvLabels.h"

#include "export/Zpl.h"

#include <QString>

namespace cli {

std::optional<std::string> Integer(const QCommandLineParser& parser, const char* option, long least, long most,
                                   long& out)
{
    bool ok = false;
    const long v = parser.value(option).toLong(&ok);
    if (!ok || v < least || v > most)
        return "invalid value '" + parser.value(option).toStdString() + "' for --" + option + " (a whole number, " +
               std::to_string(least) + " to " + std::to_string(most) + ")";
    out = v;
    return std::nullopt;
}

std::optional<std::string> PrintJobOptionsOf(const QCommandLineParser& parser, Settings& s, bool zpl)
{
    const bool printing = parser.isSet("print");
    if (!zpl && parser.isSet("zpl"))
        return std::string("--zpl is for ZPL (-f zpl)");
    if (!zpl && !printing && parser.isSet("copies"))
        return std::string("--copies is for ZPL (-f zpl) or a print job (--print)");
    if (!printing && parser.isSet("printer"))
        return std::string("--printer is for a print job (--print)");
    if (printing && parser.isSet("directory"))
        return std::string("a print job is one document: no -d");
    if (printing && parser.isSet("output"))
        return std::string("--print sends the labels to a printer: no -o FILE");
    s.printJob = printing;
    s.printer = parser.value("printer").toStdString();
    if (parser.isSet("copies")) {
        // As many as a CSV row may ask for.
        long copies = 1;
        if (std::optional<std::string> e = Integer(parser, "copies", 1, kMaxCopies, copies))
            return e;
        s.copies = int(copies);
    }
    return std::nullopt;
}

std::optional<std::string> ZplOptionsOf(const QCommandLineParser& parser, Settings& s)
{
    if (!parser.isSet("dpi"))
        s.print.dpi = label::kZplResolutions[0];
    else if (!label::IsZplResolution(s.print.dpi))
        return "invalid value '" + parser.value("dpi").toStdString() + "' for --dpi (a ZPL printer's: 203, 300 or 600)";
    if (parser.isSet("outline"))
        return std::string("--outline draws on paper; a label printer's roll is cut to its labels");
    if (parser.isSet("bg") && parser.value("bg").trimmed().toLower() == "transparent")
        return std::string("--bg transparent is for png and svg; a printer's dots are ink or none");
    if (parser.isSet("zpl")) {
        const QString mode = parser.value("zpl");
        if (mode != QLatin1String("graphic") && mode != QLatin1String("native"))
            return "invalid value '" + mode.toStdString() + "' for --zpl (one of: graphic, native)";
        s.zplNative = mode == QLatin1String("native");
    }
    return std::nullopt;
}

std::optional<std::string> SkipOptionOf(const QCommandLineParser& parser, Settings& s)
{
    if (!parser.isSet("skip"))
        return std::nullopt;
    if (s.sheet->roll)
        return std::string("a roll has no used labels to skip");
    bool ok = false;
    const long skip = parser.value("skip").toLong(&ok);
    if (!ok || skip < 0 || skip >= s.sheet->perPage())
        return "invalid value '" + parser.value("skip").toStdString() + "' for --skip (0 to " +
               std::to_string(s.sheet->perPage() - 1) + ", the labels of one sheet)";
    s.skip = skip;
    return std::nullopt;
}

std::optional<Format> FormatOfName(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return std::nullopt;
    const QString extension = QString::fromStdString(name.substr(dot + 1)).toLower();
    for (const Format format : {Format::Bmp, Format::Gif, Format::Png, Format::Svg, Format::Pdf, Format::Zpl})
        if (extension == QLatin1String(ExtensionOf(format)))
            return format;
    return std::nullopt;
}

} // namespace cli
