// The Debian package as a player gets it: built by CPack from the install
// rules, it names the libraries it needs, holds every installed file under
// /usr, and, unpacked into a root of its own, its player given no game
// plays the packaged demo to its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/shell_steps.h"
#include "support/temp_directory.h"

namespace vexal::test {
namespace {

namespace fs = std::filesystem;

class PackageTest : public ::testing::Test {
 protected:
  TempDirectory dir_;

  int Run(const std::string& command, const std::string& log) { return RunIn(dir_, command, log); }
};

TEST_F(PackageTest, ThePackagedPlayerPlaysThePackagedDemo) {
  if (std::system("command -v dpkg-deb >/dev/null 2>&1 && command -v dpkg-shlibdeps >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps (dpkg-dev) is not installed";
  }
  ASSERT_EQ(Run(std::string("'") + VEXAL_CPACK_COMMAND + "' -G DEB --config '" + VEXAL_BINARY_DIR +
                    "/CPackConfig.cmake' -B out",
                "cpack.txt"),
            0)
      << dir_.Read("cpack.txt");
  const std::string deb = "out/vexal_" VEXAL_VERSION "_*.deb";

  ASSERT_EQ(Run("dpkg-deb -f " + deb + " Package Version Section Depends", "control.txt"), 0)
      << dir_.Read("control.txt");
  const std::string control = dir_.Read("control.txt");
  for (const char* field : {"Package: vexal\n", "Version: " VEXAL_VERSION "\n", "Section: games\n", "libsdl2-2.0-0",
                            "libpng16-16", "libedit2", "zlib1g"}) {
    EXPECT_NE(control.find(field), std::string::npos) << field << " in\n" << control;
  }

  ASSERT_EQ(Run("dpkg-deb -x " + deb + " root", "unpack.txt"), 0) << dir_.Read("unpack.txt");
  const fs::path usr = dir_.path() / "root/usr";
  for (const char* file : {"bin/vexal", "bin/vexal-make", "bin/vexal-vm", "lib/vexal/vexal-window.so",
                           "share/vexal/games/demo/VEXAL1", "share/man/man1/vexal.1",
                           "share/applications/vexal.desktop", "share/vexal/include/vexal.inc",
                           "lib/cmake/Vexal/VexalConfig.cmake"}) {
    EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
  }
  fs::create_directories(dir_.path() / "play");
  EXPECT_EQ(Run("cd play && '" + (usr / "bin/vexal").string() + "' --headless --keys '" +
                    (usr / "share/vexal/games/demo/walkthrough.keys").string() +
                    "' --save-dir saves --printer printer.txt --seed 1 </dev/null",
                "play.txt"),
            0)
      << dir_.Read("play.txt");
  const std::string text = WithoutLineEnds(dir_.Read("play/printer.txt"));
  EXPECT_NE(text.find("You have scored 100 out of 100 points, in 31 moves."), std::string::npos) << text;
}

}  // namespace
}  // namespace vexal::test
