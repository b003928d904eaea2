#pragma once
// Runs the built pelto-render as a script would, in a private home folder.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

// Debian's python3 with the icalendar module (python3-icalendar), or empty.
inline QString DebianPython()
{
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
        if (candidate.isEmpty())
            continue;
        QProcess p;
        p.start(candidate, {"-c", "import icalendar, dateutil"});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return candidate;
    }
    return {};
}


struct RunResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class RenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(work_.isValid());
        QDir(home_.path()).mkpath("runtime");
        QFile::setPermissions(home_.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The tool sees a private home folder and no display.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home_.path());
        env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        env.insert("XDG_DATA_HOME", home_.filePath("data"));
        env.insert("XDG_CACHE_HOME", home_.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", home_.filePath("runtime"));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");  // the tool picks the offscreen platform itself
        if (!lang_.isEmpty()) {
            // Only LANG speaks: the user's locale as a desktop session sets it.
            for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANGUAGE"})
                env.remove(QLatin1String(name));
            env.insert("LANG", lang_);
        }
        return env;
    }

    // The tool run under the locale lang (LANG alone), as Render runs it.
    RunResult RenderUnder(const QString& lang, const QStringList& args)
    {
        lang_ = lang;
        RunResult r = Render(args);
        lang_.clear();
        return r;
    }

    RunResult Render(const QStringList& args, const QString& folder = QString())
    {
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.setWorkingDirectory(folder.isEmpty() ? work_.path() : folder);
        p.start(PELTO_RENDER, args);
        EXPECT_TRUE(p.waitForFinished(120000)) << args.join(' ').toStdString();
        RunResult r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // The tool run by the shell, "$0" standing for it and "$@" for args:
    // for redirections the tool itself never sees ("exec \"$0\" \"$@\" >&-").
    RunResult RenderInShell(const QString& script, const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.setWorkingDirectory(work_.path());
        p.start("/bin/sh", QStringList{"-c", script, PELTO_RENDER} + args);
        EXPECT_TRUE(p.waitForFinished(120000)) << script.toStdString();
        RunResult r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // The tool run by an ordinary user (nobody, when the tests run as root,
    // through util-linux's setpriv) in the work folder, made writable for
    // everyone as a shared folder is; false when no such run can be made.
    bool RenderAsUser(const QStringList& args, RunResult& r)
    {
        QStringList command{PELTO_RENDER};
        if (geteuid() == 0) {
            const QString setpriv = QStandardPaths::findExecutable("setpriv");
            if (setpriv.isEmpty())
                return false;
            command = QStringList{setpriv, "--reuid=65534", "--regid=65534", "--clear-groups", PELTO_RENDER};
        }
        if (!userHome_) {
            userHome_ = std::make_unique<QTemporaryDir>();
            QFile::setPermissions(userHome_->path(), QFileDevice::Permissions(0x7777));
            QFile::setPermissions(work_.path(), QFileDevice::Permissions(0x7777));
            // The runtime folder must be the user's own and private.
            const QByteArray runtime = QFile::encodeName(userHome_->filePath("runtime"));
            QDir().mkdir(userHome_->filePath("runtime"));
            if (geteuid() == 0) {
                EXPECT_EQ(chown(runtime.constData(), 65534, 65534), 0);
            }
            QFile::setPermissions(userHome_->filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                      QFileDevice::ExeOwner);
        }
        QProcessEnvironment env = Environment();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(name, userHome_->path());
        env.insert("XDG_RUNTIME_DIR", userHome_->filePath("runtime"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work_.path());
        p.start(command.first(), command.mid(1) + args);
        EXPECT_TRUE(p.waitForFinished(120000)) << args.join(' ').toStdString();
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return true;
    }

    RunResult RenderRedirected(const QStringList& args, const QString& redirect)
    {
        return RenderInShell(QStringLiteral("exec \"$0\" \"$@\" ") + redirect, args);
    }

    QString Work(const QString& name) const { return work_.filePath(name); }
    QByteArray WorkBytes(const QByteArray& name) const { return QFile::encodeName(work_.path()) + '/' + name; }

    QStringList WorkFiles() const
    {
        return QDir(work_.path()).entryList(QDir::Files, QDir::Name);
    }

    // A first start's document with one switch changed.
    QString DocumentWith(const QString& name, const QString& line, const QString& replacement)
    {
        const QString path = Work(name);
        EXPECT_EQ(Render({"init", path}).exitCode, 0);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        EXPECT_TRUE(text.contains(line)) << line.toStdString();
        text.replace(line, replacement);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.left(2));
        f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return path;
    }

    QTemporaryDir home_;
    QTemporaryDir work_;
    QString lang_;  // non-empty: the LANG the tool runs under
    std::unique_ptr<QTemporaryDir> userHome_;
};

// The locales the tests run the programs under (scripts/setup.sh makes
// them): whether the system has lang, as `locale -a` spells it.
inline bool HasLocale(const QString& lang)
{
    QProcess p;
    p.start("locale", {"-a"});
    if (!p.waitForFinished(30000))
        return false;
    QString spelled = lang;
    spelled.replace(QLatin1String("UTF-8"), QLatin1String("utf8"));
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n').contains(spelled);
}
