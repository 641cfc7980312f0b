#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <vector>

// Benchmarks that run programs the way a script runs them, beside their peers.

// Writes `count` lines to `path`, line i (from 1) being line(i) and a newline: the texts of a
// batch; the path.
template <typename Line>
QString WriteLines(const QString& path, int count, Line line)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (int i = 1; i <= count; ++i)
        f.write(line(i) + "\n");
    return path;
}

// Runs the program once an iteration, its output to /dev/null; its time, its peak memory
// (peak_rss_MB) and range(0) items an iteration. A run that ends with another status than
// `status` is the failure.
inline void RunProgram(benchmark::State& state, const std::vector<QByteArray>& command, const char* failure,
                       int status = 0)
{
    std::vector<char*> argv;
    for (const QByteArray& a : command)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    long peakKiB = 0;
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        int ended = 0;
        struct rusage usage {};
        ::wait4(pid, &ended, 0, &usage);
        if (!WIFEXITED(ended) || WEXITSTATUS(ended) != status)
            state.SkipWithError(failure);
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    state.counters["peak_rss_MB"] = double(peakKiB) / 1024.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Runs `program` once an iteration, each time into a new empty folder that @OUT@ in `arguments`
// stands for, removed outside the time measured. `check` looks at the folder of a run that ended
// well, before it goes: what is wrong with what it wrote, or nothing.
template <typename Check>
void RunIntoFolder(benchmark::State& state, const QString& program, const QStringList& arguments, Check check)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            QTemporaryDir out;
            QStringList args = arguments;
            args.replaceInStrings("@OUT@", out.path());
            QProcess p;
            state.ResumeTiming();
            p.start(program, args);
            p.waitForFinished(-1);
            state.PauseTiming();
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                state.SkipWithError(("failed: " + p.readAllStandardError()).constData());
            else if (const std::optional<QByteArray> wrong = check(out.path()))
                state.SkipWithError(wrong->constData());
        }
        state.ResumeTiming();
    }
}

// A glabels document of `objects` (each placed with the identity matrix %1) on A4 sheets of 3 x 7
// labels of 63.5 x 38.1 mm at their published margins and pitch, merged from the CSV file `rows`
// by its columns' names. Its path in `folder`.
inline QString GlabelsA4x21(const QString& folder, const QString& objects, const QString& rows, double roundMm = 0)
{
    const QString path = folder + "/sheet.glabels";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const QString identity = R"(a0="1" a1="0" a2="0" a3="1" a4="0" a5="0")";
    f.write(QString(R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Generic" part="a4-3x7-63.5x38.1" size="A4" description="21 labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="63.5mm" height="38.1mm" round="%3mm">
      <Layout nx="3" ny="7" x0="7.25mm" y0="15.15mm" dx="66mm" dy="38.1mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
%1  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="%2"/>
</Glabels-document>
)")
                .arg(QString(objects).replace("%1", identity), rows, QString::number(roundMm))
                .toUtf8());
    return path;
}
