/*
 * Routes SIGINT and SIGTERM to one handler that stores the signal number in g_stop, which callers
 * poll through the pointer StopSignal returns.
 */
#include "app/StopSignals.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int signal) {
    g_stop = signal;
}

}  // namespace

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

const volatile std::sig_atomic_t* StopSignal() {
    return &g_stop;
}
