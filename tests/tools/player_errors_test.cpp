// What the player says to a command line it cannot use: one line on
// standard error that names what is wrong, and exit status 2, before the
// game starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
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
      // A device that never ends, read only as far as a key script may reach.
      {"--keys /dev/zero", "vexal: cannot read the key script /dev/zero: it holds more than 16777216 bytes"},
      {"--keys keys.txt --printer .", "vexal: cannot write the printer file .: it is a directory, not a file"},
      {"--headless --printer nope/p.txt",
       "vexal: cannot write the printer file nope/p.txt: its directory nope cannot be used: No such file or directory"},
      {"--headless --printer 'a file/p.txt'",
       "vexal: cannot write the printer file a file/p.txt: a file is not a directory"},
      {"--headless --screenshot nope/s.png",
       "vexal: cannot write the screenshot nope/s.png: its directory nope cannot be used: No such file or directory"},
      {"--headless --screenshot .", "vexal: cannot write the screenshot .: it is a directory, not a file"},
      {"--headless --screenshots 'a file'", "vexal: cannot write screenshots to a file: cannot make it: Not a directory"},
      {"--headless --save-dir 'a file'", "vexal: cannot keep saved games in a file: cannot make it: Not a directory"},
      {"--headless --save-dir 'a file/saves'",
       "vexal: cannot keep saved games in a file/saves: cannot make it: Not a directory"},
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

// A save directory the player chose itself, which the user may not know
// of, is named as such, with the option that gives another.
TEST_F(PlayerErrorsTest, ADefaultSaveDirectoryThatCannotServeSaysHowToGiveAnother) {
  const std::string data = (dir_.path() / "a file").string();
  ExpectRefused(Play(std::string("--headless --game '") + VEXAL_HELLO_GAME_DIR + "'", "XDG_DATA_HOME='" + data + "'"),
                {"default save place", "vexal: cannot keep saved games in " + data +
                                           "/vexal/hello: cannot make it: Not a directory (the default place; "
                                           "--save-dir DIR gives another)"});
}

TEST_F(PlayerErrorsTest, TheScreenshotIsCheckedBeforeAWholeGame) {
  // The game would play to its end before the screenshot was written.
  const Played run = Play(std::string("--headless --game '") + VEXAL_DEMO_GAME_DIR + "' --keys '" +
                          VEXAL_DEMO_SOURCE_DIR + "/walkthrough.keys' --screenshot gone/end.png --printer p.txt");
  ExpectRefused(run, {"screenshot", "vexal: cannot write the screenshot gone/end.png: its directory gone cannot be "
                                    "used: No such file or directory"});
  EXPECT_EQ(dir_.Read("p.txt"), "");
}

TEST_F(PlayerErrorsTest, AGameFolderThatIsMissingOrLacksAGameFileIsRefused) {
  namespace fs = std::filesystem;
  for (const char* file : {"VEXAL1", "VEXAL2", "VEXAL3", "vexal4", "DISK1.PIX", "DISK2.PIX"}) {
    fs::create_directories(dir_.path() / "game");
    fs::copy_file(fs::path(VEXAL_HELLO_GAME_DIR) / file, dir_.path() / "game" / file);
  }
  // The names are matched without regard to case, as DOS matches them.
  fs::rename(dir_.path() / "game/VEXAL2", dir_.path() / "game/vexal2");
  const std::string here = fs::canonical(dir_.path()).string();
  const std::vector<std::pair<std::string, Refusal>> cases = {
      {"", {"--game nope", "vexal: the game folder nope cannot be used: No such file or directory"}},
      {"", {"--game 'a file'", "vexal: the game folder a file cannot be used: it is not a directory"}},
      {"VEXAL1", {"--game game", "vexal: cannot read the game file VEXAL1 (looked for game/VEXAL1, no such file in " +
                                     here + "/game)"}},
      {"vexal4", {"--game game", "vexal: cannot read the game file vexal4 (looked for game/vexal4, no such file in " +
                                     here + "/game)"}},
  };
  for (const auto& [remove, refusal] : cases) {
    if (!remove.empty()) fs::rename(dir_.path() / "game" / remove, dir_.path() / remove);
    ExpectRefused(Play("--headless " + refusal.args), refusal);
    ExpectRefused(Play(refusal.args, "SDL_VIDEODRIVER=dummy"), refusal);
    if (!remove.empty()) fs::rename(dir_.path() / remove, dir_.path() / "game" / remove);
  }
  // An empty program, which once ran its zeros for ever (the timeout tells
  // a hang from a refusal).
  fs::rename(dir_.path() / "game/VEXAL1", dir_.path() / "VEXAL1");
  dir_.Write("game/VEXAL1", "");
  ExpectRefused(Play("--headless --game game", "timeout 30"),
                {"--game game", "vexal: cannot read the game file ./game/VEXAL1: it is empty: there is no program"});
  fs::rename(dir_.path() / "VEXAL1", dir_.path() / "game/VEXAL1");
  // Without its pictures the game still starts (a game may have none), and
  // asks for the disk of its title.
  fs::remove(dir_.path() / "game/DISK1.PIX");
  fs::remove(dir_.path() / "game/DISK2.PIX");
  const Played run = Play("--headless --game game");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("nobody is here to change the disk"), std::string::npos) << run.err;
}

TEST_F(PlayerErrorsTest, WithoutAGameFolderMissingGameFilesAreTheSystemsOwnEnd) {
  // As DOS ran it: the system's message, status 0.
  const Played run = Play("--headless nope/DISK1.PIX");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Input file absent/corrupt.\r\r");
}

TEST_F(PlayerErrorsTest, AGameWithoutATitleIsToldOnce) {
  namespace fs = std::filesystem;
  // The demo game with a picture index that puts nothing on either disk;
  // the game asks for its title at the start and at TITLE.
  fs::create_directories(dir_.path() / "game");
  for (const auto& entry : fs::directory_iterator(VEXAL_DEMO_GAME_DIR)) {
    fs::copy_file(entry.path(), dir_.path() / "game" / entry.path().filename());
  }
  dir_.Write("game/vexal4", std::string(256, '\xFF'));
  dir_.Write("title.keys", "title\ntitle\n");
  const Played run = Play("--headless --game game --keys title.keys --seed 1");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string note = "vexal: no title picture (picture 30) in this game\n";
  EXPECT_TRUE(run.err.starts_with(note)) << run.err;
  EXPECT_EQ(run.err.find(note, note.size()), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("picture 30,"), std::string::npos) << run.err;
}

TEST_F(PlayerErrorsTest, ASaveDirectoryThatIsMissingIsMade) {
  dir_.Write("save.keys", "save\none\n");
  const Played run = Play(std::string("--headless --game '") + VEXAL_KEYS_GAME_DIR +
                          "' --keys save.keys --save-dir 'new/saves' --printer p.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(dir_.Read("new/saves/one.GAM").empty()) << dir_.Read("p.txt");
}

}  // namespace
}  // namespace vexal::test
