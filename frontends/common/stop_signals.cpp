#include "stop_signals.h"

#include <csignal>
#include <string>

namespace vexal::frontends {
namespace {

// A signal handler can only leave a note where the program will look: this
// is the one piece of state that has to be global.
volatile std::sig_atomic_t stop_signal = 0;

extern "C" void NoteStopSignal(int signal) { stop_signal = signal; }

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  for (const auto& [signal, name] : kStopSignals) {
    // A signal the player was started to ignore (a job a shell put in the
    // background, nohup) stays ignored.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    // No SA_RESTART: a read that waits for the player returns, so the run
    // notices. SA_RESETHAND: a second signal has its default effect; but
    // each write to an output whose reader has gone raises SIGPIPE, and
    // those after the first fail instead, so that the run still ends with
    // its other outputs written.
    action.sa_flags = signal == SIGPIPE ? 0 : SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

int StopSignal() { return stop_signal; }

std::string NameOfStopSignal(int signal) {
  for (const auto& [number, name] : kStopSignals) {
    if (number == signal) return std::string(name);
  }
  return "signal " + std::to_string(signal);
}

}  // namespace vexal::frontends
