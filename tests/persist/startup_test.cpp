/*
 * Tests start-up resolution through Startup, DataFolder and DocumentFile inside a throwaway home
 * folder. SetUp points HOME and XDG_CONFIG_HOME into the temporary folder and ProgramFolder at its
 * exe subfolder; TearDown restores both variables. Each document case wipes the folder, recreates
 * only its listed files, resolves, then checks the returned title, Startup's DocumentPath and
 * whether the data folder exists.
 */
#include "persist/document_file.h"
#include "persist/startup.h"

#include "persist_test_util.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points the Documents folder into a temporary folder, so that no test ever
// touches the real home folder, and gives a program folder of its own.
class StartupFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        oldHome_ = qgetenv("HOME");
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home_.path().toUtf8());
        // Without user-dirs.dirs, Qt places Documents at $HOME/Documents, the folder Documents()
        // and Data() expect.
        qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());  // no user-dirs.dirs there
        ASSERT_TRUE(QDir(home_.path()).mkpath("exe"));
        startup_.ProgramFolder = home_.filePath("exe");
    }
    void TearDown() override
    {
        qputenv("HOME", oldHome_);
        if (oldConfig_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    QString Documents() const { return home_.filePath("Documents"); }
    QString Data() const { return Documents() + "/Dunmerle/Pelto"; }
    void Touch(const QString& path) { ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()) && WriteBytes(path, "")); }

    QTemporaryDir home_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
    Startup startup_;
};

TEST_F(StartupFolders, DataFolderIsMadeBelowDocuments)
{
    // DataFolder makes the folder it returns; empty parts are dropped from the path.
    EXPECT_EQ(DataFolder("Dunmerle", "Pelto"), Data());
    EXPECT_TRUE(QFileInfo(Data()).isDir());
    EXPECT_EQ(DataFolder(QString(), QString()), Documents());
    EXPECT_EQ(DataFolder(QString(), "Only"), Documents() + "/Only");
}

TEST_F(StartupFolders, StartupDocument)
{
    struct Case {
        const char* name;
        std::vector<QString> files;  // relative to the temporary home
        QString argument;            // relative to the temporary home; empty: none
        QString expectedPath;        // relative to the temporary home
        QString expectedTitle;
        bool dataFolderExists;
    };
    const QString data = "Documents/Dunmerle/Pelto";
    const Case cases[] = {
        {"clean system", {}, "", data + "/pelto.plq", "Pelto", true},
        {"marker file", {"exe/pelto.si"}, "", data + "/pelto.plq", "#SI", true},
        {"ini next to the program wins", {"exe/pelto.ini", data + "/pelto.plq"}, "", "exe/pelto.ini", "Pelto", true},
        {"plq before ini", {"exe/pelto.ini", "exe/pelto.plq"}, "", "exe/pelto.plq", "Pelto", false},
        {"data folder ini", {data + "/pelto.ini"}, "", data + "/pelto.ini", "Pelto", true},
        {"argument", {"docs/plan.2016.plq", "exe/pelto.plq"}, "docs/plan.2016.plq", "docs/plan.2016.plq", "plan.2016", false},
        {"missing argument", {"exe/pelto.plq"}, "docs/none.plq", "exe/pelto.plq", "Pelto", false},
        {"folder argument", {"docs/x.plq/inner"}, "docs/x.plq", data + "/pelto.plq", "Pelto", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting home_ itself is fine: the next line's mkpath recreates it together with exe.
        QDir(home_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(home_.filePath("exe")));
        for (const QString& f : c.files)
            Touch(home_.filePath(f));
        // ResolveDocument returns the title and stores the chosen file in DocumentPath; an empty
        // argument is passed as a null QString.
        const QString title =
            startup_.ResolveDocument(c.argument.isEmpty() ? QString() : home_.filePath(c.argument));
        EXPECT_EQ(title, c.expectedTitle);
        EXPECT_EQ(startup_.DocumentPath, home_.filePath(c.expectedPath));
        // False only where the search stopped in exe or at an existing argument, as in "plq before
        // ini", so the data folder is made only when the search gets that far.
        EXPECT_EQ(QFileInfo(home_.filePath(data)).isDir(), c.dataFolderExists);
        EXPECT_FALSE(QFileInfo::exists(home_.filePath(data + "/pelto.plq")) && c.files.empty());  // nothing written
    }
}

TEST(Startup, ConstructedWithoutAScreen)
{
    const Startup startup;
    // Default-constructed, ProgramFolder is the test build folder and DocumentPath is empty until
    // a document is resolved.
    EXPECT_EQ(startup.ProgramFolder, QStringLiteral(PELTO_BINARY_DIR "/tests/persist"));
    EXPECT_TRUE(startup.DocumentPath.isEmpty());
    const DocumentFile file;
    EXPECT_EQ(file.ScreenWidth, 1920);  // the platform's stand-in when there is no display
    EXPECT_EQ(file.ScreenHeight, 1080);
}

}  // namespace
