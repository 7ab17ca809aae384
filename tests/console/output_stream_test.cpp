// The output stream's typography, wrapping and paging, seen through the
// codes it hands to the character drawer.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/output_stream.h"

#include "console/console.h"
#include "support/console_rig.h"

namespace vexal::console {
namespace {

// Records what reaches the drawer: carriage returns as "|", backspaces as "<".
class RecordingHost final : public OutputStreamHost {
 public:
  std::string drawn;
  int exchanges = 0;
  int bells = 0;
  int pumps = 0;
  int keys_to_wait = 0;  // polls before the prompt's key arrives

  void DrawChar(std::uint8_t code) override {
    drawn += code == 13 ? '|' : code == 8 ? '<' : static_cast<char>(code);
  }
  void ExchangeCursors() override { ++exchanges; }
  void Bell() override { ++bells; }
  void PumpKeyboard() override { ++pumps; }
  void ShowPointer() override {}
  void PollPointer() override {}
  void HidePointer() override {}
  bool TakeKey() override { return keys_to_wait-- <= 0; }
};

struct Stream {
  RecordingHost host;
  OutputStream stream{host};
  void Write(std::string_view text, std::uint8_t suffix = 0, std::uint8_t selector = 0) {
    for (const char c : text) stream.WriteChar(static_cast<std::uint8_t>(c), suffix, selector);
  }
};

TEST(OutputStream, Typography) {
  struct Case {
    const char* text;
    const char* drawn;
  };
  const Case cases[] = {
      {"^the cat.it sat^", "The cat. It sat|"},
      {"^3.5 apples^", "3.5 Apples|"},
      {"a  b^^c^", "a b|C|"},
      {"^^^x^", "X|"},                  // newlines at the start of a row print nothing
      {"cat@ dog@^", "cats dogs|"},
      {"hello,world^", "hello, world|"},
      {"a_b c^", "a b c|"},              // the hard space
      {"ab\bc^", "ac|"},                 // a backspace removes the pending character
      {"\xFFhello^", "Hello|"},          // the capitalise byte
  };
  for (const Case& c : cases) {
    Stream s;
    s.Write(c.text);
    EXPECT_EQ(s.host.drawn, c.drawn) << c.text;
  }
}

TEST(OutputStream, SuffixAndStatusLine) {
  Stream s;
  s.Write("cat@ ", 1);
  s.Write("^", 0);
  EXPECT_EQ(s.host.drawn, "cat |");

  Stream status;
  status.Write("room@  name^", 0, 1);
  EXPECT_EQ(status.host.drawn, "ROOM NAME|");
  EXPECT_EQ(status.host.exchanges, 1);
  Stream keep;
  keep.Write("a  b^", 0, 255);
  EXPECT_EQ(keep.host.drawn, "A  B|");
}

TEST(OutputStream, WrapsWholeWordsAtEightyColumns) {
  Stream s;
  s.Write(std::string(70, 'x') + " ");  // pieces of 16: 64, then 6 and the space
  s.Write("abcd ");                    // lands on column 76
  s.Write("efghij ");                  // does not fit: a new row
  s.Write("^");
  const std::string first(70, 'x');
  EXPECT_EQ(s.host.drawn, first + " abcd |efghij |");
}

TEST(OutputStream, AWordEndingAtTheMarginSwallowsItsSpace) {
  Stream s;
  s.Write(std::string(74, 'x') + " ");  // 75 columns used
  s.Write("hello ");                   // 75 + 6 = 81 with the final space
  EXPECT_EQ(s.host.drawn, std::string(74, 'x') + " hello");  // 80 characters: no carriage return
  s.Write("\b");                       // the backspace of the swallowed space is dropped
  s.Write("next^");
  EXPECT_EQ(s.host.drawn, std::string(74, 'x') + " hellonext|");
}

TEST(OutputStream, MorePromptBeforeThe23rdRowThenEvery22) {
  Stream s;
  s.host.keys_to_wait = 3;
  for (int row = 0; row < 22; ++row) s.Write("r^");
  EXPECT_EQ(s.host.bells, 0);
  s.Write("r^");
  EXPECT_EQ(s.host.bells, 1);
  EXPECT_EQ(s.host.pumps, 1);
  const std::string prompt = "<MORE><<<<<<      <<<<<<";
  EXPECT_EQ(s.host.drawn.substr(s.host.drawn.size() - prompt.size() - 2), prompt + "R|");
  for (int row = 0; row < 21; ++row) s.Write("r^");
  EXPECT_EQ(s.host.bells, 1);
  s.Write("r^");
  EXPECT_EQ(s.host.bells, 2);
  // Status-line rows do not count.
  Stream status;
  for (int row = 0; row < 40; ++row) status.Write("r^", 0, 1);
  EXPECT_EQ(status.host.bells, 0);
}

// An arrow or function key ends "<MORE>" whole: its scan code is not left
// with DOS to be typed into the next line (the left arrow's is a "K").
TEST(OutputStream, TheMorePromptTakesBothBytesOfAnExtendedKey) {
  struct Case {
    const char* name;
    platform::BiosKey key;
  };
  const Case cases[] = {
      {"left arrow", {0, 0x4B}},
      {"F1", {0, 0x3B}},
      {"space", {' ', 0x39}},
  };
  for (const Case& c : cases) {
    test::ConsoleRig t;
    t.StartKeyboardPointer();
    t.front_end.AnswerAnyKeyWaits(c.key);
    for (int row = 0; row < OutputStream::kMoreAfterInput; ++row) {
      for (const char ch : std::string_view("r^")) t.console.WriteChar(static_cast<std::uint8_t>(ch), 0, 0);
    }
    ASSERT_EQ(t.front_end.any_key_waits_answered(), 1u) << c.name;
    t.front_end.QueueText("look\r");
    std::string line;
    while (line.empty() || line.back() != '\r') line += static_cast<char>(t.console.NextInputChar(false));
    EXPECT_EQ(line, "look\r") << c.name;
  }
}

}  // namespace
}  // namespace vexal::console
