/*
 * Registers and removes the program as the opener of its document type, in the freedesktop data
 * and config folders of the user, or of the system for an administrator. Register writes the type
 * package, desktop entry, icons and, when needed, a program link through a Journal that can undo
 * them. It also adds a default to mimeapps.list, runs the two database tools and writes a record
 * of everything it made. Remove reads that record so it deletes only what came with the
 * association, then settles the databases again. Refresh only reruns the tools, and
 * RegisterFileType picks one of the three by its flag.
 */
#include "persist/association.h"

#include "persist/association_files.h"
#include "platform/system.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <set>
#include <vector>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitAssociationResource()
{
    // Registers the compiled-in resource that holds the ":/association/..." files. Register calls
    // MimeDefinition, which runs this, before it reads the icons, so the resource is in place by
    // then.
    Q_INIT_RESOURCE(association);
}

namespace {

using namespace association_files;

// A database tool that has not finished by then is taken as failed.
constexpr int kToolTimeoutMs = 60000;
// How much of a failed tool's error output a message quotes.
constexpr int kToolErrorChars = 400;

// These are the first lines of the failure messages; the reason is appended after the newline.
const QString kRegisterFailed = QStringLiteral("データファイルとの関連付けを行えませんでした。\n");
const QString kRemoveFailed = QStringLiteral("データファイルとの関連付けの解除を完了できませんでした。\n");

// Strips trailing slashes so paths compare and join uniformly, while a lone "/" is kept. For
// example, "/home/a//" becomes "/home/a".
QString WithoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString MimeDir(const TKAssociationPlaces& places)
{
    return places.DataDir + QStringLiteral("/mime");
}

QString ApplicationsDir(const TKAssociationPlaces& places)
{
    return places.DataDir + QStringLiteral("/applications");
}

// Any tool other than the MIME database tool is taken to be the desktop database tool.
QString ToolPackage(const QString& tool)
{
    return tool == TKAssociation::kMimeDatabaseTool ? QStringLiteral("shared-mime-info")
                                                    : QStringLiteral("desktop-file-utils");
}

// The tools that are not on PATH, each with the package that brings it.
QStringList MissingTools()
{
    QStringList missing;
    for (const QString& tool : {TKAssociation::kMimeDatabaseTool, TKAssociation::kDesktopDatabaseTool}) {
        // findExecutable searches PATH. Each missing tool is listed with the package to install,
        // in full-width parentheses.
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool + QStringLiteral("（") + ToolPackage(tool) + QStringLiteral("）");
    }
    return missing;
}

// Runs a database tool on its folder; an empty text when it succeeded.
QString RunTool(const QString& tool, const QString& folder)
{
    // The tool is resolved through PATH again here, so a tool that has vanished since the check is
    // reported rather than started.
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return QStringLiteral("%1 が見つかりません（%2）。").arg(tool, ToolPackage(tool));
    QProcess process;
    // Separate channels keep stderr apart so it alone can be quoted. Standard input comes from the
    // null device so a tool that reads input does not wait forever.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(path, {folder});
    if (!process.waitForStarted(kToolTimeoutMs))
        return QStringLiteral("%1 を起動できません：%2").arg(tool, process.errorString());
    // On timeout the child is killed and reaped before returning, so the QProcess is not destroyed
    // while it is still running.
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("%1 が終わりません。").arg(tool);
    }
    // A crash counts as failure even when the exit code it reports is 0.
    const bool crashed = process.exitStatus() != QProcess::NormalExit;
    if (!crashed && process.exitCode() == 0)
        return {};
    // Quotes at most 400 characters of the trimmed stderr, decoded as local 8-bit text.
    const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed().left(kToolErrorChars);
    const QString how = crashed ? QStringLiteral("異常終了") : QStringLiteral("終了コード %1").arg(process.exitCode());
    return QStringLiteral("%1 が失敗しました（%2）。%3")
        .arg(tool, how, output.isEmpty() ? QString() : QStringLiteral("\n") + output);
}

