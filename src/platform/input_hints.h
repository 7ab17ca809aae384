// What the program is waiting for when it reads the keyboard. DOS cannot
// tell a wait for any key (the "<MORE>" prompt) from a wait for the keys of
// a line, but a front end that types for the player must: it answers the
// first at once and types a scripted line only into the second, and types
// each key where the menu and the pointer look first, so that the pointer
// keys reach them rather than the line editor.
#pragma once

namespace vexal::platform {

enum class KeyWait {
  kNone,
  kAnyKey,  // any key will do and is thrown away
  kLine,    // the keys of an input line
};

class InputHints {
 public:
  virtual ~InputHints() = default;
  // Called before the wait begins, and with kNone when it has ended.
  virtual void SetKeyWait(KeyWait wait) = 0;
  // In a wait for a line, after each retrace of the line editor's key wait:
  // the menu and the pointer look at the keys now, before the editor does.
  // (The retraces that the window mover waits for when the split is dragged
  // are followed by the editor's own look instead.)
  virtual void MenuAndPointerLook() = 0;
};

}  // namespace vexal::platform
