// The command-word menu: its words and images, and the menu run from the
// line editor's key wait with the keyboard pointer, keys typed as a person
// types them.
#include "console/command_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/font.h"
#include "support/console_rig.h"

namespace vexal::console {
namespace {

constexpr platform::BiosKey kF8{.ascii = 0, .scan = 0x42};
constexpr platform::BiosKey kF9{.ascii = 0, .scan = 0x43};

TEST(MenuImagesTest, WordsAndArtwork) {
  std::array<char, 16> buffer;
  std::vector<std::string> words;
  for (unsigned i = 0; i < 16; ++i) words.emplace_back(MenuWord(i, buffer));
  EXPECT_EQ(words, (std::vector<std::string>{"Quit", "Save", "Restore", "Files", "Normal", "Brief", "Verbose", "Text",
                                             "Title", "Faster", "Slower", "Graphics", "Hint", "Printer", "Credits",
                                             "Goodies"}));
  const MenuImages images = BuildMenus();
  // "Files" in the bar: black letters in the white field, pairs 7 to 11.
  for (unsigned n = 0; n < 5; ++n) {
    for (unsigned row = 0; row < 14; ++row) {
      ASSERT_EQ(images.bar[2 * (80 * row + 7 + n) + 1], static_cast<std::uint8_t>(0xFF ^ GlyphOf("Files"[n])[row]));
      ASSERT_EQ(images.bar[2 * (80 * row + 7 + n)], 0);  // opaque
    }
  }
  // Lines 0-6 are opaque across the whole width; most of the rest is not.
  unsigned transparent = 0;
  for (unsigned i = 0; i < 80 * 21; ++i) {
    if (i < 80 * 7) {
      ASSERT_EQ(images.bar[2 * i], 0) << i;
    }
    if (images.bar[2 * i] == 0xFF && images.bar[2 * i + 1] == 0) ++transparent;
  }
  EXPECT_GT(transparent, 80u * 14 / 2);
  for (unsigned c = 0; c < 4; ++c) {
    const auto& drop = images.drop_downs[c];
    // The last six lines are transparent; the tab is the bar's where it is
    // opaque, title included.
    for (unsigned i = 12 * 63; i < 12 * 69; ++i) ASSERT_EQ(drop[2 * i], 0xFF);
    for (unsigned line = 0; line < 21; ++line) {
      for (unsigned b = 0; b < 12; ++b) {
        const std::uint8_t mask = drop[2 * (12 * (42 + line) + b)];
        const std::uint8_t image = drop[2 * (12 * (42 + line) + b) + 1];
        const std::size_t bar = 2 * (80 * line + 4 + 20 * c + b);
        ASSERT_EQ(image & ~mask & 0xFF, images.bar[bar + 1] & ~mask & 0xFF) << c << " " << line << " " << b;
      }
    }
    // The items sit in the white body: "Restore" from pair 2.
    if (c == 0) {
      EXPECT_EQ(drop[2 * (12 * (28 + 5) + 2) + 1], static_cast<std::uint8_t>(0xFF ^ GlyphOf('R')[5]));
    }
  }
}

class CommandMenuTest : public ::testing::Test {
 protected:
  CommandMenuTest() {
    t.front_end.TypeAsAPerson();
    t.StartKeyboardPointer();
  }
  void PointAt(std::uint16_t x, std::uint16_t y) {
    console.pointer().set_position(x, y);
    console.pointer().SyncMousePosition();
  }
  std::string ReadLine(bool plain = false) {
    std::string line;
    do line += static_cast<char>(console.line_input().NextInputChar(plain));
    while (line.back() != '\r');
    return line;
  }
  std::vector<std::uint8_t> Region(unsigned first_line, unsigned lines) {
    std::vector<std::uint8_t> bytes;
    for (unsigned k = 0; k < 4; ++k) {
      for (unsigned i = 0; i < 80 * lines; ++i) bytes.push_back(t.machine.ega().PlaneByte(k, static_cast<std::uint16_t>(80 * first_line + i)));
    }
    return bytes;
  }

