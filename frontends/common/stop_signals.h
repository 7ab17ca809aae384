// Ctrl-C (SIGINT), SIGTERM and SIGPIPE (standard output a pipe whose reader
// has gone, as `| head`) in a run without a window: they end the run
// cleanly, its other outputs written, as any other end of it.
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

namespace vexal::frontends {

// The run was asked to stop by `signal`.
struct Interrupted {
  int signal = 0;
};

// Installs the handlers for SIGINT, SIGTERM and SIGPIPE, for the rest of
// the process, unless the process was started with the signal ignored.
void CatchStopSignals();

// The signal that asked the run to stop; 0 while none has.
int StopSignal();

}  // namespace vexal::frontends
