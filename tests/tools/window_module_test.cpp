// The player's window is a module loaded only when a window opens: a
// headless run never loads SDL, a window run loads the module from beside
// the player, and a player without its module says so and runs headless.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/game_folder.h"
#include "support/temp_directory.h"

namespace vexal::test {
namespace {

struct Result {
  int status = -1;
  std::string err;
};

class WindowModuleTest : public ::testing::Test {
 protected:
  WindowModuleTest() { WriteGameFolder(dir_, "game", "vm_cli"); }  // ends at once

  // `command` in the test's directory with the dynamic loader naming each
  // library it loads on standard error.
  Result Run(const std::string& command) {
    // A data folder of its own: a closed window leaves a snapshot to resume
    // from, which the next window would ask about.
    const std::string full = "cd '" + dir_.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files " +
                             "XDG_DATA_HOME='" + (dir_.path() / "data").string() + "' " +
                             command + " >/dev/null 2>err.txt </dev/null";
    const int raw = std::system(full.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir_.Read("err.txt")};
  }

  TempDirectory dir_;
};

TEST_F(WindowModuleTest, AHeadlessRunLoadsNeitherTheModuleNorSdl) {
  const Result r = Run(std::string(VEXAL_PLAYER_BINARY) + " --headless --game game");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("libc.so"), std::string::npos) << "the loader did not report: " << r.err;
  EXPECT_EQ(r.err.find("libSDL2"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("vexal-window"), std::string::npos) << r.err;
}

TEST_F(WindowModuleTest, AWindowLoadsTheModuleBesideThePlayer) {
  // SDL's driver that shows nothing, named, opens a window; SIGTERM closes
  // it as a click on its close box does (the module throws, the player
  // catches), writing the screenshot, with exit status 0.
  const Result r = Run("SDL_VIDEODRIVER=dummy timeout --preserve-status -s TERM 2 " +
                       std::string(VEXAL_PLAYER_BINARY) + " --game game --screenshot shot.png");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(std::string(VEXAL_WINDOW_MODULE_FILE) + " [0];  dynamically loaded"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("libSDL2"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("no window"), std::string::npos) << r.err;
  EXPECT_NE(dir_.Read("shot.png").find("PNG"), std::string::npos);
}

TEST_F(WindowModuleTest, APlayerWithoutItsModuleSaysSoAndRunsHeadless) {
  std::filesystem::copy_file(VEXAL_PLAYER_BINARY, dir_.path() / "vexal");
  const Result r = Run("SDL_VIDEODRIVER=dummy ./vexal --game game");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("vexal: no window (cannot load the window module: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("); running headless\n"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vexal::test