// The names directly inside a folder.
std::set<QString> Entries(const QString& folder)
{
    // Holds full paths, not bare names, including hidden and system entries, so they compare
    // directly with the brought-in paths.
    std::set<QString> names;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        names.insert(folder + QLatin1Char('/') + name);
    return names;
}

bool HasFiles(const QString& folder, const QStringList& nameFilters)
{
    // This is true as soon as one matching file exists anywhere below the folder. A missing folder
    // yields false.
    QDirIterator it(folder, nameFilters, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    return it.hasNext();
}

bool RemoveEntry(const QString& path)
{
    // A real directory is removed with its content, but a symlink to a directory loses only the
    // link. A path that neither exists nor is a dangling link counts as removed.
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return !info.exists() && !info.isSymLink() ? true : QFile::remove(path);
}

// Brings a database up to date after files of ours came or went. When
// nothing is left in it for the tool to describe, the database files that
// registering brought in are taken away instead of rebuilt. The desktop
// database (mimeinfo.cache) is taken away whenever it came with us: the
// entries beside ours did without one before.
QString SettleDatabase(const QString& folder, const QString& tool, const QStringList& sourceFilters,
                       const std::set<QString>& broughtIn)
{
    if (!QFileInfo(folder).isDir())
        return {};
    // The MIME tool's sources lie in the packages subfolder, while the desktop tool reads its
    // folder directly.
    const QString sources = tool == TKAssociation::kMimeDatabaseTool ? folder + QStringLiteral("/packages") : folder;
    const auto ours = [&](const QString& path) { return broughtIn.count(path) > 0; };
    const QString cache = folder + QStringLiteral("/mimeinfo.cache");
    // A mimeinfo.cache that this run or an earlier registration brought in is only deleted and
    // never rebuilt, whatever other entries remain.
    if (tool == TKAssociation::kDesktopDatabaseTool && ours(cache)) {
        if (!RemoveEntry(cache))
            return QStringLiteral("%1 を削除できません。").arg(cache);
        return {};
    }
    // With no source files left, the database files named as brought in are deleted instead of
    // rebuilt. Everything else in the folder is left alone.
    if (!HasFiles(sources, sourceFilters)) {
        for (const QString& entry : Entries(folder)) {
            if (ours(entry) && !RemoveEntry(entry))
                return QStringLiteral("%1 を削除できません。").arg(entry);
        }
        return {};
    }
    // A tool failure ends settling early, and the emptied media-type folders are then left in
    // place.
    const QString error = RunTool(tool, folder);
    if (!error.isEmpty())
        return error;
    // A media-type folder that came with our type and now holds nothing.
    for (const QString& entry : broughtIn) {
        // rmdir removes only empty folders, so a brought-in folder that still holds files stays.
        if (entry.startsWith(folder + QLatin1Char('/')) && QFileInfo(entry).isDir())
            QDir().rmdir(entry);
    }
    return {};
}

QString SettleMime(const TKAssociationPlaces& places, const std::set<QString>& broughtIn)
{
    return SettleDatabase(MimeDir(places), TKAssociation::kMimeDatabaseTool, {QStringLiteral("*.xml")}, broughtIn);
}

QString SettleApplications(const TKAssociationPlaces& places, const std::set<QString>& broughtIn)
{
    return SettleDatabase(ApplicationsDir(places), TKAssociation::kDesktopDatabaseTool, {QStringLiteral("*.desktop")},
                          broughtIn);
}

// Removes the folders that are empty now, deepest first.
void RemoveEmptyFolders(const std::set<QString>& folders)
{
    // Sorting by length, longest first, puts every child before its parent. A parent emptied by
    // removing its child can then be removed too, while rmdir leaves non-empty folders alone.
    std::vector<QString> ordered(folders.begin(), folders.end());
    std::sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& folder : ordered)
        QDir().rmdir(folder);
}

