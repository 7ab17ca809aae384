// An X server of a test's own (Xvfb, which shows nothing), on a display
// number the server chooses itself among those free, so that tests run side
// by side, and beside a desktop, never meet. A test without Xvfb installed
// skips.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vexal::test {

// The program `name` as the PATH finds it; none when it is not there.
inline std::optional<std::filesystem::path> FindProgram(std::string_view name) {
  const char* path = std::getenv("PATH");
  const std::string_view directories = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= directories.size();) {
    const std::size_t colon = std::min(directories.find(':', start), directories.size());
    const std::filesystem::path candidate = std::filesystem::path(directories.substr(start, colon - start)) / name;
    if (colon > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = colon + 1;
  }
  return std::nullopt;
}

class OwnXServer {
 public:
  // Starts the server and waits until it takes connections; `error` says
  // why when it cannot (ok() is false).
  OwnXServer() {
    const std::optional<std::filesystem::path> xvfb = FindProgram("Xvfb");
    if (!xvfb) {
      error_ = "no Xvfb";
      return;
    }
    int ready[2];
    if (::pipe(ready) != 0) {
      error_ = "no pipe";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      // The server writes its display number to the pipe once it listens.
      const std::string fd = std::to_string(ready[1]);
      const char* const args[] = {xvfb->c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                                  "-nolisten", "tcp", "-noreset", nullptr};
      ::execv(xvfb->c_str(), const_cast<char* const*>(args));
      ::_exit(127);
    }
    ::close(ready[1]);
    std::string number;
    pollfd wait{.fd = ready[0], .events = POLLIN, .revents = 0};
    while (number.find('\n') == std::string::npos && ::poll(&wait, 1, 20'000) > 0) {
      char chunk[16];
      const ssize_t got = ::read(ready[0], chunk, sizeof chunk);
      if (got <= 0) break;
      number.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(ready[0]);
    if (number.find('\n') == std::string::npos) {
      error_ = "Xvfb did not start";
      Kill();
      return;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
  }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;
  ~OwnXServer() { Kill(); }

  bool ok() const { return !display_.empty(); }
  const std::string& error() const { return error_; }
  // As DISPLAY names it: ":N".
  const std::string& display() const { return display_; }

  // Ends the server, as a desktop session ends, and waits for it.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

}  // namespace vexal::test
