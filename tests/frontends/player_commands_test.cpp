// The player's own commands and what keeps them: the lines that are for
// the player, the undo history's steps and depth, and the default place of
// a game's saves.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "key_script.h"
#include "player_commands.h"
#include "save_place.h"
#include "undo_history.h"

namespace vexal::frontends {
namespace {

// Checks how typed input is parted into game text and player commands, first for single lines
// through SplitTypedLine and then for a whole KeyScript. UndoHistory is then driven with large
// generated snapshots to test its position, its depth and its memory use. Last,
// DefaultSaveDirectory is given a made-up environment, so the result does not depend on the
// machine running the test.
TEST(PlayerCommands, ALineWithABackslashIsForThePlayerAndTwoGiveTheGameOne) {
  const struct {
    const char* line;
    const char* game_line;
    const char* command;  // null: for the game
  } cases[] = {
      {"look", "look", nullptr},          {"\\undo", "", "undo"},         {"\\Redo  ", "", "redo"},
      {"\\\\look", "\\look", nullptr},    {"\\\\\\x", "\\\\x", nullptr},  {"", "", nullptr},
      {"take \\ lamp", "take \\ lamp", nullptr}, {"\\", "", ""},
  };
  for (const auto& c : cases) {
    const TypedLine typed = SplitTypedLine(c.line);
    EXPECT_EQ(typed.game_line, c.game_line) << c.line;
    // Having a command is checked apart from its text, since a lone backslash gives a command that
    // is present but empty, which is not the same as a line for the game.
    EXPECT_EQ(typed.command.has_value(), c.command != nullptr) << c.line;
    if (typed.command && c.command) {
      EXPECT_EQ(*typed.command, c.command) << c.line;
    }
  }
}

TEST(PlayerCommands, AKeyScriptLineWithABackslashIsACommandBetweenTheKeys) {
  std::string error;
  std::optional<KeyScript> script = KeyScript::Parse("n\n\\undo\n\\\\x\n", error);
  ASSERT_TRUE(script) << error;
  EXPECT_FALSE(script->TakeCommand());
  EXPECT_EQ(script->TakeLineKey()->ascii, 'n');
  EXPECT_EQ(script->TakeLineKey()->ascii, 0x0D);
  // The command comes up only after the Enter of the line before it has been taken; asked at the
  // start, TakeCommand gave nothing because keys were next.
  EXPECT_EQ(script->TakeCommand(), "undo");
  EXPECT_TRUE(script->HasLineKey());
  EXPECT_EQ(script->TakeLineKey()->ascii, '\\');
  EXPECT_EQ(script->TakeLineKey()->ascii, 'x');
  EXPECT_EQ(script->TakeLineKey()->ascii, 0x0D);
  EXPECT_FALSE(script->HasLineKey());
}

// Snapshots alike but for a few bytes, as those of one game are.
std::vector<std::uint8_t> Snapshot(unsigned number) {
  std::vector<std::uint8_t> bytes(600000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 977);
  // The step 104729 shares no factor with 600000, so the 50 positions are distinct, and two
  // snapshots differ in at most 100 of these bytes besides their length.
  for (unsigned k = 0; k < 50; ++k) bytes[(number * 7919 + k * 104729) % bytes.size()] = static_cast<std::uint8_t>(number);
  bytes.resize(bytes.size() + number % 3);  // a DOS name of another length
  return bytes;
}

TEST(UndoHistory, UndoGoesBackARedoForwardAndANewCommandEndsTheRedo) {
  UndoHistory history;
  EXPECT_FALSE(history.Undo());
  EXPECT_FALSE(history.Current());
  history.Push(Snapshot(0), "");
  // The first snapshot has no earlier one to go back to, so a single Push does not make an undo
  // possible.
  EXPECT_FALSE(history.Undo());
  history.Push(Snapshot(1), "north");
  history.Push(Snapshot(2), "take lamp");

  std::optional<UndoHistory::Step> step = history.Undo();
  ASSERT_TRUE(step);
  // A step pairs the command being undone with the snapshot from before it: undoing "take lamp",
  // pushed with snapshot 2, gives snapshot 1.
  EXPECT_EQ(step->command, "take lamp");
  EXPECT_TRUE(step->snapshot == Snapshot(1));
  step = history.Undo();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->command, "north");
  EXPECT_TRUE(step->snapshot == Snapshot(0));
  EXPECT_FALSE(history.Undo());
  // The refused Undo above must leave the position where it was, at the oldest snapshot.
  EXPECT_TRUE(*history.Current() == Snapshot(0));

  step = history.Redo();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->command, "north");
  EXPECT_TRUE(step->snapshot == Snapshot(1));
  // A new command at the read undone to: "take lamp" is given up.
  history.Push(Snapshot(3), "east");
  EXPECT_FALSE(history.Redo());
  step = history.Undo();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->command, "east");
  EXPECT_TRUE(step->snapshot == Snapshot(1));
}

TEST(UndoHistory, AHundredCommandsAreKeptCompressed) {
  UndoHistory history;
  // The loop pushes kUndoDepth + 21 snapshots and kUndoDepth + 1 stay, so numbers 0 to 19 are
  // dropped and the last undo lands on number 20.
  for (unsigned i = 0; i <= kUndoDepth + 20; ++i) history.Push(Snapshot(i), "command " + std::to_string(i));
  EXPECT_EQ(history.size(), kUndoDepth + 1);
  unsigned undone = 0;
  std::optional<UndoHistory::Step> step;
  while ((step = history.Undo())) {
    ++undone;
    ASSERT_TRUE(step->snapshot == Snapshot(kUndoDepth + 20 - undone)) << undone;
  }
  EXPECT_EQ(undone, kUndoDepth);
  // The first snapshot whole, the others as their few differences.
  EXPECT_LT(history.kept_bytes(), 600000u + 100 * 4000u);
}

TEST(SavePlace, TheDataFolderOfTheXdgRulesElseTheHomes) {
  const struct {
    std::map<std::string, std::string> environment;
    const char* game;
    std::optional<std::string> place;
  } cases[] = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}, "demo", "/data/vexal/demo"},
      {{{"HOME", "/home/u"}}, "demo", "/home/u/.local/share/vexal/demo"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "demo", "/home/u/.local/share/vexal/demo"},
      {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}}, "demo", "/home/u/.local/share/vexal/demo"},
      {{{"XDG_DATA_HOME", "/data"}}, "", "/data/vexal/game"},
      {{}, "demo", std::nullopt},
      {{{"HOME", ""}}, "demo", std::nullopt},
  };
  for (const auto& c : cases) {
    // The lookup returns null for a name missing from the map, as getenv does; the pointer it
    // returns otherwise stays good because the map outlives the call.
    const auto place = DefaultSaveDirectory(c.game, [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(place ? std::optional(place->string()) : std::nullopt, c.place) << c.game;
  }
}

}  // namespace
}  // namespace vexal::frontends
