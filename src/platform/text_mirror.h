// The text as text: every character the console draws, once, for a front
// end that shows the game in a terminal or to a screen reader instead of as
// pixels. Codes are those of the drawing: 13 ends a row, 8 moves a cell
// back and 9 a cell on; every other code is what the cell shows, 32 to 122,
// a code drawn as a blank (a control code, 123 and above) coming as a space.
#pragma once

#include <cstdint>

namespace vexal::platform {

class TextMirror {
 public:
  virtual ~TextMirror() = default;
  virtual void CharacterDrawn(std::uint8_t code, bool status_line) = 0;
};

}  // namespace vexal::platform
