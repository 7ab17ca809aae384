// Where the player finds a game, run as a user runs it: a game folder whose
// name holds what the DOS command tail splits at, drives mapped to
// directories, and a working directory that no longer exists.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "png/png_reader.h"
#include "support/temp_directory.h"

namespace vexal::test {
namespace {

namespace fs = std::filesystem;

struct Played {
  bool exited = false;  // false when a signal (an abort) ended it
  int status = -1;
  std::string out;
  std::string err;
};

class PlayerPathsTest : public ::testing::Test {
 protected:
  TempDirectory dir_;

  // Runs the player in `working` (a shell's words) with `args`.
  Played Play(const std::string& working, const std::string& args) {
    const std::string out = (dir_.path() / "out.txt").string();
    const std::string err = (dir_.path() / "err.txt").string();
    const std::string command = "cd '" + dir_.path().string() + "' && " + working + " && exec " +
                                VEXAL_PLAYER_BINARY + " " + args + " >'" + out + "' 2>'" + err + "' </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir_.Read("out.txt"), dir_.Read("err.txt")};
  }
  Played Play(const std::string& args) { return Play("true", args); }

  // Copies the files `names` of the game folder `from` into `to` (below the
  // test's directory).
  void Copy(const fs::path& from, const fs::path& to, const std::vector<std::string>& names) {
    fs::create_directories(dir_.path() / to);
    for (const std::string& name : names) fs::copy_file(from / name, dir_.path() / to / name);
  }

