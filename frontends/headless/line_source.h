// Where text-only play gets what the player types, one line at a time: a
// terminal with line editing, a pipe read plainly, or the commands of a
// program driving the player (--json).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "key_script.h"
#include "platform/keyboard_bios.h"

namespace vexal::frontends {

// What the player typed for one wait for a line.
struct TypedInput {
  // The line as it stands, typed and followed by Enter.
  std::string line;
  // Instead of a line: keys to type as a key script gives them (a driving
  // program's key command), such as F3 to recall the last line.
  std::optional<KeyScript> keys;
};

class LineSource {
 public:
  virtual ~LineSource() = default;

  // The game waits for a line: `prompt` is what the game has drawn of the
  // row so far (its prompt), for the source to show. None at the end of
  // the input, or when a signal cut the read short.
  virtual std::optional<TypedInput> ReadLine(std::string_view prompt) = 0;

  // The game waits for any key (the "<MORE>" prompt): the key that answers
  // it, none at the end of the input. A person reading text has nothing to
  // press it for, so by default it is answered at once with Enter.
  virtual std::optional<platform::BiosKey> ReadKey() { return platform::BiosKey{0x0D, 0x1C}; }
};

}  // namespace vexal::frontends
