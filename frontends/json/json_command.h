// The commands a driving program sends the player in --json mode, one JSON
// object a line (docs/json.md): a line to type, a key to press, or one of
// the player's own commands. Parsed without any state, so that a bad line
// is told and skipped.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace vexal::frontends {

struct JsonCommand {
  enum class Kind { kLine, kKey, kPlayerCommand };
  Kind kind;
  // kLine: the line as the game is to get it; kKey: the key's name as a
  // key script writes it between braces ("ESC", "F3") or one character;
  // kPlayerCommand: the command's name and words ("undo").
  std::string text;
};

// The command on `line`, or why it is not one.
std::variant<JsonCommand, std::string> ParseJsonCommand(std::string_view line);

// The line that a key script or a terminal would take for the command:
// a player command as "\NAME", a game line that starts with a backslash
// with another in front (so that it reaches the game as it stands).
std::string TypedLineOf(const JsonCommand& command);

}  // namespace vexal::frontends
