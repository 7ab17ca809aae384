// A program run on a terminal of its own (a pseudo-terminal), typed at as a
// person types: for what the player does only on a terminal (text play
// without a display, line editing). Header-only, as child_process.h.
#pragma once

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vexal::test {

struct TerminalRun {
  std::string seen;  // all the terminal showed
  int status = -1;   // the exit status; -1 when the program did not exit by itself
  // False when the program was still waiting after ten quiet seconds (it
  // missed a key), and was killed.
  bool ended = true;
};

// Keys to type at the terminal. Typed ahead, while the program does not
// read the terminal key by key (between two reads of a line editor), a
// terminal takes some keys for itself (Ctrl-D ends a line it holds): with
// `once_reading_keys` they wait until the program reads key by key again.
//
// With `stopped_first` the program is first stopped and continued, as
// Ctrl-Z and a shell's `fg` do it, the shell setting the terminal for its
// own lines (canonical, echoing) while the program is stopped.
struct Typing {
  Typing(std::string keys = {}, bool once_reading_keys = false,  // NOLINT: a string is keys typed at once
         bool stopped_first = false)
      : keys(std::move(keys)), once_reading_keys(once_reading_keys), stopped_first(stopped_first) {}
  Typing(const char* keys) : Typing(std::string(keys)) {}  // NOLINT: as above
  std::string keys;
  bool once_reading_keys = false;
  bool stopped_first = false;
};

// Stops `child`, sets its terminal as a shell sets it for itself, and
// lets the child go on; false when the child did not stop.
inline bool StopAndContinue(pid_t child, int terminal) {
  int raw = 0;
  // SIGSTOP, as the effect of Ctrl-Z: the program leads a session of its
  // own, where a SIGTSTP would be discarded.
  if (kill(child, SIGSTOP) != 0 || waitpid(child, &raw, WUNTRACED) != child || !WIFSTOPPED(raw)) return false;
  termios modes{};
  tcgetattr(terminal, &modes);
  modes.c_lflag |= ICANON | ECHO;
  tcsetattr(terminal, TCSANOW, &modes);
  return kill(child, SIGCONT) == 0;
}

// Waits, at most ten seconds, until the program on `terminal` (the master
// side, which reads the other side's modes) reads it key by key.
inline bool AwaitReadingKeys(int terminal) {
  for (int waited_ms = 0; waited_ms < 10'000; ++waited_ms) {
    termios modes{};
    if (tcgetattr(terminal, &modes) != 0) return false;
    if ((modes.c_lflag & ICANON) == 0) return true;
    usleep(1000);
  }
  return false;
}

// Runs `argv` in `directory` on a new terminal, with `environment` set
// (`unset` taken out). Each time the terminal shows more, `answer` is
// given all it has shown so far and returns the keys to type, or nothing.
inline TerminalRun RunOnATerminal(const std::filesystem::path& directory, const std::vector<std::string>& argv,
                                  const std::vector<std::pair<std::string, std::string>>& environment,
                                  const std::vector<std::string>& unset,
                                  const std::function<Typing(const std::string& seen)>& answer) {
  TerminalRun run;
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child < 0) return run;
  if (child == 0) {
    for (const std::string& variable : unset) unsetenv(variable.c_str());
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    if (chdir(directory.c_str()) == 0) execv(args[0], args.data());
    _exit(127);
  }
  for (;;) {
    pollfd ready{terminal, POLLIN, 0};
    if (poll(&ready, 1, 10'000) <= 0) {
      run.ended = false;
      kill(child, SIGKILL);
      break;
    }
    char block[512];
    const ssize_t got = read(terminal, block, sizeof block);
    if (got <= 0) break;  // the program has closed the terminal
    run.seen.append(block, static_cast<std::size_t>(got));
    const Typing typing = answer(run.seen);
    const std::string& keys = typing.keys;
    if (keys.empty()) continue;
    if (typing.stopped_first && !StopAndContinue(child, terminal)) break;
    if (typing.once_reading_keys && !AwaitReadingKeys(terminal)) {
      // The program went on reading lines: it would wait for ever.
      run.ended = false;
      kill(child, SIGKILL);
      break;
    }
    if (write(terminal, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) break;
  }
  int raw = 0;
  if (waitpid(child, &raw, 0) == child && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  close(terminal);
  return run;
}

}  // namespace vexal::test
