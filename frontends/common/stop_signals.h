// Ctrl-C (SIGINT), SIGTERM, SIGHUP (the terminal has gone: an ssh
// connection dropped, a terminal window closed) and SIGPIPE (standard output
// a pipe whose reader has gone, as `| head`) in a run without a window:
// they end the run cleanly, its other outputs written (the snapshot to
// resume from among them), as any other end of it.
//
// The handler only notes the signal. A front end looks at the note in each
// of the machine's calls to it (a long message calls at every scroll, as it
// waits for the retrace) and between the stretches of the cycle (a program
// that computes without calling the machine), and ends the run by throwing
// Interrupted. A read of standard input is interrupted too, so a run that
// waits for a line ends at once. A second signal before the run has ended
// ends the process at once, as the signal does by default.
//
// A window has SDL's handlers instead, which close it.
#pragma once

#include <csignal>
#include <string>
#include <string_view>

namespace vexal::frontends {

// Each signal that stops the run, with what the player calls it in the
// line that says what stopped it.
struct StopSignalName {
  int signal;
  std::string_view name;
};
inline constexpr StopSignalName kStopSignals[] = {
    {SIGINT, "Ctrl-C (SIGINT)"},
    {SIGTERM, "SIGTERM"},
    {SIGHUP, "SIGHUP: the terminal has gone"},
    {SIGPIPE, "SIGPIPE: what read the output has ended"},
};

// The name of `signal` in kStopSignals; "signal N" for any other.
std::string NameOfStopSignal(int signal);

// The run was asked to stop by `signal`.
struct Interrupted {
  int signal = 0;
};

// Installs the handlers for the stop signals, for the rest of the process,
// unless the process was started with the signal ignored.
void CatchStopSignals();

// The signal that asked the run to stop; 0 while none has.
int StopSignal();

}  // namespace vexal::frontends
