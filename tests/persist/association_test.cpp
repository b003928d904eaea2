// The ".plq" association, always in a temporary folder: the XDG variables
// point there for the program and for the tools the tests ask (xdg-mime,
// desktop-file-validate), so the real home and system folders are never
// touched, although the tests run as root.
#include "persist/association.h"
#include "persist/association_files.h"

#include "persist_test_util.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <ostream>

// Readable failures.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using association_files::AddDefault;
using association_files::RemoveDefault;

const QString kType = TKAssociation::kMimeType;

// Every file and folder below a folder, by relative path: file contents,
// or "<folder>" for a folder.
std::map<QString, QByteArray> Snapshot(const QString& root)
{
    std::map<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        tree[name] = it.fileInfo().isDir() ? QByteArray("<folder>") : ReadBytes(path);
    }
    return tree;
}

using Tree = std::map<QString, QByteArray>;

// Two trees alike, or the names in which they differ.
::testing::AssertionResult SameTree(const Tree& expected, const Tree& actual)
{
    std::string differences;
    for (const auto& [name, bytes] : expected) {
        const auto it = actual.find(name);
        if (it == actual.end())
            differences += "  gone: " + name.toStdString() + "\n";
        else if (it->second != bytes)
            differences += "  changed: " + name.toStdString() + "\n";
    }
    for (const auto& [name, bytes] : actual) {
        if (!expected.count(name))
            differences += "  new: " + name.toStdString() + "\n";
    }
    if (differences.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the trees differ:\n" << differences;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    return QDir().mkpath(QFileInfo(path).path()) && WriteBytes(path, bytes);
}

bool MakeExecutable(const QString& path, const QByteArray& script)
{
    return WriteFile(path, script) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// Sets an environment variable for one test.
class EnvGuard {
public:
    EnvGuard(const char* name, const QString& value) : name_(name), had_(qEnvironmentVariableIsSet(name))
    {
        old_ = qgetenv(name);
        qputenv(name, value.toUtf8());
    }
    ~EnvGuard()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// An Exec value read back as desktops read it: its string escapes first,
// then the quoting, then the field codes (%f the document, %% a per cent
// sign).
QStringList ParseExec(const QString& value, const QString& document)
{
    QString text;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const QChar next = value[++i];
        text += next == 's'   ? QChar(' ')
                : next == 'n' ? QChar('\n')
                : next == 't' ? QChar('\t')
                : next == 'r' ? QChar('\r')
                              : next;
    }
    QStringList args;
    QString arg;
    bool inArg = false, quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == '\\' && i + 1 < text.size() && QString("\"`$\\").contains(text[i + 1]))
                arg += text[++i];
            else if (ch == '"')
                quoted = false;
            else
                arg += ch;
        } else if (ch == ' ') {
            if (inArg)
                args << arg;
            arg.clear();
            inArg = false;
        } else {
            inArg = true;
            if (ch == '"')
                quoted = true;
            else
                arg += ch;
        }
    }
    if (inArg)
        args << arg;
    for (QString& a : args)
        a = a == "%f" ? document : a.replace("%%", "%");
    return args;
}

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class AssociationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        places_ = {root_.filePath("data"), root_.filePath("config")};
        // The tools run by the program see the temporary places too (as in a
        // session whose XDG folders are these), and nothing of the real home.
        home_ = std::make_unique<EnvGuard>("HOME", root_.filePath("home"));
        dataHome_ = std::make_unique<EnvGuard>("XDG_DATA_HOME", places_.DataDir);
        configHome_ = std::make_unique<EnvGuard>("XDG_CONFIG_HOME", places_.ConfigDir);
        program_ = root_.filePath("my apps/pelto");
        ASSERT_TRUE(MakeExecutable(program_, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$PELTO_ARGS\"\n"));
    }

    TKAssociation Association() const { return TKAssociation(program_, places_); }
    // The places alone, without the fake program beside them.
    std::map<QString, QByteArray> Places() const
    {
        std::map<QString, QByteArray> tree;
        for (const QString& dir : {places_.DataDir, places_.ConfigDir}) {
            for (const auto& [name, bytes] : Snapshot(dir))
                tree[QFileInfo(dir).fileName() + "/" + name] = bytes;
        }
        return tree;
    }

    // A tool in an environment of the temporary places only, with no
    // desktop named, so that xdg-utils uses its generic lookups.
    ToolRun Tool(const QString& program, const QStringList& args, const QString& dataDirs = QString(),
                 const QString& display = QString()) const
    {
        QProcessEnvironment env;
        if (!display.isEmpty())
            env.insert("DISPLAY", display);
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("HOME", root_.filePath("home"));
        env.insert("XDG_DATA_HOME", places_.DataDir);
        env.insert("XDG_CONFIG_HOME", places_.ConfigDir);
        env.insert("XDG_DATA_DIRS", dataDirs.isEmpty() ? root_.filePath("nowhere") : dataDirs);
        env.insert("XDG_CONFIG_DIRS", root_.filePath("nowhere"));
        env.insert("LC_ALL", "C.UTF-8");
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, args);
        ToolRun run;
        if (!process.waitForFinished(60000))
            return run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        run.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
        return run;
    }

    // A document in a folder with a blank in its name, UTF-16 like ours.
    QString Document() const
    {
        const QString path = root_.filePath("my documents/plan 2016.plq");
        EXPECT_TRUE(WriteFile(path, QByteArray("\xFF\xFE[\0P\0]\0\r\0\n\0", 12)));
        return path;
    }

    // A folder for PATH holding only the named tools (links to the real ones)
    // and the given scripts.
    QString ToolFolder(const QStringList& real, const std::map<QString, QByteArray>& fake = {}) const
    {
        const QString folder = root_.filePath("bin");
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const QString& tool : real)
            EXPECT_TRUE(QFile::link("/usr/bin/" + tool, folder + "/" + tool));
        for (const auto& [tool, script] : fake)
            EXPECT_TRUE(MakeExecutable(folder + "/" + tool, script));
        return folder;
    }

    // Another application's files in the same places, with their databases
    // built, and a mimeapps.list of the user's own.
    void Populate()
    {
        ASSERT_TRUE(WriteFile(places_.DataDir + "/applications/viewer.desktop",
                              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %f\n"
                              "MimeType=text/x-viewer;application/x-pelto-document;\n"));
        ASSERT_TRUE(WriteFile(places_.DataDir + "/mime/packages/viewer.xml",
                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                              "  <mime-type type=\"text/x-viewer\"><comment>Viewer file</comment>"
                              "<glob pattern=\"*.vwr\"/></mime-type>\n</mime-info>\n"));
        // An installed package's icon of the type's name.
        ASSERT_TRUE(
            WriteFile(places_.DataDir + "/icons/hicolor/48x48/mimetypes/application-x-pelto-document.png", "not ours"));
        ASSERT_TRUE(WriteFile(places_.DataDir + "/icons/hicolor/48x48/apps/viewer.png", "viewer"));
        ASSERT_TRUE(WriteFile(places_.ConfigDir + "/mimeapps.list",
                              "[Added Associations]\ntext/x-viewer=viewer.desktop;\n\n"
                              "[Default Applications]\ntext/x-viewer=viewer.desktop;\n"
                              "application/x-pelto-document=viewer.desktop;\n"));
        ASSERT_EQ(Tool("/usr/bin/update-mime-database", {places_.DataDir + "/mime"}).exitCode, 0);
        ASSERT_EQ(Tool("/usr/bin/update-desktop-database", {places_.DataDir + "/applications"}).exitCode, 0);
    }

    QTemporaryDir root_;
    TKAssociationPlaces places_;
    QString program_;
    std::unique_ptr<EnvGuard> home_, dataHome_, configHome_;
};

