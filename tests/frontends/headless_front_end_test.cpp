// The headless front end: text-only play as the terminal shows it.
#include "headless_front_end.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vexal::frontends {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A row the game never ends goes on on the next row after 80 cells, as on
// the screen, and nothing is kept beyond the row being drawn.
TEST(HeadlessText, ARowThatIsNeverEndedGoesOutEveryEightyCells) {
  for (const bool status_line : {false, true}) {
    SCOPED_TRACE(status_line ? "status line" : "main text");
    HeadlessFrontEnd front_end;
    std::istringstream in;
    std::ostringstream out;
    front_end.EnableTextMode(in, out, false);
    const std::string prefix = status_line ? "[status] " : "";
    for (int i = 0; i < 1000; ++i) front_end.CharacterDrawn(static_cast<std::uint8_t>('a' + i % 26), status_line);
    std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 12u) << out.str();
    for (std::size_t row = 0; row < lines.size(); ++row) {
      std::string expected = prefix;
      for (std::size_t i = 80 * row; i < 80 * (row + 1); ++i) expected += static_cast<char>('a' + i % 26);
      EXPECT_EQ(lines[row], expected) << "row " << row;
    }
    front_end.CharacterDrawn(13, status_line);
    lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines.back().size(), prefix.size() + 40);
  }
}

}  // namespace
}  // namespace vexal::frontends
