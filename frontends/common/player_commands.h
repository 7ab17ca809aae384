// The player's own commands: a line that starts with a backslash is for the
// player, not the game (`\undo`, `\redo`, `\help`), and a line that starts
// with two gives the game the rest after the first (`\\look` types
// `\look`). Every front end that hands the game whole lines (text on a
// terminal, key scripts, a machine-readable stream) splits them with
// SplitTypedLine and hands the command's word to PlayerCommands::Carry; the
// window reaches the same commands with its keys (Ctrl+Z, Ctrl+Y).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "undo_history.h"

namespace vexal::frontends {

struct TypedLine {
  std::string game_line;               // what the game gets, when it is for the game
  std::optional<std::string> command;  // the word after the backslash, when it is for the player
};
TypedLine SplitTypedLine(std::string_view line);

// Thrown out of the run by an undo or a redo: the run puts the machine in
// the state of `snapshot` and goes on from there, showing `note`.
struct RestoreRequested {
  std::vector<std::uint8_t> snapshot;
  std::string note;
};

// What `\help` shows.
extern const std::string_view kPlayerCommandsHelp;

class PlayerCommands {
 public:
  explicit PlayerCommands(UndoHistory& history) : history_(history) {}

  // Carries out the command `word` (without its backslash, any case):
  // "undo" and "redo" throw RestoreRequested, or say that there is nothing
  // to undo or redo; the others give the text to show, a line or more.
  std::string Carry(std::string_view word);

 private:
  UndoHistory& history_;
};

}  // namespace vexal::frontends
