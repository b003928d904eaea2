// The desktop program's --help and --version: on standard output, without
// a display, and a failure when standard output does not take them.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Through the shell, for the redirections; no display of any kind, or
// the one named.
Result RunDesktop(const QStringList& args, const QString& redirect = QString(), const QString& display = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    if (!display.isEmpty())
        env.insert("DISPLAY", display);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start("/bin/sh", QStringList{"-c", "exec \"$0\" \"$@\" " + redirect, PELTO_DESKTOP} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

TEST(DesktopCommandLine, HelpAndVersionNeedNoDisplay)
{
    const Result help = RunDesktop({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: pelto [DOCUMENT]\n")) << help.out.toStdString();
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    EXPECT_EQ(RunDesktop({"-h"}).out, help.out);
    // What the manual page is made from: the remembered document, the
    // window's keys, the environment, the files and the exit status.
    for (const char* part : {"last opened or saved", "Keys in the window:\n  F1 ", "Ctrl+Shift+S", "PgUp", "Home",
                             "Environment:\n  TZ ", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                             "Files:\n  $XDG_CONFIG_HOME/pelto/last-document", "Exit status:\n  0 "})
        EXPECT_TRUE(help.out.contains(part)) << part;
    const Result version = RunDesktop({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "pelto 0.3.0\n");
}

TEST(DesktopCommandLine, AFullOrClosedOutputFails)
{
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("--version")}) {
        const Result full = RunDesktop({option}, ">/dev/full");
        EXPECT_EQ(full.exitCode, 1);
        EXPECT_EQ(full.err, "pelto: standard output: No space left on device\n");
        const Result closed = RunDesktop({option}, ">&-");
        EXPECT_EQ(closed.exitCode, 1);
        EXPECT_EQ(closed.err, "pelto: standard output: Bad file descriptor\n");
    }
}

// Without a display the window cannot open: a clear message that points at
// pelto-render, and exit status 1, not Qt's abort.
TEST(DesktopCommandLine, WithoutADisplayAClearMessage)
{
    const Result none = RunDesktop({});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err,
              "pelto: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"
              "pelto-render draws the same pictures and lists without a display; see 'pelto-render --help'.\n");
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_EQ(RunDesktop({"some.plq"}).exitCode, 1);

    // A display that is named but not there: Qt's reason, in our words.
    const Result gone = RunDesktop({}, QString(), QStringLiteral(":97"));
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_TRUE(gone.err.startsWith("pelto: cannot open the window on the display :97 (")) << gone.err.toStdString();
    EXPECT_TRUE(gone.err.endsWith("pelto-render draws the same pictures and lists without a display; see "
                                  "'pelto-render --help'.\n"))
        << gone.err.toStdString();
    EXPECT_FALSE(gone.err.contains("Reinstalling")) << gone.err.toStdString();
}

}  // namespace
