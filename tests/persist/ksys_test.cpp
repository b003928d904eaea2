/*
 * Tests TKSys inside a throwaway home folder: where the data folder goes, which document opens at
 * start and under what title, how a free file name is chosen, and the number-to-text helpers.
 * SetUp swaps HOME and XDG_CONFIG_HOME and TearDown puts them back, so every derived path lands in
 * the temporary folder. Each startup case wipes that folder and recreates only its own files
 * before resolving.
 */
#include "persist/ksys.h"

#include "persist_test_util.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points the Documents folder into a temporary folder, so that no test ever
// touches the real home folder, and gives a program folder of its own.
class KSysFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        oldHome_ = qgetenv("HOME");
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home_.path().toUtf8());
        // With no user-dirs.dirs to read, Qt's Documents location falls back to $HOME/Documents,
        // which Documents() and Data() assume.
        qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());  // no user-dirs.dirs there
        ASSERT_TRUE(QDir(home_.path()).mkpath("exe"));
        sys_.ExeDir = home_.filePath("exe");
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
    // A failed ASSERT here returns from Touch only; the calling test is marked failed but keeps
    // running.
    void Touch(const QString& path) { ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()) && WriteBytes(path, "")); }

    QTemporaryDir home_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
    TKSys sys_;
};

TEST_F(KSysFolders, DataFolderIsMadeBelowDocuments)
{
    // The call makes the folder as well as naming it; an empty part is left out of the path, and
    // both parts empty give Documents itself.
    EXPECT_EQ(sys_.GetDataFolder("Dunmerle", "Pelto"), Data());
    EXPECT_TRUE(QFileInfo(Data()).isDir());
    EXPECT_EQ(sys_.GetDataFolder(QString(), QString()), Documents());
    EXPECT_EQ(sys_.GetDataFolder(QString(), "Only"), Documents() + "/Only");
}

TEST_F(KSysFolders, StartupDocument)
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
        // This removes home_ itself; the mkpath on the next line rebuilds it with exe below, so
        // each case sees only its own files.
        QDir(home_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(home_.filePath("exe")));
        for (const QString& f : c.files)
            Touch(home_.filePath(f));
        const QString title =
            sys_.ResolveStartupDocument(c.argument.isEmpty() ? QString() : home_.filePath(c.argument));
        // Per the cases, an argument's title is its file name less the last suffix (plan.2016.plq
        // gives plan.2016), exe/pelto.si gives #SI, and otherwise the title is Pelto.
        EXPECT_EQ(title, c.expectedTitle);
        EXPECT_EQ(sys_.DocumentPath, home_.filePath(c.expectedPath));
        // The cases imply a search order: an existing file argument, then exe/pelto.plq, then
        // exe/pelto.ini, then the data folder; a missing argument or one naming a folder is passed
        // over, and the data folder exists afterwards only where the search reached it or the
        // case's own files made it.
        EXPECT_EQ(QFileInfo(home_.filePath(data)).isDir(), c.dataFolderExists);
        EXPECT_FALSE(QFileInfo::exists(home_.filePath(data + "/pelto.plq")) && c.files.empty());  // nothing written
    }
}

TEST_F(KSysFolders, UniqueFileName)
{
    const QString base = home_.filePath("qs201601.bmp");
    // A free name comes back unchanged; a taken one gets _N before its last suffix, with N the
    // first free number from 1, giving qs201601_2, noext_1 and a.b_1.c here.
    EXPECT_EQ(TKSys::UniqueFileName(base), base);
    Touch(base);
    Touch(home_.filePath("qs201601_1.bmp"));
    EXPECT_EQ(TKSys::UniqueFileName(base), home_.filePath("qs201601_2.bmp"));

    const QString plain = home_.filePath("noext");
    Touch(plain);
    EXPECT_EQ(TKSys::UniqueFileName(plain), home_.filePath("noext_1"));
    const QString dotted = home_.filePath("a.b.c");
    Touch(dotted);
    EXPECT_EQ(TKSys::UniqueFileName(dotted), home_.filePath("a.b_1.c"));
}

TEST(KSys, ConstructedWithoutAScreen)
{
    const TKSys sys;
    EXPECT_EQ(sys.ExeDir, QStringLiteral(PELTO_BINARY_DIR "/tests/persist"));
    EXPECT_EQ(sys.ScreenWidth, 1920);  // the platform's stand-in when there is no display
    EXPECT_EQ(sys.ScreenHeight, 1080);
    EXPECT_TRUE(sys.DocumentPath.isEmpty());
}

TEST(KSys, NumberHelpers)
{
    struct Blank { int32_t n; QString text; };
    for (const Blank& c : {Blank{0, ""}, Blank{-3, ""}, Blank{5, "5"}, Blank{2147483647, "2147483647"}})
        EXPECT_EQ(IntToBlankText(c.n), c.text) << c.n;
    // Spelled -2147483647 - 1 because 2147483648 does not fit in int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(IntToText(-2147483647 - 1), "-2147483648");

    struct Parse { QString text; int32_t value; };
    // Rejected text gives 0, the same as "0": trailing characters and values outside int32 fail,
    // while leading spaces, a sign and a "$", "0x" or "0X" hex prefix are taken, and hex that fits
    // 32 bits wraps, so $FFFFFFFF gives -1.
    const Parse parses[] = {
        {"12abc", 0},        {"$1F", 31},          {"-7", -7},          {"  42", 42},
        {"0x1f", 31},        {"0XFF", 255},        {"+5", 5},           {"", 0},
        {"   ", 0},          {"42 ", 0},           {"$", 0},            {"0x", 0},
        {"-$10", -16},       {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},   {"99999999999999999999", 0}, {"$FFFFFFFF", -1}, {"$100000000", 0},
        {"１２", 0},          // full-width digits are not digits here
    };
    for (const Parse& c : parses)
        EXPECT_EQ(TextToInt(c.text), c.value) << c.text.toStdString();

    struct Pad { int32_t n; int width; QString text; };
    // The number's last width characters are kept and filled on the left with '0', the minus sign
    // counting as one, so 2016 at width 2 gives "16" and -5 at width 4 gives "00-5".
    const Pad pads[] = {
        {7, 2, "07"}, {2016, 2, "16"}, {0, 4, "0000"}, {12345, 4, "2345"}, {-5, 4, "00-5"},
        {3, 0, ""},   {3, -1, ""},     {42, 12, "000000000042"},
    };
    for (const Pad& c : pads)
        EXPECT_EQ(ZeroPad(c.n, c.width), c.text) << c.n << "/" << c.width;
}

}  // namespace
