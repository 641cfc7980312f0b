#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The project's version, as the build gives it ("0.1").
const char* ProgramVersion();
// The reverse-DNS name shared by the desktop entry, the icon and the AppStream component.
const char* DesktopId();
// The Label Designer's desktop entry, which opens label documents.
const char* DesignerDesktopId();

// Answers --help (-h) and --version (-v) on `out` and gives the exit status (1 when `out` could not
// take the answer); nothing for any other command line, which then goes on to Qt. Needs no
// application object, so no display.
std::optional<int> AnswerHelpOrVersion(int argc, const char* const argv[], std::ostream& out);

// What the rest of the command line (the arguments Qt leaves, the program's name first) asks
// for: the main window, or with --designer [FILE] the Label Designer, on that label document
// when one is named. A label document named without --designer opens in the designer too.
struct StartChoice {
    bool designer = false;
    std::string file;  // as given
    std::string error; // a command line that asks for nothing this program does
};
StartChoice ChooseStart(const std::vector<std::string>& arguments);
