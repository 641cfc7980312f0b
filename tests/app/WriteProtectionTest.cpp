#include "WriteProtection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The dialog's refusal by permission bits alone, so it holds for root too (these tests run as
// root in CI, where asking whether a path is writable always says yes).
TEST(WriteProtection, FilesAndFoldersWithoutAnyWriteBitAreRefusedWhoeverRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString open = dir.path() + "/open";
    const QString locked = dir.path() + "/locked";
    ASSERT_TRUE(QDir().mkpath(open) && QDir().mkpath(locked));
    const auto make = [](const QString& path, QFileDevice::Permissions permissions) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        EXPECT_TRUE(QFile::setPermissions(path, permissions));
    };
    using P = QFileDevice::Permission;
    make(open + "/readonly.gif", P::ReadOwner | P::ReadGroup | P::ReadOther);
    make(open + "/mine.gif", P::ReadOwner | P::WriteOwner);
    make(open + "/othersmay.gif", P::ReadOwner | P::WriteOther);
    make(locked + "/inside.gif", P::ReadOwner | P::WriteOwner);
    ASSERT_TRUE(QFile::setPermissions(locked, P::ReadOwner | P::ExeOwner));

    struct Row {
        QString path;
        QString reason; // "" when the dialog may return the path
    };
    const Row rows[] = {
        {open + "/readonly.gif", "readonly.gif is read-only."},
        {open + "/mine.gif", ""},
        {open + "/new.gif", ""},
        {locked + "/new.gif", "The folder " + locked + " is write-protected."},
        {locked + "/inside.gif", "The folder " + locked + " is write-protected."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path.toStdString());
        EXPECT_EQ(WriteProtection(r.path).toStdString(), r.reason.toStdString());
    }
    if (::geteuid() == 0) {
        SCOPED_TRACE("a write bit for someone: root may write it");
        EXPECT_EQ(WriteProtection(open + "/othersmay.gif").toStdString(), "");
    }
    QFile::setPermissions(locked, P::ReadOwner | P::WriteOwner | P::ExeOwner);
}

} // namespace