// Everything Register changes, so that a failure can take it back: files
// with their former content, the folders it made.
class Journal {
public:
    // Makes the folder with its missing parents and remembers which it made.
    bool MakePath(const QString& folder, std::set<QString>& made)
    {
        // Walks up to the first existing ancestor and collects the missing folders outermost
        // first, stopping at the root, where path() returns itself. For example, "/a/b/c" with
        // only "/a" present gives "/a/b", then "/a/b/c".
        QStringList missing;
        for (QString f = WithoutTrailingSeparator(folder); !QFileInfo::exists(f); f = QFileInfo(f).path()) {
            missing.prepend(f);
            if (f == QFileInfo(f).path())
                break;
        }
        // Each made folder goes both into the journal, for undo, and into the caller's set, for
        // the record. If mkdir fails partway, the folders made so far stay recorded so that they
        // can be removed.
        for (const QString& f : missing) {
            if (!QDir().mkdir(f))
                return false;
            folders_.insert(f);
            made.insert(f);
        }
        return true;
    }

    // Writes a file whole or not at all; an empty text on success.
    QString Write(const QString& path, const QByteArray& bytes)
    {
        QFile old(path);
        Former former{path, old.exists(), {}};
        // The former content is kept for undo. If it cannot be read, nothing is written. Identical
        // content is neither written nor journaled, so undo leaves it alone.
        if (former.existed) {
            if (!old.open(QIODevice::ReadOnly))
                return path + QStringLiteral("\n") + old.errorString();
            former.bytes = old.readAll();
            if (former.bytes == bytes)
                return {};
        }
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves the old file in place.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return path + QStringLiteral("\n") + file.errorString();
        // The change is journaled only after the commit succeeded, so undo never touches a file
        // this call did not change.
        files_.push_back(std::move(former));
        return {};
    }

    // Makes path a symbolic link to target, replacing a link of ours; an
    // empty text on success.
    QString Link(const QString& path, const QString& target)
    {
        const QFileInfo old(path);
        // A link that already points at the target, compared as absolute paths, is kept and not
        // journaled.
        if (old.isSymLink() && old.symLinkTarget() == QFileInfo(target).absoluteFilePath())
            return {};
        // A dangling link fails exists() but is still counted as existing. Its target is saved so
        // undo can recreate the link.
        Former former{path, old.exists() || old.isSymLink(), {}, old.isSymLink() ? old.symLinkTarget() : QString()};
        if (former.existed && !QFile::remove(path))
            return path + QStringLiteral("\n") + QStringLiteral("置き換えられません。");
        if (!QFile::link(target, path))
            return path;
        files_.push_back(std::move(former));
        return {};
    }

    // Puts every file back as it was.
    void UndoFiles()
    {
        // Undo walks in reverse so a path written twice ends in its earliest state. New paths are
        // removed, links are relinked to their former target, and other files get their former
        // bytes back. Failures here are ignored.
        for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
            if (!it->existed) {
                QFile::remove(it->path);
                continue;
            }
            if (!it->linkTarget.isEmpty()) {
                QFile::remove(it->path);
                QFile::link(it->linkTarget, it->path);
                continue;
            }
            QSaveFile file(it->path);
            if (file.open(QIODevice::WriteOnly) && file.write(it->bytes) == it->bytes.size())
                file.commit();
        }
        // The list is cleared so that a second call does nothing.
        files_.clear();
    }
    const std::set<QString>& Folders() const { return folders_; }

private:
    struct Former {
        QString path;
        bool existed = false;
        QByteArray bytes;
        QString linkTarget;  // a symbolic link it was
    };
    std::vector<Former> files_;
    std::set<QString> folders_;
};

// Sets exists to whether the file opened, so a file that cannot be read counts as absent. Such a
// file yields empty bytes.
QByteArray ReadAll(const QString& path, bool* exists = nullptr)
{
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadOnly);
    if (exists)
        *exists = ok;
    return ok ? file.readAll() : QByteArray();
}

// The string escapes of a desktop entry value.
QString EscapeValue(const QString& value)
{
    // Backslash, newline, tab and carriage return become desktop-entry escapes, and a leading
    // space becomes "\s" so readers do not trim it. For example, " a\b" becomes "\sa\\b".
    QString out;
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += ch;
        }
    }
    if (out.startsWith(QLatin1Char(' ')))
        out.replace(0, 1, QStringLiteral("\\s"));
    return out;
}

} // namespace

