// Gannet Rock, the demo game, played through the player as a user plays it:
// by its walkthrough, with every point scored, the ending reached and the
// pictures shown from both disks as their images; and by short key scripts
// for what a player met on the way (the questions before RESTART and before
// a save replaces one, a saved game that is not one, the status line's
// score, the opening under the menu bar, the text for play without
// pictures), checked on the transcript and on the screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "console/font.h"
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

// The text in `cells` cells of the screen from column `column`, with the
// cells' top row at pixel row `y`: each cell read as the glyph of the
// system's font whose set pixels differ from the cell's commonest colour,
// '?' for a cell that is no glyph.
std::string TextAt(const png::Image& screen, unsigned y, unsigned column, unsigned cells) {
  std::string text;
  for (unsigned cell = column; cell < column + cells; ++cell) {
    std::map<std::uint32_t, int> colours;
    auto colour_at = [&](unsigned row, unsigned x) {
      const machine::Rgb rgb = screen.pixels[std::size_t{y + row} * screen.width + cell * 8 + x];
      return std::uint32_t{rgb.red} << 16 | std::uint32_t{rgb.green} << 8 | rgb.blue;
    };
    for (unsigned row = 0; row < console::kGlyphRows; ++row) {
      for (unsigned x = 0; x < 8; ++x) ++colours[colour_at(row, x)];
    }
    const std::uint32_t background =
        std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    std::uint8_t bits[console::kGlyphRows];
    for (unsigned row = 0; row < console::kGlyphRows; ++row) {
      bits[row] = 0;
      for (unsigned x = 0; x < 8; ++x) {
        if (colour_at(row, x) != background) bits[row] |= 0x80 >> x;
      }
    }
    char found = '?';
    for (unsigned code = console::kFirstGlyph; code <= console::kLastGlyph && found == '?'; ++code) {
      if (std::equal(bits, bits + console::kGlyphRows, console::GlyphOf(static_cast<std::uint8_t>(code)).begin())) {
        found = static_cast<char>(code);
      }
    }
    text += found;
  }
  return text;
}

std::string TrimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Short games in a folder of their own, with saves in saves/.
class DemoPlay : public ::testing::Test {
 protected:
  TempDirectory dir_;

  DemoPlay() { fs::create_directories(dir_.path() / "saves"); }

  // Types `script` in a headless run: the joined transcript, the last
  // screen in end.png and each wait's in shots/.
  std::string Play(const std::string& script) {
    dir_.Write("keys.txt", script);
    fs::remove_all(dir_.path() / "shots");
    const std::string command = "cd '" + dir_.path().string() + "' && " + VEXAL_PLAYER_BINARY + " --headless --game '" +
                                VEXAL_DEMO_GAME_DIR +
                                "' --keys keys.txt --save-dir saves --printer printer.txt --seed 1"
                                " --screenshots shots --screenshot end.png >out.txt 2>err.txt </dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << dir_.Read("err.txt");
    return Joined(dir_.Read("printer.txt"));
  }

  png::Image Screen(const std::string& name) {
    png::Image screen;
    EXPECT_EQ(png::ReadPng((dir_.path() / name).string(), screen), "");
    return screen;
  }

  // The score as the status line's last ten columns show it.
  std::string StatusScore() { return TrimmedRight(TextAt(Screen("end.png"), 0, 70, 10)); }

  // The walkthrough's lines but its last, the QUIT.
  static std::vector<std::string> WalkthroughToTheEnd() {
    std::ifstream in(std::string(VEXAL_DEMO_SOURCE_DIR) + "/walkthrough.keys");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines.back(), "quit");
    lines.pop_back();
    return lines;
  }
};

// The score field is cleared before it is written: a shorter score over a
// longer one leaves none of the longer one's digits.
TEST_F(DemoPlay, TheStatusLineShowsTheScoreWithoutStaleDigits) {
  std::vector<std::string> walkthrough = WalkthroughToTheEnd();
  const std::string ended = Play(Lines(walkthrough));
  ASSERT_NE(ended.find("You have scored 100 out of 100 points"), std::string::npos) << ended;
  EXPECT_EQ(StatusScore(), "SCORE 100");

  // The walkthrough's save holds 40 points.
  walkthrough.insert(walkthrough.end(), {"restore", "gannet"});
  const std::string restored = Play(Lines(walkthrough));
  ASSERT_NE(restored.find("*** THE END *** You have scored 100 out of 100 points"), std::string::npos);
  EXPECT_EQ(restored.rfind("> restore File name? gannet Restored gannet."), restored.rfind("> restore")) << restored;
  EXPECT_EQ(StatusScore(), "SCORE 40");

  walkthrough.resize(walkthrough.size() - 2);
  walkthrough.push_back("restart");  // the game is over: no question
  Play(Lines(walkthrough));
  EXPECT_EQ(StatusScore(), "SCORE 0");

  Play("north\nsearch the driftwood\nget the crank\neast\nread the keeper's log\nrestart\ny\n");
  EXPECT_EQ(StatusScore(), "SCORE 0");
}

