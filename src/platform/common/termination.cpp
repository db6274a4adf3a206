#include "platform/common/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace plat::common {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t waiting = 0;
int wakePipe[2] = {-1, -1};

void OnSignal(int signal) {
    const int saved = errno;
    if (waiting != 0) {
        // The first request was never taken: the program is not listening.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        raise(signal);
    }
    waiting = 1;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        (void)!write(wakePipe[1], &byte, 1);
    }
    errno = saved;
}

void Drain() {
    if (wakePipe[0] < 0) return;
    char bytes[64];
    while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

// Platform choice: SIGTERM and SIGINT (and SIGHUP, the end of the terminal
// session) ask the game to end as closing its window does, so the game ends
// through its own quit path, with what it keeps on quitting; the original
// had no signals to answer.
void CatchTerminationSignals() {
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

void ReleaseTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

bool TakeTerminationRequest() {
    if (waiting == 0) return false;
    waiting = 0;
    Drain();
    return true;
}

int TerminationWakeDescriptor() { return wakePipe[0]; }

void ClearTerminationRequest() {
    waiting = 0;
    Drain();
}

}  // namespace plat::common
