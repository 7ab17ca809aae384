// The tutorial of the authors' guide and its second game, followed to the
// letter: their files written as they show them, their commands run as
// they give them, with the built vexal-make and vexal on the PATH, and
// what they say the transcript reads compared with what the game wrote. A
// change to the system, the tools or the guide that breaks either breaks
// this test.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace vexal {
namespace {

struct Block {
  std::string info;  // what follows the opening fence
  std::string text;
};

// The fenced blocks of the section that the heading opens, up to the next
// heading of its level.
std::vector<Block> SectionBlocks(const std::string& document, const std::string& heading) {
  std::istringstream lines(document);
  std::string line;
  bool inside_section = false;
  std::vector<Block> blocks;
  Block* open = nullptr;
  while (std::getline(lines, line)) {
    if (open != nullptr) {
      if (line == "```") open = nullptr;
      else open->text += line + "\n";
      continue;
    }
    if (line.starts_with("## ")) inside_section = line == heading;
    if (inside_section && line.starts_with("```")) {
      blocks.push_back({line.substr(3), ""});
      open = &blocks.back();
    }
  }
  return blocks;
}

// The value of `key=` in a fence's info, or "".
std::string InfoValue(const std::string& info, const std::string& key) {
  const std::size_t at = info.find(" " + key + "=");
  if (at == std::string::npos) return {};
  const std::size_t start = at + key.size() + 2;
  return info.substr(start, info.find(' ', start) - start);
}

// What following a section did: the folder it worked in, and how many
// files it wrote, scripts it ran and outputs it compared.
struct Followed {
  test::TempDirectory dir;
  unsigned files = 0, scripts = 0, outputs = 0;
};

// Follows the section of the guide that `heading` opens, block by block:
// a block with `file=` is written there, an `sh` block is run, and a block
// with `output=` is compared with that file.
void FollowSection(const std::string& heading, Followed& followed) {
  std::ifstream in(VEXAL_AUTHORING_GUIDE, std::ios::binary);
  const std::string guide{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<Block> blocks = SectionBlocks(guide, heading);
  ASSERT_FALSE(blocks.empty()) << "the guide has no section " << heading;

  const test::TempDirectory& dir = followed.dir;
  const std::string path = std::filesystem::path(VEXAL_MAKE_BINARY).parent_path().string() + ":" +
                           std::filesystem::path(VEXAL_PLAYER_BINARY).parent_path().string() + ":" +
                           std::getenv("PATH");
  for (const Block& block : blocks) {
    if (const std::string file = InfoValue(block.info, "file"); !file.empty()) {
      dir.Write(file, block.text);
      ++followed.files;
    } else if (block.info == "sh") {
      dir.Write("step.sh", block.text);
      // Headless and without a terminal, as in CI: no window is tried. A
      // HOME of its own keeps a save the section forgot to place out of
      // the user's.
      const std::string command = "cd '" + dir.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME " +
                                  "-u XDG_STATE_HOME HOME='" + dir.path().string() + "/home' PATH='" + path +
                                  "' sh -e step.sh </dev/null >step.out 2>step.err";
      const int raw = std::system(command.c_str());
      EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
          << block.text << "failed:\n" << dir.Read("step.out") << dir.Read("step.err");
      ++followed.scripts;
    } else if (const std::string output = InfoValue(block.info, "output"); !output.empty()) {
      EXPECT_EQ(dir.Read(output), block.text) << output << " is not what the guide says";
      ++followed.outputs;
    }
  }
}

// A whole game's section: its files, at least the steps of building,
// checking and playing, the one transcript, the game folder it built and
// the screens of its headless run.
void ExpectAWholeGame(const Followed& followed, const std::string& game, const std::string& shots) {
  EXPECT_GE(followed.files, 5u);
  EXPECT_GE(followed.scripts, 3u);
  EXPECT_EQ(followed.outputs, 1u);
  EXPECT_TRUE(std::filesystem::exists(followed.dir.path() / game / "VEXAL1"));
  EXPECT_TRUE(std::filesystem::exists(followed.dir.path() / shots / "wait-0001.png"));
}

TEST(Tutorial, ItsCommandsBuildAndPlayTheGameAsItSays) {
  Followed followed;
  FollowSection("## Tutorial", followed);
  ExpectAWholeGame(followed, "cellar-game", "shots");
}

// The second game, on the game runtime: it saves where the section tells
// the player to, restores, and reaches its end.
TEST(Tutorial, TheSecondGameBuildsSavesAndPlaysAsTheGuideSays) {
  Followed followed;
  FollowSection("## A second game: The Quiet Bell", followed);
  ExpectAWholeGame(followed, "bell-game", "bell-shots");
  const std::filesystem::path dir = followed.dir.path();
  EXPECT_EQ(std::filesystem::file_size(dir / "saves" / "tower.GAM"), 48u);
  EXPECT_TRUE(std::filesystem::exists(dir / "saves-headless" / "tower.GAM"));
  EXPECT_FALSE(std::filesystem::exists(dir / "home" / ".local" / "share" / "vexal" / "bell-game"))
      << "a save went to the player's default folder";
}

}  // namespace
}  // namespace vexal
