// The command tail and the directory prefix, from the cases DOS users meet.
#include <gtest/gtest.h>

#include "startup/command_line.h"
#include "startup/game_files.h"

namespace vexal::startup {
namespace {

// The cases fit a parser that skips the tail's first character and ends a word at a single blank
// or comma: two words are paths, the third may be the switch. In " P1  P2 /M" the second word is
// empty, so P2 is the third; its second character is 2, not M, and the mouse stays off.
TEST(CommandTail, WordsAndMouseSwitch) {
  struct Case {
    const char* tail;
    const char* path1;
    const char* path2;
    bool mouse;
  };
  const Case cases[] = {
      {"", "", "", false},
      {" ", "", "", false},
      {" C:\\GAME\\DISK1.PIX D:\\DISK2.PIX /M", "C:\\GAME\\DISK1.PIX", "D:\\DISK2.PIX", true},
      {" P1,P2,/M", "P1", "P2", true},
      {" P1 P2 -m", "P1", "P2", true},
      {" P1 P2 M", "P1", "P2", false},   // the switch is the second character
      {" P1  P2 /M", "P1", "", false},   // two blanks make an empty word
      {" P1,,P2", "P1", "", false},
      {" p1 p2 /Mouse", "p1", "p2", true},  // no case folding of the paths
      {" P1", "P1", "", false},
  };
  for (const Case& c : cases) {
    const CommandTail parsed = ParseCommandTail(c.tail);
    EXPECT_EQ(parsed.picture_path1, c.path1) << '"' << c.tail << '"';
    EXPECT_EQ(parsed.picture_path2, c.path2) << '"' << c.tail << '"';
    EXPECT_EQ(parsed.mouse, c.mouse) << '"' << c.tail << '"';
  }
}

// With the paths handed over, the switch is looked for in the tail's first word: " P3 /M" leaves
// the mouse off because that word is P3, and " ,/M" because the comma leaves it empty.
TEST(CommandTail, PathsGivenByTheFrontEndLeaveTheTailTheSwitch) {
  struct Case {
    const char* tail;
    bool mouse;
  };
  const Case cases[] = {
      {"", false}, {" ", false}, {" /M", true}, {" -m,more", true}, {" ,/M", false}, {" P3 /M", false},
  };
  for (const Case& c : cases) {
    const CommandTail parsed = ParseCommandTail(c.tail, PicturePaths{"a b,c/DISK1.PIX", "a b,c/DISK2.PIX"});
    EXPECT_EQ(parsed.picture_path1, "a b,c/DISK1.PIX") << '"' << c.tail << '"';
    EXPECT_EQ(parsed.picture_path2, "a b,c/DISK2.PIX") << '"' << c.tail << '"';
    EXPECT_EQ(parsed.mouse, c.mouse) << '"' << c.tail << '"';
  }
}

// Backslash, slash and colon all separate, and the prefix keeps the last one: "C:\A/B\DISK1.PIX"
// gives its first seven characters. A separator at index 0 does not count, so "\DISK1.PIX" gives
// the same empty prefix as a bare name.
TEST(DirectoryPrefix, LastSeparatorButNeverTheFirstCharacter) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\GAME\\DISK1.PIX", "C:\\GAME\\"},
      {"A:DISK1.PIX", "A:"},
      {"\\DISK1.PIX", ""},
      {"DISK1.PIX", ""},
      {"", ""},
      {"X", ""},
      {"games/vexal/DISK1.PIX", "games/vexal/"},
      {"/DISK1.PIX", ""},
      {"C:\\A/B\\DISK1.PIX", "C:\\A/B\\"},
  };
  for (const auto& [path, prefix] : cases) EXPECT_EQ(DirectoryPrefix(path), prefix) << path;
}

}  // namespace
}  // namespace vexal::startup