// A file that is not a save of this game, by its size, is refused, and the
// game goes on as it was; a save of the right size still loads.
TEST_F(DemoPlay, RestoreRefusesAFileOfTheWrongSizeAndKeepsTheGame) {
  Play("save\nreal\n");
  const std::string real = dir_.Read("saves/real.GAM");
  ASSERT_GT(real.size(), 100u);
  struct Case {
    const char* name;
    std::string contents;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut", real.substr(0, real.size() / 2)},
      {"short", real.substr(0, real.size() - 1)},
      {"long", real + '\0'},
      {"other", std::string(88, '\x55')},  // another game's save
  };
  for (const Case& c : cases) {
    dir_.Write(fs::path("saves") / (std::string(c.name) + ".GAM"), c.contents);
    const std::string text = Play(std::string("pick up the hook\nrestore\n") + c.name + "\ninventory\nscore\n");
    EXPECT_NE(text.find("> restore File name? " + std::string(c.name) + " The file " + c.name +
                        " is not a saved game of Gannet Rock, or it is damaged: nothing was restored, and the game "
                        "goes on as it was. > inventory You are carrying: boat hook. > score You have scored 0 out "
                        "of 100 points, in 3 moves."),
              std::string::npos)
        << c.name << ": " << text;
    EXPECT_EQ(text.find("Restored"), std::string::npos) << c.name;
  }
  const std::string text = Play("pick up the hook\nrestore\nreal\ninventory\n");
  EXPECT_NE(text.find("Restored real. You are standing on the old stone jetty"), std::string::npos) << text;
  EXPECT_NE(text.find("> inventory You are carrying nothing."), std::string::npos) << text;
}

// RESTART asks first, as QUIT does; only a yes starts again.
TEST_F(DemoPlay, RestartAsksFirst) {
  const std::string text = Play("pick up the hook\nrestart\nn\ninventory\nrestart\n yes\ninventory\n");
  const std::string question = "> restart Do you really want to start again from the beginning? (Y or N) ";
  EXPECT_NE(text.find(question + "n Then you carry on from here. > inventory You are carrying: boat hook."),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(question + "yes Starting again... GANNET ROCK An illustrated adventure"), std::string::npos)
      << text;
  EXPECT_NE(text.find("> inventory You are carrying nothing."), std::string::npos) << text;
}

// A save over one that is there asks first; a new name does not.
TEST_F(DemoPlay, SavingOverASaveAsksFirst) {
  const std::string text = Play(
      "save\none\n"
      "pick up the hook\n"
      "save\none\nn\n"
      "restore\none\ninventory\n"
      "pick up the hook\n"
      "save\none\ny\n"
      "drop the hook\n"
      "restore\none\ninventory\n");
  const std::string question = "> save File name? one There is already a saved game called one. Replace it? (Y or N) ";
  EXPECT_NE(text.find("> save File name? one Saved as one. > pick up the hook"), std::string::npos) << text;
  EXPECT_NE(text.find(question + "n Then the old save stays, and nothing was saved. > restore File name? one "
                                 "Restored one."),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("> inventory You are carrying nothing. > pick up the hook"), std::string::npos) << text;
  EXPECT_NE(text.find(question + "y Saved as one. > drop the hook"), std::string::npos) << text;
  EXPECT_NE(text.find("> inventory You are carrying: boat hook."), std::string::npos) << text;
  // The question asks through a copy of the name: a name the save refuses
  // stays refused.
  const std::string refused = Play("save\n..\\up\n");
  EXPECT_NE(refused.find("> save File name? ..\\up The game could not be saved."), std::string::npos) << refused;
  EXPECT_FALSE(fs::exists(dir_.path() / "saves" / ".GAM"));
}

// The opening's heading is whole on the first screen, below the menu bar
// that comes down over the text when it first scrolls.
TEST_F(DemoPlay, TheOpeningStartsBelowTheMenuBar) {
  Play("");
  const png::Image more = Screen("shots/wait-0002.png");  // the title is wait 1
  std::vector<unsigned> heading;
  std::vector<unsigned> bar;
  for (unsigned y = 0; y + console::kGlyphRows <= more.height; ++y) {
    if (TextAt(more, y, 0, 11) == "GANNET ROCK") heading.push_back(y);
    if (TextAt(more, y, 0, 17).find("Files") != std::string::npos) bar.push_back(y);
  }
  ASSERT_EQ(heading.size(), 1u);
  ASSERT_FALSE(bar.empty()) << "the menu bar is on the screen";
  EXPECT_GT(heading[0], bar.back()) << "under the bar";
}

// TITLE and the menus' help say what holds with and without pictures.
TEST_F(DemoPlay, TitleAndMenuHelpHoldInTextPlay) {
  dir_.Write("input.txt", "title\nfiles\ntext\ngoodies\n");
  const std::string command = "cd '" + dir_.path().string() + "' && " + VEXAL_PLAYER_BINARY + " --text --game '" +
                              VEXAL_DEMO_GAME_DIR + "' --save-dir saves <input.txt >out.txt 2>err.txt";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  const std::string text = Joined(dir_.Read("out.txt"));
  for (const char* expected : {
           "Played as text only, there are no pictures and no menu bar, and every word is typed.",
           "> title The title picture, in the window opened full (in text-only play no pictures are shown).",
           "> files The Files menu holds QUIT, SAVE and RESTORE: type one of them, or in the window choose it from "
           "the menu bar under the picture.",
           "> text The Text menu holds NORMAL, BRIEF and VERBOSE, which choose how much is said about each place: "
           "type one of them, or in the window choose it from the menu bar under the picture.",
           "> goodies The Goodies menu holds HINT, PRINTER and CREDITS: type one of them, or in the window choose "
           "it from the menu bar under the picture.",
       }) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

}  // namespace
}  // namespace vexal::test
