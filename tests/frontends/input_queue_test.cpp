// The keys queued by a window or the page, and the player's command (undo,
// redo) in its place among them.
#include "input_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc_keys.h"
#include "support/recording_sink.h"

namespace vexal::frontends {
namespace {

std::string Typed(const test::RecordingSink& sink) {
  std::string typed;
  for (const platform::BiosKey key : sink.keys) typed += static_cast<char>(key.ascii);
  return typed;
}

// The keys typed before an undo or a redo that put the machine back are
// dropped with the machine's own type-ahead; those typed after it go to the
// game put back; a command that changed nothing drops nothing.
TEST(InputQueue, AnUndoDropsTheKeysTypedBeforeIt) {
  struct Case {
    const char* events;    // a letter is typed; Z undo, Y redo; '.' a poll outside a line read
    std::size_t capacity;  // how many keys the machine takes
    const char* taken;     // the command carried out at the line read
    bool goes_back;        // whether it put the machine back
    const char* polled;    // what the machine had before the command
    const char* after;     // what it gets after
  };
  const std::vector<Case> cases = {
      {"abZcd", 100, "undo", true, "", "cd"},
      {"ab.Zcd", 100, "undo", true, "ab", "cd"},
      // Those the machine could not take yet are dropped as well.
      {"abc.Zd", 1, "undo", true, "a", "d"},
      // Outside a line read the keys after the command still go: the game
      // may need them to get there.
      {"aZb.", 100, "undo", true, "ab", ""},
      {"abZcd", 100, "undo", false, "", "abcd"},
      {"aZbYc", 100, "redo", true, "", "c"},
      // The game resumed at its start: nothing has been typed ahead of a command.
      {"ab", 100, "", true, "", "ab"},
  };
  for (const Case& c : cases) {
    InputQueue queue;
    test::RecordingSink machine;
    machine.capacity = c.capacity;
    for (const char* event = c.events; *event != '\0'; ++event) {
      if (*event == 'Z' || *event == 'Y') {
        queue.PlayerCommand(*event == 'Z' ? "undo" : "redo");
      } else if (*event == '.') {
        queue.Deliver(machine, 0);
      } else {
        queue.Key(*pc_keys::Character(static_cast<unsigned char>(*event)));
      }
    }
    EXPECT_EQ(Typed(machine), c.polled) << c.events;
    EXPECT_EQ(queue.has_player_command(), *c.taken != '\0') << c.events;
    EXPECT_EQ(queue.TakePlayerCommand(), c.taken) << c.events;
    EXPECT_FALSE(queue.has_player_command()) << c.events;
    if (c.goes_back) {
      queue.DropTypedAhead();
      machine.keys.clear();  // as the machine drops its own
    }
    machine.capacity = 100;
    queue.Deliver(machine, 0);
    const std::string kept = c.goes_back ? "" : c.polled;
    EXPECT_EQ(Typed(machine), kept + c.after) << c.events;
  }
}

}  // namespace
}  // namespace vexal::frontends
