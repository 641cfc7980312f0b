#pragma once

#include "BarcodeReader.h"

#include "surface/Image.h"
#include "surface/QtBridge.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// Runs the real barcodegen the way a script on a machine without a desktop does: no DISPLAY,
// no WAYLAND_DISPLAY and no Qt platform chosen for it.
namespace programtest {

// The program under test: the build's, or another build's named by BARCODEGEN_UNDER_TEST (to run
// the same checks against an installed or an older program).
inline QString Barcodegen()
{
    const QString other = qEnvironmentVariable("BARCODEGEN_UNDER_TEST");
    return other.isEmpty() ? QStringLiteral(BARCODEGEN_PATH) : other;
}

struct Result {
    int status = -1;
    QString out;
    QString err;
    QByteArray outBytes; // standard output as it came
};

// `display`, when given, is set as DISPLAY instead; `variables` ("NAME=VALUE") are set too.
inline Result RunProgram(const QStringList& arguments, const QString& folder, const QByteArray& input = {},
                         const QString& display = {}, const QStringList& variables = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    if (!display.isEmpty())
        env.insert("DISPLAY", display);
    for (const QString& v : variables)
        env.insert(v.section('=', 0, 0), v.section('=', 1));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(Barcodegen(), arguments);
    p.waitForStarted();
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    Result r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.outBytes = p.readAllStandardOutput();
    r.out = QString::fromUtf8(r.outBytes);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

inline QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline surface::Image Load(const QString& path) { return surface::FromQImage(QImage(path)); }

inline std::optional<std::string> Decode(const QString& path, testsupport::Symbology symbology)
{
    return testsupport::ReadSymbol(Load(path), symbology, 10);
}

} // namespace programtest