TKAssociationPlaces TKAssociationPlaces::ForUser()
{
    // When Qt reports no writable location, this falls back to ~/.local/share and ~/.config.
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return {WithoutTrailingSeparator(data), WithoutTrailingSeparator(config)};
}

TKAssociationPlaces TKAssociationPlaces::ForSystem()
{
    return {QStringLiteral("/usr/local/share"), QStringLiteral("/etc/xdg")};
}

TKAssociationPlaces TKAssociationPlaces::ForCurrentUser()
{
    // An administrator registers system-wide, and everyone else registers in their own folders.
    return platform::IsAdministrator() ? ForSystem() : ForUser();
}

TKAssociation::TKAssociation(QString program, TKAssociationPlaces places)
    : program_(std::move(program)), places_(std::move(places))
{
    // Trailing slashes are stripped so every derived path, and the prefix tests in Remove, join
    // with exactly one slash.
    places_.DataDir = WithoutTrailingSeparator(places_.DataDir);
    places_.ConfigDir = WithoutTrailingSeparator(places_.ConfigDir);
}

QString TKAssociation::DesktopEntryPath() const
{
    return ApplicationsDir(places_) + QLatin1Char('/') + kDesktopId;
}

QString TKAssociation::MimePackagePath() const
{
    return MimeDir(places_) + QStringLiteral("/packages/pelto-file.xml");
}

QString TKAssociation::IconPath(int size) const
{
    return places_.DataDir + QStringLiteral("/icons/hicolor/%1x%1/mimetypes/").arg(size) + kIconName +
           QStringLiteral(".png");
}

QString TKAssociation::MimeAppsPath() const
{
    return places_.ConfigDir + QStringLiteral("/mimeapps.list");
}

QString TKAssociation::RecordPath() const
{
    return places_.DataDir + QStringLiteral("/pelto/file-association.list");
}

QString TKAssociation::ProgramLinkPath() const
{
    // The link sits beside the record, in the same data subfolder.
    return QFileInfo(RecordPath()).path() + QStringLiteral("/pelto");
}

QString TKAssociation::ExecProgram() const
{
    // Exec names the program itself when it needs no quoting, or when the link path would need
    // quoting as well. Otherwise it names the link. For example, "/opt/my app/pelto" under
    // "/home/u/.local/share" gives "/home/u/.local/share/pelto/pelto".
    return PlainExecWord(program_) || !PlainExecWord(ProgramLinkPath()) ? program_ : ProgramLinkPath();
}

QByteArray TKAssociation::MimeDefinition()
{
    // A function-local static runs the resource setup exactly once, even across threads.
    static const bool loaded = (InitAssociationResource(), true);
    (void)loaded;
    // If the resource is absent, this returns empty bytes, which Register treats as a failure.
    return ReadAll(QStringLiteral(":/association/pelto-mime.xml"));
}

