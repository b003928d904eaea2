/*
 * Builds a private desktop for the accessibility tests and runs the Python probe against it. Start
 * launches Xvfb, a session D-Bus daemon and the AT-SPI bus launcher in that order, each in its own
 * process group recorded in groups_, and exports DISPLAY, DBUS_SESSION_BUS_ADDRESS,
 * XDG_RUNTIME_DIR and the Qt platform variables so that a QApplication created afterwards uses
 * them. StopAll, also run by the destructor and by every failed Start, ends those groups in
 * reverse order and removes the runtime folder. RunProbe runs the probe script while keeping this
 * process's events flowing.
 */
#include "atspi_session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One budget shared by every wait in Start: the display, the bus address and the name check
// together.
constexpr int kStartTimeoutMs = 20000;
const char* const kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

// One line from a pipe, waiting at most until the deadline.
QByteArray ReadLine(int fd, const QDeadlineTimer& deadline)
{
    QByteArray line;
    while (!deadline.hasExpired()) {
        pollfd p{fd, POLLIN, 0};
        // A timeout of at least 1 ms, so a deadline with 0 ms left still polls once rather than
        // blocking; poll errors and timeouts just loop back to the deadline check.
        const int ready = poll(&p, 1, static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        if (ready <= 0)
            continue;
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        // End of file (the writer closed or died) or a read error ends the wait early, returning
        // whatever partial line was read.
        if (n <= 0)
            break;
        if (c == '\n')
            return line;
        line += c;
    }
    return line;
}

bool Executable(const char* path)
{
    return access(path, X_OK) == 0;
}

}  // namespace

TKAtSpiSession::~TKAtSpiSession()
{
    StopAll();
}

pid_t TKAtSpiSession::Spawn(const std::vector<QByteArray>& argv, int outputFd)
{
    // fork returns -1 on failure; callers treat any negative pid as "did not start".
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child: a process group of its own, so that whatever it starts
    // goes with it; ended when the test program ends, however it ends; no
    // standard input; the output descriptor kept open.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    std::vector<char*> args;
    for (const QByteArray& a : argv)
        args.push_back(const_cast<char*>(a.constData()));
    args.push_back(nullptr);
    if (outputFd >= 0)
        fcntl(outputFd, F_SETFD, 0);
    execvp(args[0], args.data());
    // Reached only if execvp failed; 127 is the usual shell code for a command that could not run.
    _exit(127);
}

