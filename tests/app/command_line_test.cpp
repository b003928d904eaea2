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

// Through the shell, for the redirections; no display of any kind.
Result RunDesktop(const QStringList& args, const QString& redirect = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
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

}  // namespace