bool TKAssociation::PlainExecWord(const QString& path)
{
    // These are the characters a shell or an Exec line treats specially; control characters are
    // refused too. An empty path is never plain.
    static const QString reserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`");
    return !path.isEmpty() && std::none_of(path.begin(), path.end(), [](QChar ch) {
        return reserved.contains(ch) || ch.category() == QChar::Other_Control;
    });
}

QString TKAssociation::ExecArgument(const QString& argument)
{
    // Quoted only when it has to be: some launchers (xdg-open of xdg-utils
    // 1.1) take the program as the first blank-separated word, unquoted.
    const bool quote = !PlainExecWord(argument);
    // Inside quotes, a double quote, backquote, dollar sign and backslash each get a backslash. A
    // percent sign is doubled everywhere, since Exec expands field codes. EscapeValue then doubles
    // every backslash again, so "/a b\c" ends as "/a b\\\\c" in quotes.
    QString text = quote ? QStringLiteral("\"") : QString();
    for (const QChar ch : argument) {
        if (quote &&
            (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') || ch == QLatin1Char('\\')))
            text += QLatin1Char('\\');
        if (ch == QLatin1Char('%'))
            text += QLatin1Char('%');
        text += ch;
    }
    if (quote)
        text += QLatin1Char('"');
    return EscapeValue(text);
}

QString TKAssociation::DesktopEntry() const
{
    // TryExec names the real program, while Exec passes the opened file through %f. NoDisplay
    // keeps the entry out of menus.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Pelto\n"
                          "GenericName=Calendar Pictures\n"
                          "GenericName[ja]=カレンダー画像\n"
                          "Comment=Opens Pelto documents\n"
                          "Comment[ja]=Peltoファイルを開きます\n"
                          "TryExec=") +
           EscapeValue(program_) + QStringLiteral("\nExec=") + ExecArgument(ExecProgram()) +
           QStringLiteral(" %f\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n"
                          "MimeType=") +
           kMimeType + QStringLiteral(";\n");
}

KFileResult TKAssociation::Register() const
{
    const QFileInfo program(program_);
    // The program must be an absolute path to an existing executable file. A relative path would
    // break once launched from elsewhere.
    if (!program.isAbsolute() || !program.isFile() || !program.isExecutable())
        return KFileResult::Fail(kRegisterFailed + QStringLiteral("関連付けるプログラムが見つかりません。\n") +
                                 program_);
    // The desktop entry could only write it as "%%", which GLib's launcher
    // does not take back when it looks for the program.
    if (program_.contains(QLatin1Char('%')))
        return KFileResult::Fail(kRegisterFailed +
                                 QStringLiteral("「%」を含むパスのプログラムは関連付けられません。\n") + program_);
    // Missing tools are checked before anything is written, so such a failure changes nothing.
    const QStringList missing = MissingTools();
    if (!missing.isEmpty())
        return KFileResult::Fail(kRegisterFailed + QStringLiteral("必要なプログラムが見つかりません：\n") +
                                 missing.join(QLatin1Char('\n')) +
                                 QStringLiteral("\nインストールしてから、もう一度実行してください。"));

    // The record of an earlier run is read and extended, so files and folders made then stay
    // marked as ours.
    AssociationRecord record = ReadRecord(RecordPath());
    Journal journal;
    std::set<QString> broughtIn; // database files that appear in this run
    // Undoes this run's files, then settles both databases against what this run brought in, then
    // removes the folders this run made. Settling first deletes the database files that would keep
    // those folders from being empty.
    const auto fail = [&](const QString& why) {
        journal.UndoFiles();
        SettleMime(places_, broughtIn);
        SettleApplications(places_, broughtIn);
        RemoveEmptyFolders(journal.Folders());
        return KFileResult::Fail(kRegisterFailed + why);
    };
    const auto write = [&](const QString& path, const QByteArray& bytes) {
        // The parent folders are made first, and every folder made is added to the record.
        if (!journal.MakePath(QFileInfo(path).path(), record.Folders))
            return QStringLiteral("フォルダーを作れません。\n") + QFileInfo(path).path();
        const QString error = journal.Write(path, bytes);
        return error.isEmpty() ? error : QStringLiteral("ファイルを書き込めません。\n") + error;
    };

    std::vector<std::pair<QString, QByteArray>> files{{MimePackagePath(), MimeDefinition()},
                                                      {DesktopEntryPath(), DesktopEntry().toUtf8()}};
    for (int size : kIconSizes) {
        // An icon of this name that was here before us (an installed
        // package's) serves the type as well and stays untouched.
        const QString path = IconPath(size);
        // A path already named by the record came with an earlier registration and is rewritten.
        if (QFileInfo::exists(path) && !record.Files.count(path))
            continue;
        files.emplace_back(path, ReadAll(QStringLiteral(":/association/document%1.png").arg(size)));
    }
    for (const auto& [path, bytes] : files) {
        // Empty bytes mean a built-in resource is missing.
        if (bytes.isEmpty())
            return fail(QStringLiteral("組み込みのファイルがありません。"));
        if (const QString error = write(path, bytes); !error.isEmpty())
            return fail(error);
        // A path enters the record only once its write has succeeded.
        record.Files.insert(path);
    }

    // The link an Exec line names instead of a program it would have to
    // quote. Something else of that name, not ours, is not replaced.
    const QString link = ProgramLinkPath();
    if (ExecProgram() == link) {
        const QFileInfo there(link);
        // Only a real file or folder of that name stops registration, and only when the record
        // does not name it. A symlink is replaced.
        if ((there.exists() || there.isSymLink()) && !there.isSymLink() && !record.Files.count(link))
            return fail(QStringLiteral("同じ名前のファイルがあります。\n") + link);
        if (!journal.MakePath(QFileInfo(link).path(), record.Folders))
            return fail(QStringLiteral("フォルダーを作れません。\n") + QFileInfo(link).path());
        if (const QString error = journal.Link(link, program_); !error.isEmpty())
            return fail(QStringLiteral("リンクを作れません。\n") + error);
        record.Files.insert(link);
    }

    bool mimeAppsExisted = false;
    const QString mimeApps = QString::fromUtf8(ReadAll(MimeAppsPath(), &mimeAppsExisted));
    const MimeAppsChange change = AddDefault(mimeApps, kMimeType, kDesktopId);
    // The file is written when the default changed the text or when the file did not exist, so a
    // fresh mimeapps.list is created in either case.
    if (change.Text != mimeApps || !mimeAppsExisted) {
        if (const QString error = write(MimeAppsPath(), change.Text.toUtf8()); !error.isEmpty())
            return fail(error);
        // Both flags are ORed, so a later run never clears what an earlier run recorded. Remove
        // relies on them to delete the file or the group.
        record.CreatedMimeApps = record.CreatedMimeApps || !mimeAppsExisted;
        record.AddedDefaultGroup = record.AddedDefaultGroup || change.AddedGroup;
    }

    for (const auto& [folder, tool] :
         {std::pair{MimeDir(places_), kMimeDatabaseTool}, std::pair{ApplicationsDir(places_), kDesktopDatabaseTool}}) {
        // Every entry that appears across a tool run is marked brought in and recorded as
        // generated, even when the tool fails. This lets fail and a later Remove delete them.
        const std::set<QString> before = Entries(folder);
        const QString error = RunTool(tool, folder);
        for (const QString& entry : Entries(folder)) {
            if (!before.count(entry)) {
                broughtIn.insert(entry);
                record.Generated.insert(entry);
            }
        }
        if (!error.isEmpty())
            return fail(error);
    }

    // The record's own folder goes into the record too.
    if (!journal.MakePath(QFileInfo(RecordPath()).path(), record.Folders))
        return fail(QStringLiteral("フォルダーを作れません。\n") + QFileInfo(RecordPath()).path());
    // The record is written last, so it names everything this run added.
    if (const QString error = write(RecordPath(), FormatRecord(record)); !error.isEmpty())
        return fail(error);
    // Registration has succeeded, but even the link path needs quoting, so the user is told which
    // launcher cannot start it.
    if (!PlainExecWord(ExecProgram()))
        return KFileResult::OkWithNote(
            QStringLiteral("ただし、このプログラムのパスには空白などが含まれるため、xdg-open（xdg-utils 1.1）からは"
                           "起動できません。空白のないフォルダーに置くと起動できます。\n") +
            program_);
    return KFileResult::Ok();
}

KFileResult TKAssociation::Remove() const
{
    const AssociationRecord record = ReadRecord(RecordPath());
    QStringList errors;
    // The entry and the type package carry names only the association uses,
    // so they go even without a record; icons only when they came with us.
    // Nothing else is deleted, whatever a damaged record may name.
    std::vector<QString> files{DesktopEntryPath(), MimePackagePath()};
    for (int size : kIconSizes) {
        if (record.Files.count(IconPath(size)))
            files.push_back(IconPath(size));
    }
    // The link is deleted only when the record names it and it is still a symlink.
    if (record.Files.count(ProgramLinkPath()) && QFileInfo(ProgramLinkPath()).isSymLink())
        files.push_back(ProgramLinkPath());
    bool touchedMime = false, touchedApplications = false;
    for (const QString& path : files) {
        // A link whose program has gone is still there to take away.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            continue;
        if (!QFile::remove(path)) {
            errors << QStringLiteral("ファイルを削除できません。\n") + path;
            continue;
        }
        // Notes which database folders lost a file, so only those are settled below.
        touchedMime = touchedMime || path.startsWith(MimeDir(places_) + QLatin1Char('/'));
        touchedApplications = touchedApplications || path.startsWith(ApplicationsDir(places_) + QLatin1Char('/'));
    }

    bool mimeAppsExisted = false;
    const QString mimeApps = QString::fromUtf8(ReadAll(MimeAppsPath(), &mimeAppsExisted));
    if (mimeAppsExisted) {
        const QString text = RemoveDefault(mimeApps, kMimeType, kDesktopId, record.AddedDefaultGroup);
        // If Register created mimeapps.list and only whitespace remains, the file is deleted.
        // Otherwise it is rewritten only when the text changed.
        if (record.CreatedMimeApps && text.trimmed().isEmpty()) {
            if (!QFile::remove(MimeAppsPath()))
                errors << QStringLiteral("ファイルを削除できません。\n") + MimeAppsPath();
        } else if (text != mimeApps) {
            QSaveFile file(MimeAppsPath());
            const QByteArray bytes = text.toUtf8();
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
                errors << QStringLiteral("ファイルを書き込めません。\n") + MimeAppsPath();
        }
    }

    // Checks whether an earlier registration generated database files in the folder. If it did,
    // that folder is settled even when no file was deleted from it here.
    const auto brought = [&](const QString& folder) {
        return std::any_of(record.Generated.begin(), record.Generated.end(),
                           [&](const QString& entry) { return entry.startsWith(folder + QLatin1Char('/')); });
    };
    if (touchedMime || brought(MimeDir(places_))) {
        if (const QString error = SettleMime(places_, record.Generated); !error.isEmpty())
            errors << error;
    }
    if (touchedApplications || brought(ApplicationsDir(places_))) {
        if (const QString error = SettleApplications(places_, record.Generated); !error.isEmpty())
            errors << error;
    }

    // The record goes after settling, which still reads it. The recorded folders go last, and only
    // the ones that are now empty.
    if (QFileInfo::exists(RecordPath()) && !QFile::remove(RecordPath()))
        errors << QStringLiteral("ファイルを削除できません。\n") + RecordPath();
    RemoveEmptyFolders(record.Folders);
    // Errors are collected rather than stopping early, so every step of removal is attempted.
    if (!errors.isEmpty())
        return KFileResult::Fail(kRemoveFailed + errors.join(QLatin1Char('\n')));
    return KFileResult::Ok();
}

KFileResult TKAssociation::Refresh() const
{
    QStringList errors;
    for (const auto& [folder, tool] :
         {std::pair{MimeDir(places_), kMimeDatabaseTool}, std::pair{ApplicationsDir(places_), kDesktopDatabaseTool}}) {
        // Folders that do not exist are skipped, and every tool error is collected.
        if (!QFileInfo(folder).isDir())
            continue;
        if (const QString error = RunTool(tool, folder); !error.isEmpty())
            errors << error;
    }
    return errors.isEmpty() ? KFileResult::Ok() : KFileResult::Fail(errors.join(QLatin1Char('\n')));
}

KFileResult RegisterFileType(const QString& programFolder, int on)
{
    // The program is taken to be "pelto" inside the given folder. A flag of 1 registers, 0
    // removes, and any other value refreshes.
    const TKAssociation association(programFolder + QStringLiteral("/pelto"), TKAssociationPlaces::ForCurrentUser());
    switch (on) {
    case 1:
        return association.Register();
    case 0:
        return association.Remove();
    default:
        return association.Refresh();
    }
}
