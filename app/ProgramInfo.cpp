#include "ProgramInfo.h"

#include <string_view>

const char* ProgramVersion() { return BCG_VERSION; }

const char* DesktopId() { return BCG_APP_ID; }

const char* DesignerDesktopId() { return BCG_DESIGNER_ID; }

namespace {

// An answer that never reached its reader (a full disk, a closed pipe) is a failure, not a success.
int Written(std::ostream& out) { return out.flush() ? 0 : 1; }

} // namespace

std::optional<int> AnswerHelpOrVersion(int argc, const char* const argv[], std::ostream& out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            out << "Usage: barcode-generator [Qt options]\n"
                   "       barcode-generator --designer [FILE.bclabel] [Qt options]\n"
                   "Shows a line of text as a Code 128 and a Code 39 barcode, redrawn at every keystroke.\n"
                   "Right-click a barcode to copy it, or to save it as BMP, GIF or transparent GIF, or as a\n"
                   "print-ready PNG, SVG or PDF label; barcodegen makes the same files without a display.\n"
                   "\n"
                   "  --designer [FILE]  open the Label Designer instead, on the label document FILE if given:\n"
                   "                     barcodes of every symbology, texts, boxes and images on a label,\n"
                   "                     CSV rows, label sheets, Print and Export\n"
                   "  -h, --help         show this help and exit\n"
                   "  -v, --version      show the version and exit\n"
                   "\n"
                   "Any other option goes to Qt, for example -platform offscreen.\n";
            return Written(out);
        }
        if (arg == "--version" || arg == "-v") {
            out << "barcode-generator " << ProgramVersion() << '\n';
            return Written(out);
        }
    }
    return std::nullopt;
}

StartChoice ChooseStart(const std::vector<std::string>& arguments)
{
    StartChoice choice;
    std::vector<std::string> files;
    bool onlyFiles = false; // after "--" even a name that starts with a dash is a file
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (onlyFiles || arg.empty() || arg[0] != '-')
            files.push_back(arg);
        else if (arg == "--")
            onlyFiles = true;
        else if (arg == "--designer")
            choice.designer = true;
        // Any other option: Qt has taken its own; others were never this program's and stay ignored.
    }
    if (files.size() > 1) {
        choice.error = "the designer opens one label document at a time";
    } else if (!files.empty()) {
        choice.file = files.front();
        choice.designer = true;
    }
    return choice;
}
