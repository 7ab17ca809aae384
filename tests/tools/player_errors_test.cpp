// What the player says to a command line it cannot use: one line on
// standard error that names what is wrong, and exit status 2, before the
// game starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace vexal::test {
namespace {

struct Played {
  bool exited = false;  // false when a signal (an abort) ended it
  int status = -1;
  std::string out;
  std::string err;
};

class PlayerErrorsTest : public ::testing::Test {
 protected:
  TempDirectory dir_;

  PlayerErrorsTest() {
    dir_.Write("keys.txt", "look\n");
    dir_.Write("a file", "");
  }

  Played Play(const std::string& args, const std::string& environment = "") {
    const std::string command = "cd '" + dir_.path().string() + "' && " + environment + " " + VEXAL_PLAYER_BINARY +
                                " " + args + " >out.txt 2>err.txt </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir_.Read("out.txt"), dir_.Read("err.txt")};
  }
};

struct Refusal {
  std::string args;
  std::string line;  // the one line on standard error
};

// Each run is refused up front: nothing on standard output (the game did
// not start), one line, status 2.
void ExpectRefused(const Played& run, const Refusal& refusal) {
  SCOPED_TRACE(refusal.args);
  ASSERT_TRUE(run.exited) << "ended by a signal";
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, refusal.line + "\n");
}

TEST_F(PlayerErrorsTest, APathThatCannotServeIsRefusedBeforeTheGameStarts) {
  const std::string game = std::string(" --game '") + VEXAL_HELLO_GAME_DIR + "'";
  const std::vector<Refusal> refusals = {
      {"--keys .", "vexal: cannot read the key script .: it is a directory, not a file"},
      {"--keys nope.txt", "vexal: cannot read the key script nope.txt: No such file or directory"},
      // A file whose reading fails midway.
      {"--keys /proc/self/mem", "vexal: cannot read the key script /proc/self/mem: Input/output error"},
      {"--keys keys.txt --printer .", "vexal: cannot write the printer file .: it is a directory, not a file"},
      {"--headless --printer nope/p.txt",
       "vexal: cannot write the printer file nope/p.txt: its directory nope cannot be used: No such file or directory"},
      {"--headless --printer 'a file/p.txt'",
       "vexal: cannot write the printer file a file/p.txt: a file is not a directory"},
      {"--headless --screenshot nope/s.png",
       "vexal: cannot write the screenshot nope/s.png: its directory nope cannot be used: No such file or directory"},
      {"--headless --screenshot .", "vexal: cannot write the screenshot .: it is a directory, not a file"},
      {"--headless --screenshots 'a file'", "vexal: cannot write screenshots to a file: cannot make it: Not a directory"},
      {"--headless --drive C=nope",
       "vexal: drive C: stands for nope, which cannot be used: No such file or directory"},
      {"--headless --drive-a 'a file'", "vexal: drive A: stands for a file, which cannot be used: it is not a directory"},
  };
  for (const Refusal& refusal : refusals) {
    ExpectRefused(Play(refusal.args + game), refusal);
    // The window is never opened for a run that cannot start.
    ExpectRefused(Play(refusal.args + game, "SDL_VIDEODRIVER=dummy"), refusal);
  }
}

TEST_F(PlayerErrorsTest, TheScreenshotIsCheckedBeforeAWholeGame) {
  // The game would play to its end before the screenshot was written.
  const Played run = Play(std::string("--headless --game '") + VEXAL_DEMO_GAME_DIR + "' --keys '" +
                          VEXAL_DEMO_SOURCE_DIR + "/walkthrough.keys' --screenshot gone/end.png --printer p.txt");
  ExpectRefused(run, {"screenshot", "vexal: cannot write the screenshot gone/end.png: its directory gone cannot be "
                                    "used: No such file or directory"});
  EXPECT_EQ(dir_.Read("p.txt"), "");
}

}  // namespace
}  // namespace vexal::test