// A document is known by its first bytes too (UTF-16 with "Pelto=" after
// the byte-order mark), as text: xdg-mime and gio name our type, a kind of
// text/plain, and file(1), which knows only its own types, text/plain.
TEST_F(AssociationTest, ADocumentWithoutItsExtensionIsStillOurs)
{
    const KFileResult result = Association().Register();
    ASSERT_TRUE(result.Done()) << result.error.toStdString();
    const QString document = root_.filePath("my documents/plan");
    ASSERT_TRUE(WriteFile(document, QByteArray("\xFF\xFEP\0e\0l\0t\0o\0=\0\"\0" "0\0.\0" "3\0\"\0\r\0\n\0", 24)));
    const QString text = root_.filePath("my documents/notes");
    ASSERT_TRUE(WriteFile(text, QByteArray("\xFF\xFEN\0o\0t\0e\0=\0" "1\0\r\0\n\0", 18)));

    EXPECT_EQ(Tool("/usr/bin/xdg-mime", {"query", "filetype", document}).out, kType);
    EXPECT_EQ(Tool("/usr/bin/gio", {"info", "-a", "standard::content-type", document}).out.section(": ", -1), kType);
    EXPECT_EQ(Tool("/usr/bin/file", {"--brief", "--mime-type", document}).out, "text/plain");
    const QByteArray type = ReadBytes(places_.DataDir + "/mime/application/x-pelto-document.xml");
    EXPECT_TRUE(type.contains("<sub-class-of type=\"text/plain\"/>")) << type.toStdString();
    // Other UTF-16 text is not ours.
    EXPECT_NE(Tool("/usr/bin/xdg-mime", {"query", "filetype", text}).out, kType);
    EXPECT_NE(Tool("/usr/bin/gio", {"info", "-a", "standard::content-type", text}).out.section(": ", -1), kType);
}

