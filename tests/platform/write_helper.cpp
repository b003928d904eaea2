// The file writer in a process of its own, for what a test process cannot
// do to itself: end by a signal halfway through a file, or write as an
// ordinary user although the tests run as root.
//
//   platform-write-helper [--as-nobody] write [--force] NAME TEXT
//       writes TEXT to NAME; prints the error on standard output and the
//       note on standard error; exit status 0 or 1
//   platform-write-helper [--as-nobody] signal NAME SIGNAL
//       starts NAME, writes part of it, and raises SIGNAL
//   platform-write-helper watch NAME SIGNAL
//       watches NAME as a temporary file and raises SIGNAL
#include "platform/file_write.h"
#include "platform/temporary_names.h"

#include <QByteArray>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

int Usage()
{
    std::fputs("usage: platform-write-helper [--as-nobody] write [--force] NAME TEXT | signal NAME SIGNAL | watch NAME "
               "SIGNAL\n",
               stderr);
    return 2;
}

// The superuser becomes nobody:nogroup with no other groups.
bool BecomeNobody()
{
    if (geteuid() != 0)
        return true;
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "--as-nobody") == 0) {
        if (!BecomeNobody()) {
            std::perror("setuid");
            return 3;
        }
        ++i;
    }
    if (i >= argc)
        return Usage();
    const char* command = argv[i++];
    if (std::strcmp(command, "write") == 0) {
        platform::TKReadOnly readOnly = platform::TKReadOnly::roRefuse;
        if (i < argc && std::strcmp(argv[i], "--force") == 0) {
            readOnly = platform::TKReadOnly::roReplace;
            ++i;
        }
        if (argc - i != 2)
            return Usage();
        const QByteArray text(argv[i + 1]);
        QByteArray note;
        const QByteArray error = platform::WriteFileNamed(
            argv[i], [&text](QIODevice& out) { return platform::WriteAll(out, text.constData(), text.size()); },
            nullptr, readOnly, &note);
        std::fputs(error.constData(), stdout);
        std::fputs(note.constData(), stderr);
        return error.isEmpty() ? 0 : 1;
    }
    if (argc - i != 2)
        return Usage();
    const QByteArray name(argv[i]);
    const int signal = std::atoi(argv[i + 1]);
    if (std::strcmp(command, "signal") == 0) {
        platform::TKOutputFile file(name);
        if (!file.Open() || !file.Write(QByteArray(100000, 'x'))) {
            std::fputs(file.Error().constData(), stdout);
            return 1;
        }
        std::raise(signal);
        return 0;  // a signal the program ignores
    }
    if (std::strcmp(command, "watch") == 0) {
        const platform::TKTemporaryName watched(name);
        if (!watched.Watched())
            return 1;
        std::raise(signal);
        return 0;
    }
    return Usage();
}
