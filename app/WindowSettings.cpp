#include "WindowSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// Named after the controls, as the window names them.
const QString kBar128 = QStringLiteral("window/chkBar128");
const QString kBar39 = QStringLiteral("window/chkBar39");
const QString kBottomAlign = QStringLiteral("window/chkTextAlignment");
const QString kCaption = QStringLiteral("window/checkBarCaption");
const QString kDisplayAfterSave = QStringLiteral("window/ChkExecute");
const QString kTextStyle = QStringLiteral("window/cboTextStyle");
const QString kBarSize = QStringLiteral("window/cboBarSize");
const QString kLastSaveFolder = QStringLiteral("window/LastSaveFolder");
const QString kPosition = QStringLiteral("window/position");

bool Flag(const QSettings& settings, const QString& key, bool initial)
{
    const QVariant v = settings.value(key);
    return v.isValid() && v.canConvert<bool>() ? v.toBool() : initial;
}

// An index of a list of `count` items, or the initial one.
int Index(const QSettings& settings, const QString& key, int count, int initial)
{
    bool ok = false;
    const int index = settings.value(key).toInt(&ok);
    return ok && index >= 0 && index < count ? index : initial;
}

} // namespace

WindowOptions ReadWindowOptions(const QSettings& settings)
{
    const WindowOptions initial;
    WindowOptions o;
    o.bar128 = Flag(settings, kBar128, initial.bar128);
    o.bar39 = Flag(settings, kBar39, initial.bar39);
    o.bottomAlign = Flag(settings, kBottomAlign, initial.bottomAlign);
    o.caption = Flag(settings, kCaption, initial.caption);
    o.displayAfterSave = Flag(settings, kDisplayAfterSave, initial.displayAfterSave);
    o.textStyle = Index(settings, kTextStyle, 4, initial.textStyle);
    o.barSize = Index(settings, kBarSize, 3, initial.barSize);
    return o;
}

void WriteWindowOptions(QSettings& settings, const WindowOptions& o)
{
    settings.setValue(kBar128, o.bar128);
    settings.setValue(kBar39, o.bar39);
    settings.setValue(kBottomAlign, o.bottomAlign);
    settings.setValue(kCaption, o.caption);
    settings.setValue(kDisplayAfterSave, o.displayAfterSave);
    settings.setValue(kTextStyle, o.textStyle);
    settings.setValue(kBarSize, o.barSize);
}

QString ReadLastSaveFolder(const QSettings& settings)
{
    const QString folder = settings.value(kLastSaveFolder).toString();
    return folder.endsWith('/') && QFileInfo(folder).isDir() ? folder : QString();
}

void WriteLastSaveFolder(QSettings& settings, const QString& folder) { settings.setValue(kLastSaveFolder, folder); }

std::optional<QPoint> ReadWindowPosition(const QSettings& settings)
{
    const QVariant v = settings.value(kPosition);
    if (!v.canConvert<QPoint>())
        return std::nullopt;
    return v.toPoint();
}

void WriteWindowPosition(QSettings& settings, QPoint position) { settings.setValue(kPosition, position); }
