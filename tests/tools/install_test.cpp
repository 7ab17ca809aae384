// `cmake --install` into a prefix of its own, used from there as a user
// uses it: the installed player given no game plays the installed demo to
// its end, the manual pages read without a warning, and a tiny game outside
// the tree is built with find_package(Vexal), and with the installed
// vexal-make alone, and played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/shell_steps.h"
#include "support/temp_directory.h"

namespace vexal::test {
namespace {

namespace fs = std::filesystem;

class InstallTest : public ::testing::Test {
 protected:
  TempDirectory dir_;
  fs::path prefix_ = dir_.path() / "prefix";

  int Run(const std::string& command, const std::string& log) { return RunIn(dir_, command, log); }

  void SetUp() override {
    ASSERT_EQ(Run(std::string("'") + VEXAL_CMAKE_COMMAND + "' --install '" + VEXAL_BINARY_DIR + "' --prefix '" +
                      prefix_.string() + "'",
                  "install.txt"),
              0)
        << dir_.Read("install.txt");
  }
};

TEST_F(InstallTest, TheInstalledPlayerPlaysTheInstalledDemo) {
  for (const char* file : {"bin/vexal", "bin/vexal-make", "bin/vexal-vm", "share/vexal/games/demo/VEXAL1",
                           "share/vexal/games/demo/DISK2.PIX", "share/applications/vexal.desktop",
                           "share/icons/hicolor/scalable/apps/vexal.svg", "share/icons/hicolor/128x128/apps/vexal.png",
                           "share/vexal/include/vexal.inc", "share/vexal/include/game_runtime.inc",
                           "lib/cmake/Vexal/VexalConfig.cmake"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
  }
  // No game named, and none in the current directory: the demo beside the
  // player, played by its own installed walkthrough.
  fs::create_directories(dir_.path() / "play");
  const std::string demo = (prefix_ / "share/vexal/games/demo").string();
  EXPECT_EQ(Run("cd play && '" + (prefix_ / "bin/vexal").string() + "' --headless --keys '" + demo +
                    "/walkthrough.keys' --save-dir saves --printer printer.txt --seed 1 </dev/null",
                "play.txt"),
            0)
      << dir_.Read("play.txt");
  EXPECT_EQ(dir_.Read("play.txt"), "");
  const std::string text = WithoutLineEnds(dir_.Read("play/printer.txt"));
  EXPECT_NE(text.find("You have scored 100 out of 100 points, in 31 moves."), std::string::npos) << text;
}

TEST_F(InstallTest, TheManualPagesReadWithoutAWarning) {
  if (std::system("command -v groff >/dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
  for (const char* page : {"vexal.1", "vexal-make.1", "vexal-vm.1"}) {
    const fs::path path = prefix_ / "share/man/man1" / page;
    ASSERT_TRUE(fs::is_regular_file(path)) << page;
    EXPECT_EQ(Run("groff -man -Tutf8 -ww -z '" + path.string() + "'", "groff.txt"), 0) << page;
    EXPECT_EQ(dir_.Read("groff.txt"), "") << page;
  }
}

TEST_F(InstallTest, AGameOutsideTheTreeIsBuiltWithFindPackage) {
  if (access(VEXAL_M68K_AS, X_OK) != 0) GTEST_SKIP() << "GNU as for m68k is not installed";
  dir_.Write("tiny/CMakeLists.txt",
             "cmake_minimum_required(VERSION 3.25)\n"
             "project(tiny NONE)\n"
             "find_package(Vexal 0.1 REQUIRED)\n"
             "vexal_game_folder(${CMAKE_BINARY_DIR}/tiny PROGRAM ${CMAKE_SOURCE_DIR}/tiny.s\n"
             "  MESSAGES ${CMAKE_SOURCE_DIR}/messages.txt INDEX ${CMAKE_SOURCE_DIR}/index.s FILES_VAR tiny_files)\n"
             "add_custom_target(tiny ALL DEPENDS ${tiny_files})\n");
  // The service names come from the installed vexal.inc, the runtime's
  // numbers from its game_macros.inc.
  dir_.Write("tiny/tiny.s",
             "    .text\n"
             "    .include \"vexal.inc\"\n"
             "    .include \"game_macros.inc\"\n"
             "    moveq   #0,%d2\n"
             "    moveq   #0,%d3\n"
             "    move.w  #SYNONYMS-11,%d0\n"
             "    andi.b  #0xFE,%ccr\n"
             "    service PRINT_MESSAGE\n"
             "    service QUIT\n");
  dir_.Write("tiny/messages.txt", "[0]\nA tiny game from outside the tree.^\n");
  dir_.Write("tiny/index.s", "    .fill   256, 1, 0xFF\n");  // no pictures
  const std::string cmake = std::string("'") + VEXAL_CMAKE_COMMAND + "'";
  ASSERT_EQ(Run(cmake + " -S tiny -B tiny-build -G '" + VEXAL_CMAKE_GENERATOR + "' -DCMAKE_PREFIX_PATH='" +
                    prefix_.string() + "'",
                "configure.txt"),
            0)
      << dir_.Read("configure.txt");
  ASSERT_EQ(Run(cmake + " --build tiny-build", "build.txt"), 0) << dir_.Read("build.txt");
  EXPECT_EQ(Run("'" + (prefix_ / "bin/vexal").string() + "' --text --game tiny-build/tiny </dev/null", "play.txt"), 0);
  EXPECT_NE(dir_.Read("play.txt").find("\nA tiny game from outside the tree.\n"), std::string::npos)
      << dir_.Read("play.txt");

  // The installed vexal-make builds the same game without CMake, from the
  // same includes.
  for (const char* file : {"tiny.s", "messages.txt"}) {
    dir_.Write(std::string("tiny-source/") + file, dir_.Read(std::string("tiny/") + file));
  }
  ASSERT_EQ(Run("'" + (prefix_ / "bin/vexal-make").string() + "' game tiny-source -o tiny-game", "make.txt"), 0)
      << dir_.Read("make.txt");
  EXPECT_EQ(Run("'" + (prefix_ / "bin/vexal").string() + "' --text --game tiny-game </dev/null", "play.txt"), 0);
  EXPECT_NE(dir_.Read("play.txt").find("\nA tiny game from outside the tree.\n"), std::string::npos)
      << dir_.Read("play.txt");
}

}  // namespace
}  // namespace vexal::test