TEST_F(AssociationTest, RegisteredDocumentsAreOurTypeAndOpenWithUs)
{
    const QString document = Document();
    EXPECT_NE(Tool("/usr/bin/xdg-mime", {"query", "filetype", document}).out, kType);

    const KFileResult result = Association().Register();
    ASSERT_TRUE(result.Done()) << result.error.toStdString();

    EXPECT_EQ(Tool("/usr/bin/xdg-mime", {"query", "filetype", document}).out, kType);
    EXPECT_EQ(Tool("/usr/bin/xdg-mime", {"query", "default", kType}).out, TKAssociation::kDesktopId);
    // The type carries its Japanese name and icon.
    const QByteArray type = ReadBytes(places_.DataDir + "/mime/application/x-pelto-document.xml");
    EXPECT_TRUE(type.contains("<comment xml:lang=\"ja\">Peltoファイル</comment>")) << type.toStdString();
    for (int size : TKAssociation::kIconSizes) {
        const QString icon = Association().IconPath(size);
        EXPECT_TRUE(icon.contains(QString("/icons/hicolor/%1x%1/mimetypes/").arg(size))) << icon.toStdString();
        EXPECT_TRUE(ReadBytes(icon).startsWith("\x89PNG")) << icon.toStdString();
    }
    EXPECT_EQ(ReadBytes(Association().MimePackagePath()), TKAssociation::MimeDefinition());
}

TEST_F(AssociationTest, TheDesktopEntryIsValid)
{
    ASSERT_TRUE(Association().Register().Done());
    const ToolRun run = Tool("/usr/bin/desktop-file-validate", {Association().DesktopEntryPath()});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("error")) << run.out.toStdString();
}

TEST_F(AssociationTest, RegisteringTwiceLeavesTheSameFiles)
{
    ASSERT_TRUE(Association().Register().Done());
    const auto once = Places();
    ASSERT_TRUE(Association().Register().Done());
    EXPECT_TRUE(SameTree(once, Places()));
}

TEST_F(AssociationTest, RemovingAfterRegisteringLeavesNothingOfOurs)
{
    ASSERT_TRUE(Association().Register().Done());
    ASSERT_TRUE(QFileInfo::exists(Association().DesktopEntryPath()));
    const KFileResult result = Association().Remove();
    ASSERT_TRUE(result.Done()) << result.error.toStdString();
    EXPECT_TRUE(SameTree({}, Places()));
    EXPECT_NE(Tool("/usr/bin/xdg-mime", {"query", "filetype", Document()}).out, kType);
}

