// A program run on a terminal of its own (a pseudo-terminal), typed at as a
// person types: for what the player does only on a terminal (text play
// without a display, line editing). Header-only, as child_process.h.
#pragma once

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vexal::test {

struct TerminalRun {
  std::string seen;  // all the terminal showed
  int status = -1;   // the exit status; -1 when the program did not exit by itself
  // False when the program was still waiting after ten quiet seconds (it
  // missed a key), and was killed.
  bool ended = true;
};

// Runs `argv` in `directory` on a new terminal, with `environment` set
// (`unset` taken out). Each time the terminal shows more, `answer` is
// given all it has shown so far and returns the keys to type, or nothing.
inline TerminalRun RunOnATerminal(const std::filesystem::path& directory, const std::vector<std::string>& argv,
                                  const std::vector<std::pair<std::string, std::string>>& environment,
                                  const std::vector<std::string>& unset,
                                  const std::function<std::string(const std::string& seen)>& answer) {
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
    const std::string keys = answer(run.seen);
    if (!keys.empty() && write(terminal, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) break;
  }
  int raw = 0;
  if (waitpid(child, &raw, 0) == child && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  close(terminal);
  return run;
}

}  // namespace vexal::test
