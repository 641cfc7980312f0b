#pragma once

#include <optional>
#include <ostream>

// The project's version, as the build gives it ("0.1").
const char* ProgramVersion();
// The reverse-DNS name shared by the desktop entry, the icon and the AppStream component.
const char* DesktopId();

// Answers --help (-h) and --version (-v) on `out` and gives the exit status (1 when `out` could not
// take the answer); nothing for any other command line, which then goes on to Qt. Needs no
// application object, so no display.
std::optional<int> AnswerHelpOrVersion(int argc, const char* const argv[], std::ostream& out);
