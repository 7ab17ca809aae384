// Lines read with a bound: as std::getline reads them, but for what is past
// the bound, which is read and dropped.
#include "bounded_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vexal::frontends {
namespace {

TEST(BoundedLine, ReadsAsGetlineDoesAndDropsWhatIsPastTheBound) {
  const struct {
    std::string input;
    std::vector<std::string> lines;  // each line read, at most 4 characters kept
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"ab\ncd\n", {"ab", "cd"}},
      {"ab\ncd", {"ab", "cd"}},  // a last line without its end
      {"abcdefgh\nij\n", {"abcd", "ij"}},
      {"abcd\n\nefghij", {"abcd", "", "efgh"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    std::vector<std::string> lines;
    for (std::string line; ReadBoundedLine(in, line, 4);) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_TRUE(in.eof());
    // The input stays ended, as after std::getline.
    std::string line = "kept";
    EXPECT_FALSE(ReadBoundedLine(in, line, 4));
  }
}

}  // namespace
}  // namespace vexal::frontends