bool TKAtSpiSession::Start(QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        // Undoes whatever had already been started, so a failed Start leaves no processes or
        // folder behind.
        StopAll();
        return false;
    };
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/dbus-daemon", kBusLauncher})
        if (!Executable(tool))
            return fail(QStringLiteral("%1 is missing (scripts/setup.sh installs it)").arg(tool));

    const QDeadlineTimer deadline(kStartTimeoutMs);
    runtimeDir_ = QDir::tempPath().toLocal8Bit() + "/pelto-atspi-XXXXXX";
    // mkdtemp replaces the XXXXXX in runtimeDir_'s buffer in place, so the member then holds the
    // real folder name.
    if (!mkdtemp(runtimeDir_.data()))
        return fail(QStringLiteral("no runtime folder: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    qputenv("XDG_RUNTIME_DIR", runtimeDir_);

    // The X server tells the display it found free on a pipe.
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return fail(QStringLiteral("pipe failed"));
    const pid_t x = Spawn({"Xvfb", "-displayfd", QByteArray::number(pipeFds[1]), "-screen", "0", "1280x1024x24",
                           "-nolisten", "tcp", "-noreset"},
                          pipeFds[1]);
    // The parent closes its write end so that, if Xvfb exits without writing, ReadLine sees end of
    // file instead of waiting out the deadline.
    close(pipeFds[1]);
    if (x < 0)
        return fail(QStringLiteral("Xvfb did not start"));
    // Recorded before the display is read, so a failure from here on still ends this group.
    groups_.push_back(x);
    const QByteArray display = ReadLine(pipeFds[0], deadline).trimmed();
    close(pipeFds[0]);
    if (display.isEmpty())
        return fail(QStringLiteral("Xvfb named no display"));
    // Xvfb writes a bare number such as 3; the variable needs the ":3" form.
    qputenv("DISPLAY", ":" + display);

    // A session bus; it prints its address on a pipe.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return fail(QStringLiteral("pipe failed"));
    const pid_t bus = Spawn({"dbus-daemon", "--session", "--nofork", "--nosyslog",
                             "--print-address=" + QByteArray::number(pipeFds[1])},
                            pipeFds[1]);
    close(pipeFds[1]);
    if (bus < 0)
        return fail(QStringLiteral("dbus-daemon did not start"));
    groups_.push_back(bus);
    const QByteArray address = ReadLine(pipeFds[0], deadline).trimmed();
    close(pipeFds[0]);
    if (address.isEmpty())
        return fail(QStringLiteral("dbus-daemon gave no address"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    // The accessibility bus, registered on the session bus as org.a11y.Bus;
    // its registry is started on demand.
    const pid_t launcher = Spawn({kBusLauncher, "--launch-immediately"}, -1);
    if (launcher < 0)
        return fail(QStringLiteral("at-spi-bus-launcher did not start"));
    groups_.push_back(launcher);

    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    qunsetenv("WAYLAND_DISPLAY");
    // The bus launcher is ready once it owns its name.
    while (!deadline.hasExpired()) {
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/dbus-send"),
                    {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                     "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"});
        // Each check waits at most 5 s; a reply without "boolean true" means the name is not owned
        // yet, so it retries every 50 ms until the shared deadline.
        if (probe.waitForFinished(5000) && probe.readAllStandardOutput().contains("boolean true"))
            return true;
        QThread::msleep(50);
    }
    return fail(QStringLiteral("the AT-SPI bus did not come up"));
}

void TKAtSpiSession::StopAll()
{
    // Last started first: the bus launcher, the session bus, the X server.
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
        // The negative pid signals the whole group; the child's setpgid(0, 0) made its group id
        // equal its pid, so anything it spawned is reached too.
        kill(-*it, SIGTERM);
        // Up to 100 polls of 20 ms, about 2 s, for the leader to exit before the SIGKILL.
        for (int i = 0; i < 100; ++i) {
            if (waitpid(*it, nullptr, WNOHANG) != 0)
                break;
            QThread::msleep(20);
        }
        kill(-*it, SIGKILL);
        waitpid(*it, nullptr, WNOHANG);
    }
    groups_.clear();
    if (!runtimeDir_.isEmpty()) {
        QDir(QString::fromLocal8Bit(runtimeDir_)).removeRecursively();
        runtimeDir_.clear();
    }
}

TKProbeResult RunProbe(const QStringList& arguments, int timeoutMs)
{
    TKProbeResult result;
    QProcess probe;
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    probe.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    // An event loop is used instead of waitForFinished because the probe queries this process over
    // D-Bus, which must keep answering while it waits.
    QObject::connect(&probe, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&probe, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    probe.start(QStringLiteral("/usr/bin/python3"),
                QStringList{QStringLiteral(PELTO_SOURCE_DIR "/tests/support/atspi_probe.py")} + arguments);
    // The probe asks this process over D-Bus: its events must go on.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // If start failed at once or the probe already exited, the loop is skipped rather than waiting
    // for the timer.
    if (probe.state() != QProcess::NotRunning)
        loop.exec();
    if (probe.state() != QProcess::NotRunning) {
        probe.kill();
        probe.waitForFinished();
        result.errors = QStringLiteral("the probe did not finish in time\n");
    } else {
        // A crash counts as not finished even though an exit code is still read.
        result.finished = probe.exitStatus() == QProcess::NormalExit;
        result.exitCode = probe.exitCode();
    }
    result.lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    result.errors += QString::fromUtf8(probe.readAllStandardError());
    return result;
}
