/*
 * Checks how cli::PlaceFile brings a file to its final name while a callback, the FileMaker,
 * writes the bytes. Without replace, the maker writes under another name and the result takes the
 * target's name only if that is still free. With replace, the maker is given the target itself. An
 * empty result means success, which is why the tests expect false when all went well.
 */
#include "PlaceFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

QByteArray Read(const QString& path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool Write(const std::string& path, const QByteArray& bytes)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Makes a FileMaker that writes the given bytes wherever PlaceFile tells it to. The bytes are
// captured by value, so the maker does not depend on the caller's argument.
cli::FileMaker Writing(const QByteArray& bytes)
{
    return [bytes](const std::string& path) -> std::optional<preview::SaveFailure> {
        if (!Write(path, bytes))
            return preview::SaveFailure{EIO, "write"};
        return std::nullopt;
    };
}

class PlaceFileTest : public ::testing::Test {
protected:
    // Hidden entries are listed too, so a temporary file left behind makes the comparison fail.
    QString Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' '); }
    std::string Target() const { return (dir.path() + "/label.png").toStdString(); }
    QTemporaryDir dir;
};

TEST_F(PlaceFileTest, ANewFileAppearsWhole)
{
    EXPECT_FALSE(cli::PlaceFile(Target(), false, Writing("new")));
    EXPECT_EQ(Read(QString::fromStdString(Target())), "new");
    EXPECT_EQ(Entries(), "label.png");
}

TEST_F(PlaceFileTest, AFileThatAppearsMeanwhileIsNeverReplaced)
{
    // Another worker or program creates the target while ours is being written.
    const std::string target = Target();
    const auto racing = [&](const std::string& path) -> std::optional<preview::SaveFailure> {
        EXPECT_NE(path, target) << "written under another name first";
        // The target appears after PlaceFile has started, so a check made beforehand cannot see
        // it. The step that gives the file its final name has to refuse an existing one by itself.
        Write(target, "theirs");
        return Writing("ours")(path);
    };
    const std::optional<preview::SaveFailure> failure = cli::PlaceFile(target, false, racing);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number, EEXIST);
    EXPECT_EQ(Read(QString::fromStdString(target)), "theirs");
    EXPECT_EQ(Entries(), "label.png") << "nothing left under the hidden name";
}

TEST_F(PlaceFileTest, ExistingFilesAndLinksAreKeptWithoutReplace)
{
    ASSERT_TRUE(Write(Target(), "old"));
    const std::optional<preview::SaveFailure> failure = cli::PlaceFile(Target(), false, Writing("new"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number, EEXIST);
    EXPECT_EQ(Read(QString::fromStdString(Target())), "old");

    // A dangling link is a name that exists: nothing is written where it points.
    const QString link = dir.path() + "/link.png";
    ASSERT_TRUE(QFile::link(dir.path() + "/elsewhere.png", link));
    EXPECT_TRUE(cli::PlaceFile(link.toStdString(), false, Writing("new")));
    // QFile::exists follows links, so this asks about the file the link points to, not the link.
    EXPECT_FALSE(QFile::exists(dir.path() + "/elsewhere.png"));
}

TEST_F(PlaceFileTest, FailuresLeaveNothingBehind)
{
    // Leaves a partial file before failing, as a full disk would. PlaceFile has to remove it and
    // hand the maker's own error number back.
    const auto failing = [](const std::string& path) -> std::optional<preview::SaveFailure> {
        Write(path, "part");
        return preview::SaveFailure{ENOSPC, "No space left on device"};
    };
    const std::optional<preview::SaveFailure> failure = cli::PlaceFile(Target(), false, failing);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number, ENOSPC);
    EXPECT_EQ(Entries(), "");
}

TEST_F(PlaceFileTest, ReplaceWritesTheTargetItself)
{
    ASSERT_TRUE(Write(Target(), "old"));
    std::string written;
    // Notes the path the maker is given, which without replace would differ from the target.
    const auto recording = [&](const std::string& path) {
        written = path;
        return Writing("new")(path);
    };
    EXPECT_FALSE(cli::PlaceFile(Target(), true, recording));
    EXPECT_EQ(written, Target()) << "so the replacement unit keeps the old file's mode and links";
    EXPECT_EQ(Read(QString::fromStdString(Target())), "new");
}

} // namespace
