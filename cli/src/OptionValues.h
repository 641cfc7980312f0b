#pragma once

#include "Settings.h"

#include <QCommandLineParser>

#include <optional>
#include <string>

// Readers of the option values that runs of one symbol and --template runs share. Each returns
// nothing, or the usage error.
namespace cli {

// A whole number of the option within [least, most].
std::optional<std::string> Integer(const QCommandLineParser& parser, const char* option, long least, long most,
                                   long& out);

// --print, --printer and --copies, and the options a ZPL stream (`zpl`) or a print job leave no
// room for: a print job is one document sent in place of -o FILE, --copies the copies of each
// ZPL label (^PQ) or of the job.
std::optional<std::string> PrintJobOptionsOf(const QCommandLineParser& parser, Settings& s, bool zpl);

// A ZPL stream's: --zpl, the printer's resolution (203 dpi unless --dpi says, which must be one a
// ZPL printer has), and no paper-only option. After --dpi is read.
std::optional<std::string> ZplOptionsOf(const QCommandLineParser& parser, Settings& s);

// --skip, the used labels of the first of s.sheet's sheets.
std::optional<std::string> SkipOptionOf(const QCommandLineParser& parser, Settings& s);

// -o FILE's format from its extension (any case), where it names one of a label's or a picture's.
std::optional<Format> FormatOfName(const std::string& name);

} // namespace cli
