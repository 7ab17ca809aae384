// What the tests that use the installed programs as a person would share:
// a command line run in a test's own directory, and a printer transcript
// read as one line of text.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "support/temp_directory.h"

namespace vexal::test {

// Runs `command` through the shell in `dir`, its output and errors in the
// file `log` there; the exit status, or -1 when it did not exit.
inline int RunIn(const TempDirectory& dir, const std::string& command, const std::string& log) {
  const int raw = std::system(("cd '" + dir.path().string() + "' && " + command + " >" + log + " 2>&1").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A transcript without its line ends, so that a sentence can be found
// wherever the game broke its lines.
inline std::string WithoutLineEnds(std::string_view transcript) {
  std::string text;
  for (const char c : transcript) {
    if (c != '\r' && c != '\n') text += c;
  }
  return text;
}

}  // namespace vexal::test
