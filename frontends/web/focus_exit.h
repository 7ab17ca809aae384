// The way out of the game for the keyboard. Tab and Shift+Tab are keys of
// the game, so the canvas keeps them from the browser, and without a way
// out keyboard focus could never leave it. Escape, then Tab (or Shift+Tab)
// directly after it, is the way out, as in the code editors of the web that
// also keep Tab: the Escape still goes to the game (there it recalls the
// last line, as F3 does), and only a Tab right after it goes to the browser,
// which moves the focus on. The line editor takes no Tab, so the game loses
// nothing it uses.
#pragma once

#include <string_view>

namespace vexal::frontends {

class FocusExit {
 public:
  // Whether the key `key` (KeyboardEvent.key) leaves the game: a Tab right
  // after an Escape. The modifiers alone (Shift for Shift+Tab) come between
  // the two without breaking them apart.
  bool Leaves(std::string_view key) {
    if (key == "Shift" || key == "Control" || key == "Alt" || key == "Meta" || key == "AltGraph") return false;
    const bool leaves = after_escape_ && key == "Tab";
    after_escape_ = key == "Escape";
    return leaves;
  }

 private:
  bool after_escape_ = false;
};

}  // namespace vexal::frontends
