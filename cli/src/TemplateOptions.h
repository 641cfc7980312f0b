#pragma once

#include "Settings.h"

#include <QCommandLineParser>

#include <optional>
#include <string>

namespace cli {

// The options of a --template run into `s`: the document, --set, --start, --step, --count, the
// batch and where the labels go (-o FILE, a folder, sheets, one PDF of pages), --dpi and the
// format. The options that shape one symbol are a barcode object's keys in a document, so they
// are refused here, each saying which key it is. Nothing, or the usage error.
std::optional<std::string> TemplateOptionsOf(const QCommandLineParser& parser, Settings& s);

} // namespace cli
