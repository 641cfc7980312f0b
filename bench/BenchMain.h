#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

// A benchmark needs no display: the offscreen platform unless another is asked for. Call before
// the application is created.
inline void UseOffscreenUnlessAsked()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the registered benchmarks; the program's application must exist already.
inline int RunRegisteredBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Runs the registered benchmarks inside an application of type App (QGuiApplication for fonts
// and painting, QApplication for widgets).
template <typename App>
int RunBenchmarksIn(int argc, char** argv)
{
    UseOffscreenUnlessAsked();
    App app(argc, argv);
    return RunRegisteredBenchmarks(argc, argv);
}
