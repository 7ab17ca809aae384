// The browser's key names to the PC's keys, the keyboard's way out of the
// game, and the text mirror put into rows for the page's screen reader: all
// pure, built natively.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "focus_exit.h"
#include "text_rows.h"
#include "web_key_map.h"

namespace vexal::frontends {
namespace {

KeyPress Key(std::uint8_t ascii, std::uint8_t scan) {
  return {.action = KeyPress::Action::kBiosKey, .key = {ascii, scan}};
}
const KeyPress kNothing{};
const KeyPress kBreak{.action = KeyPress::Action::kCtrlBreak, .key = {}};
const KeyPress kUndo{.action = KeyPress::Action::kUndo, .key = {}};
const KeyPress kRedo{.action = KeyPress::Action::kRedo, .key = {}};
const KeyPress kFullscreen{.action = KeyPress::Action::kToggleFullscreen, .key = {}};
constexpr DomModifiers kNone{};
constexpr DomModifiers kShift{.shift = true};
constexpr DomModifiers kCtrl{.ctrl = true};
constexpr DomModifiers kAlt{.alt = true};
constexpr DomModifiers kAltGr{.ctrl = true, .alt = true};

TEST(WebKeyMap, KeyNamesGiveThePcKeys) {
  struct Case {
    const char* key;
    DomModifiers modifiers;
    KeyPress expected;
  };
  const std::vector<Case> cases = {
      // Characters, as the layout types them.
      {"a", kNone, Key('a', 0x1E)},          {"A", kShift, Key('A', 0x1E)},
      {"!", kShift, Key('!', 0x02)},         {" ", kNone, Key(' ', 0x39)},
      {"~", kShift, Key('~', 0x29)},         {"é", kNone, kNothing},
      {"q", kAltGr, Key('q', 0x10)},         {"@", kAltGr, Key('@', 0x03)},
      // The editing keys and those of the line editor and the pointer.
      {"Enter", kNone, Key(0x0D, 0x1C)},     {"Enter", kCtrl, Key(0x0A, 0x1C)},
      {"Backspace", kNone, Key(0x08, 0x0E)}, {"Backspace", kCtrl, Key(0x7F, 0x0E)},
      {"Escape", kNone, Key(0x1B, 0x01)},    {"Tab", kNone, Key(0x09, 0x0F)},
      {"Tab", kShift, Key(0, 0x0F)},         {"ArrowLeft", kNone, Key(0, 0x4B)},
      {"ArrowRight", kNone, Key(0, 0x4D)},   {"ArrowUp", kNone, Key(0, 0x48)},
      {"ArrowDown", kNone, Key(0, 0x50)},    {"Home", kNone, Key(0, 0x47)},
      {"End", kNone, Key(0, 0x4F)},          {"PageUp", kNone, Key(0, 0x49)},
      {"PageDown", kNone, Key(0, 0x51)},     {"Insert", kNone, Key(0, 0x52)},
      {"Delete", kNone, Key(0, 0x53)},       {"ArrowLeft", kCtrl, Key(0, 0x73)},
      {"ArrowRight", kCtrl, Key(0, 0x74)},   {"Home", kCtrl, Key(0, 0x77)},
      {"ArrowUp", kCtrl, kNothing},          {"ArrowLeft", kAlt, kNothing},
      {"F1", kNone, Key(0, 0x3B)},           {"F3", kNone, Key(0, 0x3D)},
      {"F5", kNone, Key(0, 0x3F)},           {"F9", kNone, Key(0, 0x43)},
      {"F10", kNone, Key(0, 0x44)},          {"F1", kShift, Key(0, 0x54)},
      {"F1", kCtrl, Key(0, 0x5E)},           {"F10", kAlt, Key(0, 0x71)},
      // Ctrl and Alt with a character key, Shift or not.
      {"c", kCtrl, Key(0x03, 0x2E)},         {"X", {.shift = true, .ctrl = true}, Key(0x18, 0x2D)},
      {"z", kAlt, Key(0, 0x2C)},
      // The player's undo and redo, as in the window, Shift or not.
      {"z", kCtrl, kUndo},                   {"Z", {.shift = true, .ctrl = true}, kUndo},
      {"y", kCtrl, kRedo},
      {"[", kCtrl, Key(0x1B, 0x1A)},         {"x", kAlt, Key(0, 0x2D)},
      {"1", kAlt, Key(0, 0x78)},             {"0", kAlt, Key(0, 0x81)},
      {"%", kCtrl, kNothing},
      // The page's own keys, Break, and keys left to the browser.
      {"Enter", kAlt, kFullscreen},          {"F11", kNone, kFullscreen},
      {"Pause", kCtrl, kBreak},              {"Cancel", kCtrl, kBreak},
      {"ScrollLock", kCtrl, kBreak},         {"Pause", kNone, kNothing},
      {"F12", kNone, kNothing},              {"F13", kNone, kNothing},
      {"Shift", kShift, kNothing},           {"Dead", kNone, kNothing},
      {"Fx", kNone, kNothing},               {"", kNone, kNothing},
  };
  for (const Case& c : cases) {
    const KeyPress got = TranslateDomKey(c.key, c.modifiers);
    EXPECT_EQ(got, c.expected) << c.key << " shift " << c.modifiers.shift << " ctrl " << c.modifiers.ctrl
                               << " alt " << c.modifiers.alt << ": got ascii " << int{got.key.ascii} << " scan "
                               << int{got.key.scan};
  }
}

// Escape, then Tab or Shift+Tab directly after it, leaves the game; any
// other Tab is the game's.
TEST(FocusExit, ATabRightAfterEscapeLeavesTheGame) {
  struct Case {
    std::vector<const char*> keys;
    std::vector<bool> leaves;
  };
  const std::vector<Case> cases = {
      {{"Tab", "Tab"}, {false, false}},
      {{"Escape", "Tab"}, {false, true}},
      {{"Escape", "Shift", "Tab"}, {false, false, true}},
      {{"Escape", "Escape", "Tab"}, {false, false, true}},
      {{"Escape", "a", "Tab"}, {false, false, false}},
      {{"Escape", "Enter", "Tab"}, {false, false, false}},
      {{"Escape", "Tab", "Tab"}, {false, true, false}},
      {{"Tab", "Escape", "Control", "Alt", "Tab", "Escape", "Tab"}, {false, false, false, false, true, false, true}},
  };
  for (const Case& c : cases) {
    FocusExit exit;
    std::vector<bool> leaves;
    for (const char* key : c.keys) leaves.push_back(exit.Leaves(key));
    EXPECT_EQ(leaves, c.leaves) << c.keys.size() << " keys from " << c.keys.front();
  }
}

struct Mirrored {
  std::vector<std::string> rows;
  std::vector<std::string> statuses;
};

Mirrored Mirror(const std::vector<std::pair<std::string, bool>>& drawn) {
  Mirrored out;
  TextRows rows;
  rows.on_row = [&](std::string_view row) { out.rows.emplace_back(row); };
  rows.on_status = [&](std::string_view row) { out.statuses.emplace_back(row); };
  for (const auto& [text, status_line] : drawn) {
    for (const char c : text) rows.CharacterDrawn(static_cast<std::uint8_t>(c), status_line);
  }
  return out;
}

TEST(TextRows, RowsAreAsTheScreenShowsThem) {
  // The editor's backspaces and tabs move over cells; trailing blanks go;
  // empty rows are not read out; a row past 80 cells goes on on the next.
  const Mirrored got = Mirror({{"> lkk\b\book  \r", false},
                               {"\r\r", false},
                               {"ab\tc\r", false},
                               {std::string(80, 'x') + "y\r", false}});
  EXPECT_EQ(got.rows, (std::vector<std::string>{"> look", "ab c", std::string(80, 'x'), "y"}));
  EXPECT_TRUE(got.statuses.empty());
}

TEST(TextRows, TheStatusLineIsToldWhenItChanges) {
  const Mirrored got = Mirror({{"JETTY   SCORE 0\r", true},
                               {"text\r", false},
                               {"JETTY   SCORE 0\r", true},
                               {"BEACH   SCORE 0   \r", true}});
  EXPECT_EQ(got.statuses, (std::vector<std::string>{"JETTY   SCORE 0", "BEACH   SCORE 0"}));
  EXPECT_EQ(got.rows, std::vector<std::string>{"text"});
}

}  // namespace
}  // namespace vexal::frontends
