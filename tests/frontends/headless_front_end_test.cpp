// The headless front end: text-only play as the terminal shows it.
#include "headless_front_end.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "machine/soft_machine.h"
#include "startup/system.h"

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

// Plays the demo game headless with `script` until the script is used up.
// Returns the pointer's line then.
std::uint16_t PointerLineAfter(const std::string& script) {
  HeadlessFrontEnd front_end;
  std::string error;
  const std::optional<KeyScript> keys = KeyScript::Parse(script, error);
  EXPECT_TRUE(keys.has_value()) << error;
  front_end.SetKeyScript(*keys);
  machine::MachineConfig config;
  const std::string game = VEXAL_DEMO_GAME_DIR;
  config.drive_directories['A'] = game;
  machine::SoftMachine machine(config, front_end);
  platform::Platform platform = machine.platform();
  startup::SystemOptions options;
  options.command_tail = " " + game + "/DISK1.PIX " + game + "/DISK2.PIX";
  options.seed = 1;
  startup::System system(platform, std::move(options));
  EXPECT_THROW(system.Run(), ScriptEnded);
  return system.console().pointer().y();
}

// F7 moves the keyboard pointer 12 lines up, and on the text area's top line
// drags the split up by 12 lines, the pointer riding on it. Every F7 of a
// key script must reach the pointer, also after the window mover has shown
// its frames, until the window is closed and the pointer on line 14.
TEST(HeadlessKeys, EveryPointerKeyOfAScriptReachesThePointer) {
  std::string line;
  std::uint16_t before = PointerLineAfter("{NOENTER}\n");
  EXPECT_EQ(before, 280);
  int drags = 0;
  for (int presses = 1; before > 14; ++presses) {
    ASSERT_LT(presses, 30);
    line += "{F7}";
    const std::uint16_t after = PointerLineAfter(line + "{NOENTER}\n");
    EXPECT_LT(after, before) << presses << " presses of F7 in one line";
    if (after + 12 == before && before > 280 - 12 * (presses - 1)) ++drags;
    before = after;
  }
  EXPECT_GE(drags, 4) << "the demo's first picture is open: F7 on its lower edge drags it";
}

}  // namespace
}  // namespace vexal::frontends
