// vexal-make given paths that are no source: each refused in one line that
// names the path and why, with exit status 1, never an abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/make_tool.h"
#include "support/temp_directory.h"

namespace vexal::make {
namespace {

using test::RunMake;
using test::TempDirectory;

TEST(MakeInputs, ASourceThatIsNoFileIsRefusedInOneLine) {
  const TempDirectory dir;
  std::filesystem::create_directories(dir.path() / "folder");
  // A source folder whose messages.txt is a folder.
  dir.Write("src/game.s", "  .text\n");
  std::filesystem::create_directories(dir.path() / "src/messages.txt");
  const struct {
    const char* args;
    const char* line;
  } cases[] = {
      {"messages folder -o out", "vexal-make: cannot read folder: it is a directory, not a file"},
      {"pictures folder -o out", "vexal-make: cannot read folder: it is a directory, not a file"},
      {"reference --update folder", "vexal-make: cannot read folder: it is a directory, not a file"},
      {"messages missing.txt -o out", "vexal-make: cannot read missing.txt: No such file or directory"},
      {"game src -o out", "vexal-make: cannot read src/messages.txt: it is a directory, not a file"},
      // An endless device is read only as far as a source may reach.
      {"messages /dev/zero -o out", "vexal-make: cannot read /dev/zero: it holds more than 16777216 bytes"},
  };
  for (const auto& c : cases) {
    // The timeout tells a hang from a refusal.
    const test::MakeRun run = RunMake(dir, c.args, "timeout 60");
    EXPECT_EQ(run.status, 1) << c.args;
    EXPECT_EQ(run.err, std::string(c.line) + "\n") << c.args;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
}

}  // namespace
}  // namespace vexal::make
