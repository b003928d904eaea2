#pragma once
// Temporary files that must not outlive the program. While a
// TKTemporaryName lives, a signal that ends the program (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGPIPE, SIGXCPU, SIGXFSZ) removes the file first, and
// the program then ends by that signal as it would have. Signals the
// program handles or ignores itself are left to it.
//
// The file writer names its temporary file only for the moment it takes to
// rename it into place where the system allows unnamed files (O_TMPFILE),
// and for the whole writing elsewhere.

#include <QByteArray>

namespace platform {

class TKTemporaryName {
public:
    // Watches the file of this name (given as the system takes it). A name
    // too long to be kept, or a moment when every place for one is taken,
    // leaves it unwatched.
    explicit TKTemporaryName(const QByteArray& name);
    ~TKTemporaryName();
    TKTemporaryName(const TKTemporaryName&) = delete;
    TKTemporaryName& operator=(const TKTemporaryName&) = delete;

    bool Watched() const { return slot_ >= 0; }

private:
    int slot_ = -1;
};

}  // namespace platform
