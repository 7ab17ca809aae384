// vexal-make given paths that are no source, or outputs it cannot write:
// each refused in one line that names the path and why, with exit status
// 1, never an abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

#include "support/make_tool.h"
#include "support/temp_directory.h"

namespace vexal::make {
namespace {

using test::RunMake;
using test::TempDirectory;

struct Refusal {
  const char* args;
  const char* line;  // all that is said on standard error
};

// Each run is refused with status 1 and its one line; the timeout tells a
// hang from a refusal.
void ExpectRefused(const TempDirectory& dir, std::span<const Refusal> refusals) {
  for (const Refusal& refusal : refusals) {
    const test::MakeRun run = RunMake(dir, refusal.args, "timeout 60");
    EXPECT_EQ(run.status, 1) << refusal.args;
    EXPECT_EQ(run.err, std::string(refusal.line) + "\n") << refusal.args;
  }
}

TEST(MakeInputs, ASourceThatIsNoFileIsRefusedInOneLine) {
  const TempDirectory dir;
  std::filesystem::create_directories(dir.path() / "folder");
  // A source folder whose messages.txt is a folder.
  dir.Write("src/game.s", "  .text\n");
  std::filesystem::create_directories(dir.path() / "src/messages.txt");
  const Refusal refusals[] = {
      {"messages folder -o out", "vexal-make: cannot read folder: it is a directory, not a file"},
      {"pictures folder -o out", "vexal-make: cannot read folder: it is a directory, not a file"},
      {"reference --update folder", "vexal-make: cannot read folder: it is a directory, not a file"},
      {"messages missing.txt -o out", "vexal-make: cannot read missing.txt: No such file or directory"},
      {"game src -o out", "vexal-make: cannot read src/messages.txt: it is a directory, not a file"},
      // An endless device is read only as far as a source may reach.
      {"messages /dev/zero -o out", "vexal-make: cannot read /dev/zero: it holds more than 16777216 bytes"},
  };
  ExpectRefused(dir, refusals);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
}

TEST(MakeInputs, AnOutputThatCannotBeWrittenIsNamedWithTheReason) {
  const TempDirectory dir;
  dir.Write("messages.txt", "[0]\nHello.\n");
  // A folder where a file goes, and a file on a disk that is full.
  std::filesystem::create_directories(dir.path() / "taken/VEXAL2");
  std::filesystem::create_directories(dir.path() / "taken/vexal.inc");
  std::filesystem::create_directories(dir.path() / "full");
  std::filesystem::create_symlink("/dev/full", dir.path() / "full/VEXAL2");
  std::filesystem::create_directories(dir.path() / "folder.png");
  const Refusal refusals[] = {
      {"messages messages.txt -o taken", "vexal-make: cannot write taken/VEXAL2: Is a directory"},
      {"messages messages.txt -o full", "vexal-make: cannot write full/VEXAL2: No space left on device"},
      {"include -o taken", "vexal-make: cannot write taken/vexal.inc: Is a directory"},
      {"unpack " VEXAL_HELLO_GAME_DIR " 30 --title -o folder.png", "vexal-make: cannot create folder.png: Is a directory"},
  };
  ExpectRefused(dir, refusals);
}

}  // namespace
}  // namespace vexal::make
