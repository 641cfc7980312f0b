#include "Batch.h"
#include "CommandLine.h"
#include "Renderer.h"
#include "SheetRun.h"

#include <QGuiApplication>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include <unistd.h>

namespace {

std::optional<std::string> ReadAll(const std::string& name, std::string& into)
{
    if (name == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        into = std::move(all).str();
        return std::nullopt;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return "cannot read " + name + ": " + std::strerror(errno);
    into.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return "cannot read " + name + ": " + std::strerror(errno);
    return std::nullopt;
}

int Run(const cli::Settings& settings)
{
    if (settings.sheet && !settings.batch)
        return cli::RunSheet(settings, {}, {}, stderr);
    if (!settings.batch) {
        cli::Renderer renderer(settings);
        // The file and its name are on disk once Make succeeds.
        if (std::optional<std::string> error = renderer.Make(settings.text, settings.output)) {
            std::fprintf(stderr, "barcodegen: %s\n", error->c_str());
            return 1;
        }
        return 0;
    }
    std::string input;
    if (std::optional<std::string> error = ReadAll(*settings.batch, input)) {
        std::fprintf(stderr, "barcodegen: %s\n", error->c_str());
        return 1;
    }
    const std::string inputName = *settings.batch == "-" ? "<stdin>" : *settings.batch;
    if (settings.sheet)
        return cli::RunSheet(settings, inputName, input, stderr);
    const bool progress = !settings.quiet && ::isatty(STDERR_FILENO);
    return cli::RunBatch(settings, inputName, input, stderr, progress);
}

// Standard error carries this program's own messages, which scripts read; Qt's notes about the
// session (no runtime folder, say) stay out of it. Its critical and fatal messages still go there.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "barcodegen: %s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    // Our arguments, taken before Qt could read any of them as its own (-platform, -display).
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    qInstallMessageHandler(QuietQtNotes);
    // Parsed before the GUI application exists: --help, --version and usage errors need no
    // fonts, and tearing the font set down costs as much as reading it in.
    const cli::ParsedCommandLine parsed = cli::ParseCommandLine(arguments, QThread::idealThreadCount());
    if (const auto* print = std::get_if<cli::PrintAndExit>(&parsed)) {
        std::fputs(print->text.c_str(), stdout);
        return 0;
    }
    if (const auto* usage = std::get_if<cli::UsageError>(&parsed)) {
        std::fprintf(stderr, "barcodegen: %s\nTry 'barcodegen --help' for more information.\n", usage->message.c_str());
        return 2;
    }

    // Drawing needs a GUI application but never a window, so Qt's offscreen platform serves
    // whether or not there is a display: an unreachable DISPLAY cannot stop a batch, and the
    // pictures do not depend on the screen. QT_QPA_PLATFORM, when set, still decides.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    return Run(std::get<cli::Settings>(parsed));
}
