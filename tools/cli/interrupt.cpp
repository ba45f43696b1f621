#include "tools/cli/interrupt.h"

#include <csignal>

namespace graphics_parcel {

namespace {

volatile std::sig_atomic_t interruptedFlag = 0;

void onInterrupt(int) { interruptedFlag = 1; }

}  // namespace

void endReadingOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read blocked on a pipe returns EINTR and the stream ends.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
}

bool interrupted() { return interruptedFlag != 0; }

}  // namespace graphics_parcel
