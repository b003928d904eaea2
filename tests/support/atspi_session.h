#pragma once
// A desktop of its own for the accessibility tests: an X server (Xvfb), a
// session bus and the AT-SPI bus, started before the QApplication and
// stopped after it. CI runs as root without a display, standard input or a
// session bus; nothing here uses the machine's own.
//
// The test program then runs on the xcb platform with Qt's AT-SPI bridge
// switched on, and asks atspi_probe.py (python3-pyatspi) what a screen
// reader sees of its windows, or has it type keys through the X server.

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <vector>

class TKAtSpiSession {
public:
    TKAtSpiSession() = default;
    ~TKAtSpiSession();
    TKAtSpiSession(const TKAtSpiSession&) = delete;
    TKAtSpiSession& operator=(const TKAtSpiSession&) = delete;

    // Starts the three and points this process's environment at them
    // (DISPLAY, DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR, the xcb platform,
    // the accessibility bridge). False, with the reason, when one of them
    // could not be started.
    bool Start(QString* error);

private:
    pid_t Spawn(const std::vector<QByteArray>& argv, int outputFd);
    void StopAll();

    std::vector<pid_t> groups_;  // each child leads a process group of its own
    QByteArray runtimeDir_;
};

// The outcome of one run of the probe.
struct TKProbeResult {
    bool finished = false;
    int exitCode = -1;
    QStringList lines;  // standard output, line by line
    QString errors;     // standard error
};

// Runs tests/support/atspi_probe.py with the arguments while this process
// keeps handling its events (the probe asks this very process over D-Bus).
TKProbeResult RunProbe(const QStringList& arguments, int timeoutMs = 30000);
