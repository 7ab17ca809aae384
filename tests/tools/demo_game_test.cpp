// Gannet Rock, the demo game, played through the player by its walkthrough
// as a user plays it: every point scored, the ending reached, and the
// pictures shown from both disks as their images.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "png/png_reader.h"
#include "support/temp_directory.h"

namespace vexal::test {
namespace {

namespace fs = std::filesystem;

// The transcript with its rows joined: every run of blanks, carriage
// returns and line feeds becomes one space.
std::string Joined(const std::string& printer) {
  std::string text;
  for (const char c : printer) {
    const bool blank = c == ' ' || c == '\r' || c == '\n';
    if (!blank) {
      text += c;
    } else if (!text.empty() && text.back() != ' ') {
      text += ' ';
    }
  }
  return text;
}

// The screen shows `image` in the picture window: its rows from line 14,
// centred, as the image has them.
void ExpectWindowShows(const std::string& screen_path, const std::string& image_path) {
  png::Image screen;
  png::Image image;
  ASSERT_EQ(png::ReadPng(screen_path, screen), "");
  ASSERT_EQ(png::ReadPng(image_path, image), "");
  ASSERT_EQ(screen.width, 640u);
  ASSERT_EQ(screen.height, 350u);
  const unsigned left = (640 - image.width) / 2;
  std::size_t wrong = 0;
  for (unsigned y = 0; y < image.height; ++y) {
    for (unsigned x = 0; x < image.width; ++x) {
      if (screen.pixels[std::size_t{y + 14} * 640 + left + x] != image.pixels[std::size_t{y} * image.width + x] &&
          wrong++ == 0) {
        ADD_FAILURE() << "first wrong pixel at column " << x << ", row " << y << " of " << image_path;
      }
    }
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(DemoGame, TheWalkthroughScoresEveryPointAndShowsThePictures) {
  TempDirectory dir;
  fs::create_directories(dir.path() / "saves");
  const std::string command = "cd '" + dir.path().string() + "' && " + VEXAL_PLAYER_BINARY + " --headless --game '" +
                              VEXAL_DEMO_GAME_DIR + "' --keys '" + VEXAL_DEMO_SOURCE_DIR +
                              "/walkthrough.keys' --save-dir saves --printer printer.txt --seed 1"
                              " --screenshots shots --screenshot end.png >out.txt 2>err.txt </dev/null";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  // Nothing on standard error: no picture missing from the index, no disk
  // prompt, and the game ended the run itself, with the walkthrough's
  // last line.
  EXPECT_EQ(dir.Read("err.txt"), "");

  const std::string text = Joined(dir.Read("printer.txt"));
  // The opening is longer than a screen.
  EXPECT_NE(text.find("gives a nudge when you <MORE>"), std::string::npos) << text;
  // The saved game brings the full can back after it was dropped.
  EXPECT_NE(text.find("> restore File name? gannet Restored gannet."), std::string::npos) << text;
  EXPECT_NE(text.find("You are carrying: boat hook, brass key, iron crank, tinderbox, rag, oil can."),
            std::string::npos);
  EXPECT_FALSE(dir.Read("saves/gannet.GAM").empty());
  // The ending, and every point.
  EXPECT_NE(text.find("three long blasts of thanks. The light of Gannet Rock is burning."), std::string::npos);
  EXPECT_NE(text.find("*** THE END *** You have scored 100 out of 100 points, in 31 moves."), std::string::npos)
      << text;
  EXPECT_NE(text.find("> quit You scored 100 out of 100 points, in 31 moves. Goodbye!"), std::string::npos);

  // The title at start-up, then the jetty (disk 1) at the first prompt,
  // and the night on the gallery (disk 2) on the last screen.
  const std::string pictures = std::string(VEXAL_DEMO_SOURCE_DIR) + "/pictures/";
  png::Image title;
  png::Image shown;
  ASSERT_EQ(png::ReadPng(pictures + "title.png", title), "");
  ASSERT_EQ(png::ReadPng((dir.path() / "shots" / "wait-0001.png").string(), shown), "");
  EXPECT_TRUE(shown.pixels == title.pixels);
  ExpectWindowShows((dir.path() / "shots" / "wait-0003.png").string(), pictures + "jetty.png");
  ExpectWindowShows((dir.path() / "end.png").string(), pictures + "gallery_night.png");
}

}  // namespace
}  // namespace vexal::test
