// The tutorial of the authors' guide, followed to the letter: its files
// written as it shows them, its commands run as it gives them, with the
// built vexal-make and vexal on the PATH, and what it says the transcript
// reads compared with what the game wrote. A change to the system, the
// tools or the guide that breaks the tutorial breaks this test.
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

TEST(Tutorial, ItsCommandsBuildAndPlayTheGameAsItSays) {
  std::ifstream in(VEXAL_AUTHORING_GUIDE, std::ios::binary);
  const std::string guide{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<Block> blocks = SectionBlocks(guide, "## Tutorial");
  ASSERT_FALSE(blocks.empty()) << "the guide has no tutorial";

  const test::TempDirectory dir;
  const std::string path = std::filesystem::path(VEXAL_MAKE_BINARY).parent_path().string() + ":" +
                           std::filesystem::path(VEXAL_PLAYER_BINARY).parent_path().string() + ":" +
                           std::getenv("PATH");
  unsigned files = 0, scripts = 0, outputs = 0;
  for (const Block& block : blocks) {
    if (const std::string file = InfoValue(block.info, "file"); !file.empty()) {
      dir.Write(file, block.text);
      ++files;
    } else if (block.info == "sh") {
      dir.Write("step.sh", block.text);
      // Headless and without a terminal, as in CI: no window is tried.
      const std::string command = "cd '" + dir.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY PATH='" +
                                  path + "' sh -e step.sh </dev/null >step.out 2>step.err";
      const int raw = std::system(command.c_str());
      EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
          << block.text << "failed:\n" << dir.Read("step.out") << dir.Read("step.err");
      ++scripts;
    } else if (const std::string output = InfoValue(block.info, "output"); !output.empty()) {
      EXPECT_EQ(dir.Read(output), block.text) << output << " is not what the tutorial says";
      ++outputs;
    }
  }
  EXPECT_GE(files, 5u);
  EXPECT_GE(scripts, 3u);
  EXPECT_EQ(outputs, 1u);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "cellar-game" / "VEXAL1"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "shots" / "wait-0001.png"));
}

}  // namespace
}  // namespace vexal