TEST_F(AssociationTest, RemovingLeavesOtherFilesAsTheyWere)
{
    Populate();
    const auto before = Places();

    ASSERT_TRUE(Association().Register().Done());
    // Ours comes first for the type, the former choice stays behind it.
    EXPECT_TRUE(ReadBytes(Association().MimeAppsPath())
                    .contains("application/x-pelto-document=pelto-file.desktop;viewer.desktop;\n"));
    EXPECT_EQ(Tool("/usr/bin/xdg-mime", {"query", "default", kType}).out, TKAssociation::kDesktopId);
    // The icon that was there is not ours to replace.
    EXPECT_EQ(ReadBytes(Association().IconPath(48)), "not ours");
    EXPECT_TRUE(ReadBytes(Association().IconPath(32)).startsWith("\x89PNG"));

    ASSERT_TRUE(Association().Remove().Done());
    EXPECT_TRUE(SameTree(before, Places()));
}

// Another application's entry, but no desktop database: registering builds
// one (mimeinfo.cache), and removing takes it away again, although it
// still describes the other entry's types.
TEST_F(AssociationTest, RemovingTakesAwayTheDesktopDatabaseItBroughtIn)
{
    ASSERT_TRUE(WriteFile(places_.DataDir + "/applications/viewer.desktop",
                          "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %f\n"
                          "MimeType=text/x-viewer;\n"));
    const auto before = Places();
    ASSERT_TRUE(Association().Register().Done());
    ASSERT_TRUE(QFileInfo::exists(places_.DataDir + "/applications/mimeinfo.cache"));
    ASSERT_TRUE(Association().Remove().Done());
    EXPECT_TRUE(SameTree(before, Places()));
}

TEST_F(AssociationTest, RemovingWhatWasNeverRegisteredChangesNothing)
{
    Populate();
    const auto before = Places();
    EXPECT_TRUE(Association().Remove().Done());
    EXPECT_TRUE(SameTree(before, Places()));
}

TEST_F(AssociationTest, ADamagedRecordDeletesNothingElse)
{
    const QString victim = root_.filePath("my documents/plan.plq");
    const QString generated = places_.DataDir + "/applications/other.desktop";
    ASSERT_TRUE(WriteFile(victim, "keep") && WriteFile(generated, "[Desktop Entry]\n"));
    association_files::AssociationRecord record;
    record.Files = {victim, generated};
    record.Generated = {victim};
    ASSERT_TRUE(WriteFile(Association().RecordPath(), association_files::FormatRecord(record)));
    Association().Remove();
    EXPECT_EQ(ReadBytes(victim), "keep");
    EXPECT_EQ(ReadBytes(generated), "[Desktop Entry]\n");
}

TEST_F(AssociationTest, TheCommandLineStartsTheProgramWithTheDocument)
{
    // Program folders whose names the desktop entry must quote or escape.
    for (const QString& folder : {QString("apps"), QString("my apps"), QString("a$b `c` it's"), QString("say \"hi\""),
                                  QString("back\\slash"), QString("tab\there")}) {
        SCOPED_TRACE(folder.toStdString());
        const QString program = root_.filePath(folder + "/pelto");
        ASSERT_TRUE(MakeExecutable(program, ReadBytes(program_)));
        const TKAssociation association(program, places_);
        ASSERT_TRUE(association.Register().Done());

        const ToolRun validate = Tool("/usr/bin/desktop-file-validate", {association.DesktopEntryPath()});
        EXPECT_EQ(validate.exitCode, 0) << validate.out.toStdString();

        QString exec;
        for (const QString& line : QString::fromUtf8(ReadBytes(association.DesktopEntryPath())).split('\n')) {
            if (line.startsWith("Exec="))
                exec = line.mid(5);
        }
        const QString document = Document();
        const QStringList command = ParseExec(exec, document);
        ASSERT_GE(command.size(), 1) << exec.toStdString();
        // The program itself, or the link to it when it would need quoting.
        EXPECT_EQ(QFileInfo(command[0]).canonicalFilePath(), QFileInfo(program).canonicalFilePath());
        EXPECT_EQ(command[0] == program, TKAssociation::PlainExecWord(program)) << exec.toStdString();

        const QString argsFile = root_.filePath("args.txt");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PELTO_ARGS", argsFile);
        // Started by the command line read back, and by GLib's launcher (as
        // GNOME, Xfce and others start applications).
        for (const QStringList& start :
             {command, QStringList{"/usr/bin/gio", "launch", association.DesktopEntryPath(), document}}) {
            QFile::remove(argsFile);
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(start[0], start.mid(1));
            ASSERT_TRUE(process.waitForFinished(10000));
            for (int wait = 0; wait < 100 && !QFileInfo::exists(argsFile); ++wait)
                QThread::msleep(20); // gio does not wait for the program
            QThread::msleep(20);
            EXPECT_EQ(QString::fromUtf8(ReadBytes(argsFile)), "1\n" + document + "\n")
                << start[0].toStdString() << ": " << exec.toStdString();
        }
    }
}

