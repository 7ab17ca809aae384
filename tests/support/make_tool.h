// Runs vexal-make in a test directory, as an author runs it in a shell.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_directory.h"

namespace vexal::test {

struct MakeRun {
  int status = -1;
  std::string err;  // what it wrote on standard error
};

// `environment`, when given, is put before the command: "PATH=/nowhere".
inline MakeRun RunMake(const TempDirectory& dir, const std::string& args, const std::string& environment = "") {
  const std::string command = "cd '" + dir.path().string() + "' && " + environment + (environment.empty() ? "" : " ") +
                              VEXAL_MAKE_BINARY + " " + args +
                              " >out.txt 2>err.txt </dev/null";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.Read("err.txt")};
}

}  // namespace vexal::test
