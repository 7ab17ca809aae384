/*
 * Sorts typed lines into game text and player's commands, and answers the commands. A word from
 * SplitTypedLine goes to Carry, which returns text to show or, for a step found in the history,
 * leaves by throwing it.
 */
#include "player_commands.h"

#include <algorithm>
#include <cctype>

namespace vexal::frontends {

const std::string_view kPlayerCommandsHelp =
    "[the player's commands, on a line of their own]\n"
    "[\\undo  takes back the last command: the game is as it was before it]\n"
    "[\\redo  gives back a command undone, until a new command is typed]\n"
    "[\\help  this list; \\\\text gives the game \\text]\n"
    "[in the window: Ctrl+Z undo, Ctrl+Y redo]\n";

TypedLine SplitTypedLine(std::string_view line) {
  // Tested before the single backslash, which would match these lines too.
  if (line.starts_with("\\\\")) return {std::string(line.substr(1)), std::nullopt};
  if (!line.starts_with('\\')) return {std::string(line), std::nullopt};
  // A lone backslash leaves an empty word, still a command, which Carry answers as unknown.
  std::string word(line.substr(1));
  while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back()))) word.pop_back();
  // Carry compares with lower-case words, so \UNDO has to be folded here.
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return {"", std::move(word)};
}

std::string PlayerCommands::Carry(std::string_view word) {
  if (word == "undo") {
    std::optional<UndoHistory::Step> step = history_.Undo();
    if (!step) return "[nothing to undo]\n";
    throw RestoreRequested{std::move(step->snapshot), "[undone: " + step->command + "]"};
  }
  if (word == "redo") {
    std::optional<UndoHistory::Step> step = history_.Redo();
    if (!step) return "[nothing to redo]\n";
    throw RestoreRequested{std::move(step->snapshot), "[redone: " + step->command + "]"};
  }
  if (word == "help") return std::string(kPlayerCommandsHelp);
  return "[unknown command \\" + std::string(word) + "; \\help lists them]\n";
}

}  // namespace vexal::frontends
