#pragma once

#include "Settings.h"

#include <QStringList>

#include <string>
#include <variant>

namespace cli {

// What the command line comes to: settings to run, text to print before exiting with 0
// (--help, --version), or a usage error to report before exiting with 2.
struct PrintAndExit {
    std::string text;
};
struct UsageError {
    std::string message;
};
using ParsedCommandLine = std::variant<Settings, PrintAndExit, UsageError>;

// `arguments` starts with the program name. `cores` is the default number of batch workers.
ParsedCommandLine ParseCommandLine(const QStringList& arguments, int cores);

} // namespace cli
