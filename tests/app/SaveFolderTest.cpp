/*
 * Checks which folder FirstSaveFolder picks for a given program folder: ExportedImages inside it,
 * else the pictures folder, else home. The fixture points HOME at a temporary folder and clears
 * two XDG variables before each test, then puts the old values back, because the environment
 * belongs to the whole process.
 */
#include "SaveFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A home of its own with no user-dirs.dirs, so the pictures folder is <home>/Pictures.
class SaveFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid() && program.isValid());
        qputenv("HOME", home.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_PICTURES_DIR");
    }
    void TearDown() override
    {
        restore("HOME", savedHome);
        restore("XDG_CONFIG_HOME", savedConfig);
        restore("XDG_PICTURES_DIR", savedPictures);
    }
    static void restore(const char* name, const QByteArray& value)
    {
        // A variable that was not set was saved as a null array, one set to nothing as an empty
        // array; isNull keeps the two apart.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    // Read while the fixture object is built, which is before SetUp overwrites the variables.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedPictures = qgetenv("XDG_PICTURES_DIR");
    QTemporaryDir home;
    QTemporaryDir program;
};

TEST_F(SaveFolder, ExportedImagesWhereItExistsElsePicturesElseHomeAndNothingIsCreated)
{
    const QString pictures = home.path() + "/Pictures";
    const QString exported = program.path() + "/ExportedImages";
    struct Row {
        const char* what;
        QString make; // the folder created before asking, if any
        QString expected;
    };
    // The order matters: folders stay from row to row, so the third row has both Pictures and
    // ExportedImages in place and shows which wins.
    const Row rows[] = {
        {"neither folder: home, not the start directory", QString(), home.path()},
        {"pictures folder exists", pictures, pictures},
        {"the program's folder wins", exported, exported},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (!r.make.isEmpty()) {
            ASSERT_TRUE(QDir().mkdir(r.make));
        }
        EXPECT_EQ(FirstSaveFolder(program.path()), r.expected);
    }
    // The third row made this one entry; anything more would have come from FirstSaveFolder.
    EXPECT_EQ(QDir(program.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"ExportedImages"});
}

TEST_F(SaveFolder, AFileNamedExportedImagesIsNotAFolder)
{
    // Opening for writing creates the file, so the name exists without being a folder.
    QFile file(program.path() + "/ExportedImages");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(FirstSaveFolder(program.path()), home.path());
}

} // namespace
