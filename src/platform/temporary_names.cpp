#include "platform/temporary_names.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace platform {
namespace {

// A handler may only call what is safe in a signal handler: the names are
// kept in fixed storage, each with an atomic state, and removed with
// unlink().
enum SlotState : int { ssFree = 0, ssFilling = 1, ssWatched = 2 };

struct Slot {
    std::atomic<int> state{ssFree};
    char name[PATH_MAX];
};

// More files than are ever being written at one time.
constexpr int kSlots = 16;
std::array<Slot, kSlots> watchedNames;

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXCPU, SIGXFSZ};

void RemoveAndEnd(int signal)
{
    const int saved = errno;
    for (Slot& slot : watchedNames) {
        if (slot.state.load(std::memory_order_acquire) == ssWatched)
            ::unlink(slot.name);
    }
    errno = saved;
    // SA_RESETHAND gave the signal its default action back; raised again, it
    // waits until this handler returns and then ends the program by itself.
    ::raise(signal);
}

void InstallHandlers()
{
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : kEndingSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : kEndingSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
            current.sa_handler == SIG_DFL)
            sigaction(signal, &action, nullptr);
    }
}

}  // namespace

TKTemporaryName::TKTemporaryName(const QByteArray& name)
{
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    if (name.isEmpty() || name.size() >= PATH_MAX || name.contains('\0'))
        return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = ssFree;
        if (!watchedNames[i].state.compare_exchange_strong(expected, ssFilling, std::memory_order_acq_rel))
            continue;
        std::memcpy(watchedNames[i].name, name.constData(), static_cast<size_t>(name.size()));
        watchedNames[i].name[name.size()] = '\0';
        watchedNames[i].state.store(ssWatched, std::memory_order_release);
        slot_ = i;
        return;
    }
}

TKTemporaryName::~TKTemporaryName()
{
    if (slot_ >= 0)
        watchedNames[slot_].state.store(ssFree, std::memory_order_release);
}

}  // namespace platform
