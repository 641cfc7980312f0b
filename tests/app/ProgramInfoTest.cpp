#include "ProgramInfo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Answer {
    std::optional<int> status;
    std::string printed;
};

Answer RunWith(std::vector<const char*> args)
{
    args.insert(args.begin(), "barcode-generator");
    std::ostringstream out;
    const std::optional<int> status = AnswerHelpOrVersion(int(args.size()), args.data(), out);
    return {status, out.str()};
}

TEST(ProgramInfo, HelpAndVersionAreAnsweredAndEndTheProgram)
{
    const std::string version = std::string("barcode-generator ") + ProgramVersion() + "\n";
    struct Row {
        std::vector<const char*> args;
        bool help;
    };
    const Row rows[] = {
        {{"--help"}, true},
        {{"-h"}, true},
        {{"-platform", "offscreen", "--help"}, true},
        {{"--version"}, false},
        {{"-v"}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.args));
        const Answer a = RunWith(r.args);
        EXPECT_EQ(a.status, 0);
        if (r.help) {
            EXPECT_EQ(a.printed.rfind("Usage: barcode-generator", 0), 0u) << a.printed;
            EXPECT_NE(a.printed.find("--version"), std::string::npos) << a.printed;
            // Every file type the Save As dialog offers, and the designer's option.
            for (const char* type : {"BMP", "GIF", "transparent GIF", "PNG", "SVG", "PDF", "--designer"})
                EXPECT_NE(a.printed.find(type), std::string::npos) << type << " missing from\n" << a.printed;
        } else {
            EXPECT_EQ(a.printed, version);
        }
    }
}

TEST(ProgramInfo, OtherCommandLinesGoOnToQtUntouched)
{
    for (const std::vector<const char*>& args :
         {std::vector<const char*>{}, {"-platform", "offscreen"}, {"--unknown"}, {"help"}, {"-version"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Answer a = RunWith(args);
        EXPECT_FALSE(a.status.has_value());
        EXPECT_TRUE(a.printed.empty());
    }
}

TEST(ProgramInfo, AnAnswerThatCannotBeWrittenIsAFailure)
{
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        const char* args[] = {"barcode-generator", option};
        std::ostream closed(nullptr); // as standard output on a full disk: every write fails
        EXPECT_EQ(AnswerHelpOrVersion(2, args, closed), 1);
    }
}

// What the arguments Qt leaves ask for: the main window, or the designer with or without a file.
TEST(ProgramInfo, DesignerIsChosenByItsOptionOrByALabelDocument)
{
    const struct {
        std::vector<std::string> args;
        bool designer;
        const char* file;
        bool error;
    } rows[] = {
        {{}, false, "", false},
        {{"--designer"}, true, "", false},
        {{"--designer", "shelf.bclabel"}, true, "shelf.bclabel", false},
        {{"shelf.bclabel", "--designer"}, true, "shelf.bclabel", false},
        {{"/home/me/My Labels/shelf.bclabel"}, true, "/home/me/My Labels/shelf.bclabel", false},
        {{"--designer", "--", "-odd name.bclabel"}, true, "-odd name.bclabel", false},
        {{"--designer", "a.bclabel", "b.bclabel"}, true, "", true},
        {{"--unknown"}, false, "", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.args));
        std::vector<std::string> args = r.args;
        args.insert(args.begin(), "barcode-generator");
        const StartChoice choice = ChooseStart(args);
        EXPECT_EQ(choice.error.empty(), !r.error) << choice.error;
        if (r.error)
            continue;
        EXPECT_EQ(choice.designer, r.designer);
        EXPECT_EQ(choice.file, r.file);
    }
}

} // namespace
