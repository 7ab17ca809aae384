// A test's body in a process of its own: for what must never hang (a run
// that could wait for ever on a FIFO is ended by an alarm, and the test
// fails instead of waiting), and for several players at once.
//
// The child reports through its exit status only; GoogleTest's checks are
// the parent's. Nothing of the parent is torn down in the child: it ends
// with _exit.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>

namespace vexal::test {

class ChildProcess {
 public:
  // Starts `body` in a child that the alarm ends after `seconds`; its
  // result is the exit status (an escaping exception gives 99).
  ChildProcess(unsigned seconds, const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::alarm(seconds);
    int status = 99;
    try {
      status = body();
    } catch (...) {
    }
    std::fflush(nullptr);
    ::_exit(status);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Wait(); }

  // The child's exit status, or -1 when it did not end by itself (the
  // alarm, a crash) or could not be started.
  int Wait() {
    if (pid_ > 0) {
      int raw = 0;
      pid_t waited = -1;
      do {
        waited = ::waitpid(pid_, &raw, 0);
      } while (waited < 0 && errno == EINTR);
      status_ = waited == pid_ && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      pid_ = 0;
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// Runs `body` in a child and waits for it.
inline int RunInChild(unsigned seconds, const std::function<int()>& body) {
  return ChildProcess(seconds, body).Wait();
}

}  // namespace vexal::test