  std::string Path(const fs::path& relative) const { return (dir_.path() / relative).string(); }
};

const std::vector<std::string> kGameFiles = {"VEXAL1", "VEXAL2", "VEXAL3", "vexal4"};
const std::vector<std::string> kWholeGame = {"VEXAL1", "VEXAL2", "VEXAL3", "vexal4", "DISK1.PIX", "DISK2.PIX"};

// The screen at the first wait, the title's, is the hello game's title.
void ExpectTitleShown(const std::string& screenshot) {
  png::Image title;
  png::Image shown;
  ASSERT_EQ(png::ReadPng(VEXAL_HELLO_TITLE_PNG, title), "");
  ASSERT_EQ(png::ReadPng(screenshot, shown), "") << screenshot;
  EXPECT_TRUE(shown.pixels == title.pixels) << screenshot;
}

TEST_F(PlayerPathsTest, AGameFolderMayHaveBlanksAndCommasInItsName) {
  Copy(VEXAL_HELLO_GAME_DIR, "my games, old/hello world", kWholeGame);
  for (const std::string& game : {std::string("my games, old/hello world"), Path("my games, old/hello world")}) {
    SCOPED_TRACE(game);
    fs::remove_all(dir_.path() / "shots");
    const Played run = Play("--headless --game '" + game + "' /M --screenshots shots --printer printer.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(dir_.Read("printer.txt").find("This is row 9"), std::string::npos) << dir_.Read("printer.txt");
    ExpectTitleShown(Path("shots/wait-0001.png"));
  }
}

TEST_F(PlayerPathsTest, TheExampleOfTwoDrivesPlaysTheGameFromBoth) {
  // The game and disk 1 on drive C:, disk 2 on drive D:, and the mouse.
  Copy(VEXAL_DEMO_GAME_DIR, "c/Game", {"VEXAL1", "VEXAL2", "VEXAL3", "vexal4", "DISK1.PIX"});
  Copy(VEXAL_DEMO_GAME_DIR, "d drive", {"DISK2.PIX"});
  fs::create_directories(dir_.path() / "saves");
  const std::string words = " 'C:\\GAME\\DISK1.PIX' 'D:\\DISK2.PIX' /M";
  const std::string play = std::string("--headless --keys '") + VEXAL_DEMO_SOURCE_DIR +
                           "/walkthrough.keys' --save-dir saves --printer printer.txt --seed 1";
  const Played run = Play(play + " --drive C=c '--drive=d:=d drive'" + words);
  EXPECT_EQ(run.status, 0) << run.err;
  // No disk prompt gave up: the places on disk 2 were shown on the way.
  EXPECT_EQ(run.err, "");
  EXPECT_NE(dir_.Read("printer.txt").find("You have scored 100 out of 100 points"), std::string::npos);
  EXPECT_FALSE(dir_.Read("saves/gannet.GAM").empty());

  // Without drive D:, disk 2 is a disk that never comes; the player says
  // why at once and again when it gives up.
  const Played no_d = Play(play + " --drive C=c" + words);
  EXPECT_EQ(no_d.status, 1);
  const std::string unmapped = "drive D: is not mapped (use --drive D=DIR)";
  EXPECT_TRUE(no_d.err.starts_with("vexal: " + unmapped + "\n")) << no_d.err;
  EXPECT_NE(no_d.err.find("D:\\DISK2.PIX, " + unmapped), std::string::npos) << no_d.err;

  // Without drive C:, the game files are missing, as from a missing
  // directory.
  const Played no_c = Play(play + " --drive-a c" + words);
  EXPECT_EQ(no_c.status, 0);
  EXPECT_EQ(no_c.out, "Input file absent/corrupt.\r\r");
  EXPECT_NE(no_c.err.find("C:\\GAME\\vexal4, drive C: is not mapped (use --drive C=DIR)"), std::string::npos)
      << no_c.err;
}

TEST_F(PlayerPathsTest, WithAPicturePathAloneTheFloppyIsItsFolder) {
  // Disk 1 is missing beside the game files, and no second picture path is
  // given: the title is found on A:\DISK2.PIX, which is the game's folder.
  Copy(VEXAL_HELLO_GAME_DIR, "sub", {"VEXAL1", "VEXAL2", "VEXAL3", "vexal4", "DISK2.PIX"});
  const Played run = Play("--headless sub/DISK1.PIX --screenshots shots");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ExpectTitleShown(Path("shots/wait-0001.png"));
}

TEST_F(PlayerPathsTest, AWorkingDirectoryThatIsGoneIsNoAbort) {
  // The player's working directory is removed before it starts.
  const std::string gone = "mkdir gone && cd gone && rmdir '" + Path("gone") + "'";

  // What it needs is elsewhere: it plays.
  const Played elsewhere = Play(gone, std::string("--headless --game '") + VEXAL_HELLO_GAME_DIR + "' --screenshots '" +
                                       Path("shots") + "'");
  ASSERT_TRUE(elsewhere.exited);
  EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
  EXPECT_EQ(elsewhere.err, "");
  ExpectTitleShown(Path("shots/wait-0001.png"));

  // The game files would be there: they are missing, and one line says why.
  for (const std::string args : {"--headless", "--headless A:DISK1.PIX"}) {
    SCOPED_TRACE(args);
    const Played run = Play(gone, args);
    ASSERT_TRUE(run.exited) << "ended by a signal";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Input file absent/corrupt.\r\r");
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find("the current directory cannot be found"), std::string::npos) << run.err;
  }

  // A game folder there is refused before the game starts.
  const Played relative = Play(gone, "--headless --game relative");
  ASSERT_TRUE(relative.exited) << "ended by a signal";
  EXPECT_EQ(relative.status, 2);
  EXPECT_EQ(relative.out, "");
  EXPECT_EQ(relative.err, "vexal: the game folder relative cannot be used: the current directory cannot be found "
                          "(No such file or directory): it may have been removed\n");

  // Saved games would go there (without a data folder for the player, they
  // go to the current directory): the save fails, as on a full disk, and
  // the game goes on.
  dir_.Write("keys.txt", "save\none\n");
  const Played save = Play(gone + " && unset XDG_DATA_HOME HOME", std::string("--headless --game '") + VEXAL_KEYS_GAME_DIR + "' --keys '" +
                                  Path("keys.txt") + "' --printer '" + Path("printer.txt") + "'");
  ASSERT_TRUE(save.exited);
  EXPECT_EQ(save.status, 0) << save.err;
  EXPECT_NE(dir_.Read("printer.txt").find("Save failed."), std::string::npos) << dir_.Read("printer.txt");
}

}  // namespace
}  // namespace vexal::test