// What a file manager does on a double click, through xdg-utils' own
// launcher (which wants a display named; the program never uses it).
// xdg-utils 1.1 splits the Exec line at blanks, quotes or not: a program in
// a folder whose name the entry would quote is named through a link.
TEST_F(AssociationTest, OpeningADocumentStartsTheProgramWithIt)
{
    const QString argsFile = root_.filePath("args.txt");
    for (const QString& folder : {QString("apps"), QString("my apps"), QString("tab\there"), QString("a$b `c` it's"),
                                  QString("say \"hi\"")}) {
        SCOPED_TRACE(folder.toStdString());
        program_ = root_.filePath(folder + "/pelto");
        ASSERT_TRUE(
            MakeExecutable(program_, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + argsFile.toUtf8() + "'\n"));
        const KFileResult registered = Association().Register();
        ASSERT_TRUE(registered.Done()) << registered.error.toStdString();
        EXPECT_TRUE(registered.note.isEmpty()) << registered.note.toStdString();
        QFile::remove(argsFile);
        const QString document = Document();
        const ToolRun run = Tool("/usr/bin/xdg-open", {document}, QString(), ":0");
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(ReadBytes(argsFile)), "1\n" + document + "\n");
    }
    // Removing takes the link away with the rest.
    ASSERT_TRUE(Association().Remove().Done());
    EXPECT_FALSE(QFileInfo(Association().ProgramLinkPath()).isSymLink());
    EXPECT_TRUE(SameTree({}, Places()));
}

TEST_F(AssociationTest, WhereEvenTheLinkWouldNeedQuotesTheResultSaysSo)
{
    // The association's own places in a folder with a blank: the entry quotes
    // the program, which GLib's launcher starts and xdg-open cannot.
    places_ = {root_.filePath("my data"), root_.filePath("config")};
    const KFileResult registered = Association().Register();
    ASSERT_TRUE(registered.Done()) << registered.error.toStdString();
    EXPECT_TRUE(registered.note.contains("xdg-open")) << registered.note.toStdString();
    EXPECT_TRUE(registered.note.contains(program_)) << registered.note.toStdString();
    EXPECT_FALSE(QFileInfo(Association().ProgramLinkPath()).exists());
    EXPECT_TRUE(ReadBytes(Association().DesktopEntryPath()).contains("Exec=\"" + program_.toUtf8() + "\" %f"));
}

TEST_F(AssociationTest, AFileOfTheLinksNameThatIsNotOursStays)
{
    ASSERT_TRUE(WriteFile(Association().ProgramLinkPath(), "someone's"));
    const auto before = Places();
    const KFileResult registered = Association().Register();
    ASSERT_TRUE(registered.Failed());
    EXPECT_TRUE(registered.error.contains(Association().ProgramLinkPath())) << registered.error.toStdString();
    EXPECT_TRUE(SameTree(before, Places()));
}

TEST_F(AssociationTest, MissingDatabaseToolsAreNamedAndNothingIsWritten)
{
    struct Case {
        QStringList present;
        QStringList named;
    };
    const std::vector<Case> cases{
        {{}, {"update-mime-database", "update-desktop-database"}},
        {{"update-mime-database"}, {"update-desktop-database"}},
        {{"update-desktop-database"}, {"update-mime-database"}},
    };
    Populate();
    const auto before = Places();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.present.join(",").toStdString());
        QDir(root_.filePath("bin")).removeRecursively();
        const EnvGuard path("PATH", ToolFolder(c.present));
        const KFileResult result = Association().Register();
        ASSERT_TRUE(result.Failed());
        for (const QString& tool : c.named)
            EXPECT_TRUE(result.error.contains(tool)) << result.error.toStdString();
        for (const QString& tool : c.present)
            EXPECT_FALSE(result.error.contains(tool)) << result.error.toStdString();
        EXPECT_TRUE(SameTree(before, Places()));
    }
}

