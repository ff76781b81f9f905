#include "app/headless/StopRequest.h"

#include <signal.h>

namespace {

volatile sig_atomic_t stopSignal = 0;

void Ask(int signal) {
    stopSignal = signal;
}

}  // namespace

void StopRequest::Install() {
    struct sigaction ask {};
    ask.sa_handler = Ask;
    sigemptyset(&ask.sa_mask);
    // The handler is used once: the next signal finds the default, which ends the process.
    ask.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &ask, nullptr);
    sigaction(SIGINT, &ask, nullptr);
    signal(SIGXFSZ, SIG_IGN);
}

bool StopRequest::Requested() {
    return stopSignal != 0;
}

int StopRequest::Finish(int code) {
    const int caught = stopSignal;
    if (caught == 0) return code;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(caught, &fallback, nullptr);
    raise(caught);
    return code;
}