  test::ConsoleRig t;
  Console& console = t.console;
};

TEST_F(CommandMenuTest, ChosenWordIsTheLineAndTheTypedTextComesBack) {
  PointAt(60, 20);  // on the bar, over "Files"
  t.front_end.QueueText("look");
  t.front_end.QueueKey(kF9);  // opens the menu: "Quit" under the pointer
  t.front_end.QueueKey(kF8);  // 12 lines down: "Save"
  t.front_end.QueueKey(kF9);  // chooses it
  t.front_end.QueueText("\r");
  EXPECT_EQ(ReadLine(), "Save\r");
  EXPECT_EQ(console.menu().open_column(), 0);
  const auto recall = console.line_input().recall_line();
  EXPECT_EQ(std::string(recall.begin(), recall.begin() + 5), "look\r");
  // The next line starts with "look" typed.
  EXPECT_EQ(ReadLine(), "look\r");
  EXPECT_EQ(console.pointer().MouseCall(3).y, 32);  // limits back to 14..333: not clamped
}

TEST_F(CommandMenuTest, ColumnsAndWhereAClickCounts) {
  struct Case {
    std::uint16_t x, y;
    int column;  // -1: no menu
  };
  // Each case opens another column than the one before, so a menu that did
  // not open shows; below the bar (line 35 on) the column stays as it was.
  const Case cases[] = {{153, 20, 1}, {152, 20, 0}, {313, 34, 2}, {312, 14, 1}, {473, 30, 3}, {100, 35, -1}};
  for (const Case& c : cases) {
    PointAt(c.x, c.y);
    t.front_end.QueueKey(kF9);  // opens (or is only a click)
    t.front_end.QueueText("x");  // closes the menu and reaches the editor
    t.front_end.QueueText("\r");
    EXPECT_EQ(ReadLine(), "x\r") << c.x << "," << c.y;
    EXPECT_EQ(console.menu().open_column(), c.column >= 0 ? c.column : 3) << c.x;
  }
}

TEST_F(CommandMenuTest, AClickOnTheTitleRowClosesWithoutAChoice) {
  PointAt(60, 20);
  t.front_end.QueueKey(kF9);
  for (int i = 0; i < 3; ++i) t.front_end.QueueKey(kF8);  // to line 56: the tab
  t.front_end.QueueKey(kF9);
  t.front_end.QueueText("go\r");
  EXPECT_EQ(ReadLine(), "go\r");
}

TEST_F(CommandMenuTest, DropDownPutsBackWhatItCoveredAndTheBarStays) {
  for (std::uint16_t at = 80 * 14; at < 80 * 120; ++at) t.machine.ega().WriteVideoMemory(at, static_cast<std::uint8_t>(at * 5));
  console.DrawMenuBar();
  const std::vector<std::uint8_t> before = Region(14, 100);
  std::vector<std::vector<std::uint8_t>> frames;
  t.front_end.on_present = [&](const machine::Frame&) { frames.push_back(Region(14, 100)); };
  PointAt(500, 25);
  t.front_end.QueueKey(kF9);
  t.front_end.QueueText("\r");
  EXPECT_EQ(ReadLine(), "\r");
  EXPECT_EQ(console.menu().open_column(), 3);
  // Erase the pointer's marks: compare only where the drop-down went, away
  // from the pointer (x 480-503), bytes 64-75 of lines 14-82.
  auto drop_down_area = [](const std::vector<std::uint8_t>& region) {
    std::vector<std::uint8_t> area;
    for (unsigned line = 0; line < 69; ++line) {
      for (unsigned b = 64; b < 76; ++b) {
        if (b >= 60 && b <= 62) continue;
        area.push_back(region[80 * line + b]);
      }
    }
    return area;
  };
  EXPECT_EQ(drop_down_area(Region(14, 100)), drop_down_area(before));
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const auto& f) { return drop_down_area(f) != drop_down_area(before); }));
}

TEST_F(CommandMenuTest, PlainInputIgnoresTheBar) {
  PointAt(60, 20);
  t.front_end.QueueKey(kF9);
  t.front_end.QueueText("y\r");
  EXPECT_EQ(ReadLine(/*plain=*/true), "y\r");
  EXPECT_EQ(console.line_input().menu_injected(), 0);
}

}  // namespace
}  // namespace vexal::console