TEST_F(AssociationTest, AFailingToolTakesBackWhatWasWritten)
{
    const QByteArray failing = "#!/bin/sh\necho 'cannot write the cache' >&2\nexit 3\n";
    for (bool populated : {false, true}) {
        if (populated)
            Populate();
        const auto before = Places();
        for (const QString& broken : {TKAssociation::kMimeDatabaseTool, TKAssociation::kDesktopDatabaseTool}) {
            SCOPED_TRACE((broken + (populated ? " populated" : " empty")).toStdString());
            QDir(root_.filePath("bin")).removeRecursively();
            const QString working = broken == TKAssociation::kMimeDatabaseTool ? TKAssociation::kDesktopDatabaseTool
                                                                               : TKAssociation::kMimeDatabaseTool;
            const EnvGuard path("PATH", ToolFolder({working}, {{broken, failing}}));
            const KFileResult result = Association().Register();
            ASSERT_TRUE(result.Failed());
            EXPECT_TRUE(result.error.contains(broken + " が失敗しました（終了コード 3）"))
                << result.error.toStdString();
            EXPECT_TRUE(result.error.contains("cannot write the cache"));
            EXPECT_TRUE(SameTree(before, Places()));
        }
    }
}

TEST_F(AssociationTest, AProgramThatIsNotThereIsNotRegistered)
{
    ASSERT_TRUE(MakeExecutable(root_.filePath("100% sure/pelto"), ReadBytes(program_)));
    for (const QString& program : {root_.filePath("gone/pelto"), QString("pelto"), root_.filePath("my documents"),
                                   root_.filePath("100% sure/pelto")}) {
        const KFileResult result = TKAssociation(program, places_).Register();
        ASSERT_TRUE(result.Failed());
        EXPECT_TRUE(result.error.contains(program)) << result.error.toStdString();
        EXPECT_TRUE(SameTree({}, Places()));
    }
}

// What "make install" puts in place: the same type and icons, and the menu
// entry that opens the documents.
TEST_F(AssociationTest, TheInstallationOpensDocumentsToo)
{
    const QString prefix = root_.filePath("prefix");
    const ToolRun install =
        Tool("/usr/bin/cmake", {"--install", PELTO_BINARY_DIR, "--prefix", prefix, "--component", "desktop"});
    ASSERT_EQ(install.exitCode, 0) << install.out.toStdString() << install.err.toStdString();
    const QString share = prefix + "/share";
    EXPECT_EQ(ReadBytes(share + "/mime/packages/pelto.xml"), TKAssociation::MimeDefinition());
    for (int size : TKAssociation::kIconSizes) {
        const QString icon = QString("/icons/hicolor/%1x%1/mimetypes/application-x-pelto-document.png").arg(size);
        EXPECT_EQ(ReadBytes(share + icon),
                  ReadBytes(QString(PELTO_SOURCE_DIR "/src/resources/pelto-document%1.png").arg(size)));
    }
    const QString entry = share + "/applications/pelto.desktop";
    EXPECT_TRUE(ReadBytes(entry).contains("\nMimeType=application/x-pelto-document;\n"));
    const ToolRun validate = Tool("/usr/bin/desktop-file-validate", {entry});
    EXPECT_EQ(validate.exitCode, 0) << validate.out.toStdString();

    // Nothing registered by the program: the installed files alone do it.
    EXPECT_EQ(Tool("/usr/bin/xdg-mime", {"query", "filetype", Document()}, share).out, kType);
    EXPECT_EQ(Tool("/usr/bin/xdg-mime", {"query", "default", kType}, share).out, "pelto.desktop");
}

