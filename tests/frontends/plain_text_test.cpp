// Lines read plainly (a pipe, a file, a terminal without line editing): what
// is shown around each line, and how the input may end.
#include "plain_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bounded_line.h"

namespace vexal::frontends {
namespace {

TEST(PlainLineSource, ShowsThePromptAndEndsTheOutputOnAFreshLine) {
  using namespace std::string_literals;
  const struct {
    std::string input;
    bool echo;
    std::optional<std::string> line;  // what the first read gives
    const char* shown;                // the output after it
  } cases[] = {
      {"look\nnorth\n", true, "look", "> look\n"},
      {"look\nnorth\n", false, "look", "> "},  // the terminal shows the line and its end
      {"look\r\n", true, "look", "> look\n"},
      // The echo is what the game is typed: a pasted escape sequence or a
      // NUL never reaches the terminal (the line itself is left whole).
      {"lo\x1b[2J\x07ok\x00\x7f\xc3\xa9\n"s, true, "lo\x1b[2J\x07ok\x00\x7f\xc3\xa9"s, "> lo[2Jok\n"},
      {"\n", true, "", "> \n"},
      // A last line without its end is a line; the output goes on on the
      // next line all the same, also where the terminal showed it.
      {"north", true, "north", "> north\n"},
      {"north", false, "north", "> \n"},
      // The end of the input: the prompt goes unanswered on a line of its own.
      {"", true, std::nullopt, "> \n"},
      {"", false, std::nullopt, "> \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.input << "\" echo " << c.echo);
    std::istringstream in(c.input);
    std::ostringstream out;
    PlainLineSource source(in, out, c.echo);
    const std::optional<TypedInput> typed = source.ReadLine("> ");
    ASSERT_EQ(typed.has_value(), c.line.has_value());
    if (typed) {
      EXPECT_EQ(typed->line, *c.line);
      EXPECT_FALSE(typed->keys.has_value());
    }
    EXPECT_EQ(out.str(), c.shown);
  }
}

// Input in which a line need never end (a binary file, /dev/zero) keeps
// only the start of its line, where a line once grew until the memory ran
// out; the next line starts where it should.
TEST(PlainLineSource, KeepsOnlyTheStartOfALineLongerThanAnyGameReads) {
  std::istringstream in(std::string(kLongestInputLine * 4, 'x') + "\nlook\nnorth");
  std::ostringstream out;
  PlainLineSource source(in, out, false);
  EXPECT_EQ(source.ReadLine("> ")->line, std::string(kLongestInputLine, 'x'));
  EXPECT_EQ(source.ReadLine("> ")->line, "look");
  EXPECT_EQ(source.ReadLine("> ")->line, "north");
  EXPECT_FALSE(source.ReadLine("> ").has_value());
}

TEST(PlainLineSource, ReadsLineByLineUntilTheEnd) {
  std::istringstream in("look\nnorth");
  std::ostringstream out;
  PlainLineSource source(in, out, true);
  EXPECT_EQ(source.ReadLine("> ")->line, "look");
  EXPECT_EQ(source.ReadLine("> ")->line, "north");
  EXPECT_FALSE(source.ReadLine("> ").has_value());
  EXPECT_FALSE(source.ReadLine("> ").has_value());
  EXPECT_EQ(out.str(), "> look\n> north\n> \n> \n");
  // A wait for any key is answered at once with Enter.
  EXPECT_EQ(source.ReadKey(), (platform::BiosKey{0x0D, 0x1C}));
}

}  // namespace
}  // namespace vexal::frontends