TEST(AssociationPlaces, UserPlacesFollowTheXdgVariables)
{
    const EnvGuard data("XDG_DATA_HOME", "/tmp/somewhere/data");
    const EnvGuard config("XDG_CONFIG_HOME", "/tmp/somewhere/config");
    const TKAssociationPlaces places = TKAssociationPlaces::ForUser();
    EXPECT_EQ(places.DataDir, "/tmp/somewhere/data");
    EXPECT_EQ(places.ConfigDir, "/tmp/somewhere/config");
}

// The default-application list: adding then removing gives back the text,
// whatever it held before.
TEST(MimeAppsList, AddingThenRemovingGivesBackTheText)
{
    const QString id = TKAssociation::kDesktopId;
    struct Case {
        const char* name;
        QString text;
        QString added;
    };
    const std::vector<Case> cases{
        {"no file", "", "[Default Applications]\napplication/x-pelto-document=pelto-file.desktop;\n"},
        {"other groups", "[Added Associations]\ntext/plain=a.desktop;\n",
         "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n"
         "application/x-pelto-document=pelto-file.desktop;\n"},
        {"group with others",
         "[Default Applications]\ntext/plain=a.desktop;\n\n[Added Associations]\ntext/plain=a.desktop;\n",
         "[Default Applications]\ntext/plain=a.desktop;\napplication/x-pelto-document=pelto-file.desktop;\n\n"
         "[Added Associations]\ntext/plain=a.desktop;\n"},
        {"former choice", "[Default Applications]\napplication/x-pelto-document = other.desktop;b.desktop\n",
         "[Default Applications]\napplication/x-pelto-document =pelto-file.desktop; other.desktop;b.desktop\n"},
        {"comments and blanks", "# mine\n\n[Default Applications]\n# keep\n\n",
         "# mine\n\n[Default Applications]\n# keep\napplication/x-pelto-document=pelto-file.desktop;\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto change = AddDefault(c.text, kType, id);
        EXPECT_EQ(change.Text, c.added);
        EXPECT_EQ(RemoveDefault(change.Text, kType, id, change.AddedGroup), c.text);
    }
}

TEST(MimeAppsList, RemovingTakesOnlyOurChoice)
{
    const QString id = TKAssociation::kDesktopId;
    // The user put another choice first after we registered: ours goes, the
    // rest stays.
    EXPECT_EQ(RemoveDefault("[Default Applications]\napplication/x-pelto-document=a.desktop;pelto-file.desktop;\n",
                            kType, id, false),
              "[Default Applications]\napplication/x-pelto-document=a.desktop;\n");
    // A choice of our entry goes with the entry, whoever made it.
    EXPECT_EQ(
        AddDefault("[Default Applications]\napplication/x-pelto-document=pelto-file.desktop;x.desktop;\n", kType, id)
            .Text,
        "[Default Applications]\napplication/x-pelto-document=pelto-file.desktop;x.desktop;\n");
    EXPECT_EQ(RemoveDefault("[Default Applications]\napplication/x-pelto-document=pelto-file.desktop;x.desktop;\n",
                            kType, id, false),
              "[Default Applications]\napplication/x-pelto-document=x.desktop;\n");
    // A group that had more in it when we added it is not ours to take away.
    EXPECT_EQ(RemoveDefault("[Default Applications]\ntext/plain=b.desktop;\napplication/x-pelto-document="
                            "pelto-file.desktop;\n",
                            kType, id, true),
              "[Default Applications]\ntext/plain=b.desktop;\n");
    // Another group's line of the type is not a default.
    const QString added = "[Added Associations]\napplication/x-pelto-document=pelto-file.desktop;\n";
    EXPECT_EQ(RemoveDefault(added, kType, id, true), added);
}

TEST(AssociationRecordFile, NamesOfAnyKindComeBack)
{
    QTemporaryDir dir;
    association_files::AssociationRecord record;
    record.Folders = {"/a b/c", "/with\nnewline"};
    record.Files = {"/100% sure/x.png"};
    record.Generated = {"/d/mime.cache"};
    record.CreatedMimeApps = true;
    const QString path = dir.filePath("record");
    ASSERT_TRUE(WriteBytes(path, association_files::FormatRecord(record)));
    EXPECT_EQ(association_files::ReadRecord(path), record);
    EXPECT_EQ(association_files::ReadRecord(dir.filePath("none")), association_files::AssociationRecord());
}

} // namespace
