// The keys and mouse events of a real keyboard and mouse, queued as the
// host reports them and handed to the machine at its next poll: all keys
// that the BIOS buffer takes (the rest wait for the next poll), all
// movements, and once the program reads the mouse, each change of the
// buttons only kButtonHoldUs after the one before, so that a click shorter
// than the program's polls is still seen by all of them. The window and the
// browser share it.
//
// It also keeps the player's command (Ctrl+Z undo, Ctrl+Y redo) in its
// place among the keys: the command waits for a line read, and once it has
// put the machine back, the keys typed before it are dropped, as the
// machine's own type-ahead is, while those typed after it go to the game as
// it now is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "machine/front_end.h"
#include "platform/input_hints.h"
#include "platform/keyboard_bios.h"

namespace vexal::frontends {

// Whether a poll that found no key must wait for one: the program cannot go
// on without it (DOS 07h, or a wait for any key).
constexpr bool MustWaitForKey(machine::InputPoll reason, platform::KeyWait wait) {
  return reason == machine::InputPoll::kConsoleWait ||
         (reason == machine::InputPoll::kConsoleInput && wait == platform::KeyWait::kAnyKey);
}

class InputQueue {
 public:
  // Longer than two frames at 60 a second.
  static constexpr std::uint64_t kButtonHoldUs = 40'000;
  // Keys typed ahead of the program beyond this are lost, as a full
  // keyboard buffer loses them.
  static constexpr std::size_t kMaxPendingKeys = 64;

  void Key(platform::BiosKey key) { Queue({.ctrl_break = false, .key = key}); }
  void CtrlBreak() { Queue({.ctrl_break = true, .key = {}}); }
  // The pointer is over screen pixel (x, y); movements in a row keep only
  // the last.
  void MoveTo(int x, int y);
  // `bit` (1 left, 2 right, 4 middle) went down or up.
  void Button(std::uint16_t bit, bool down);
  // All buttons are up, as when the host stops telling (the window or the
  // page lost the focus).
  void ReleaseButtons();
  // The program has read the mouse: button changes are held from now on.
  void MouseRead() { mouse_read_ = true; }
  bool mouse_read() const { return mouse_read_; }

  // Hands over what the machine can take at `now_us`; true when a key went.
  bool Deliver(machine::InputSink& input, std::uint64_t now_us);

  // The player's command `word` ("undo", "redo") comes now, after the keys
  // queued so far; a later one takes its place while it waits.
  void PlayerCommand(std::string word);
  bool has_player_command() const { return !command_.empty(); }
  // The command waiting, to be carried out now; empty when none.
  std::string TakePlayerCommand();
  // The last command taken has put the machine back: the keys typed before
  // it that the machine has not had yet are dropped.
  void DropTypedAhead();

 private:
  struct PendingKey {
    bool ctrl_break = false;
    platform::BiosKey key;
    std::uint64_t number = 0;  // counted from the first key queued
  };
  struct MouseEvent {
    bool buttons_changed = false;  // else a movement
    int x = 0;
    int y = 0;
    std::uint16_t buttons = 0;
  };
  void Queue(PendingKey key) {
    if (keys_.size() >= kMaxPendingKeys) return;
    key.number = keys_queued_++;
    keys_.push_back(key);
  }

  std::deque<PendingKey> keys_;
  std::uint64_t keys_queued_ = 0;
  std::string command_;
  // The number of the first key after the command waiting, and after the
  // last one taken.
  std::uint64_t keys_before_command_ = 0;
  std::uint64_t keys_before_taken_ = 0;
  std::deque<MouseEvent> mouse_;
  std::uint16_t buttons_held_ = 0;
  bool mouse_read_ = false;
  // When the last change of the buttons was handed over, once the program
  // reads the mouse; the next waits kButtonHoldUs.
  std::uint64_t button_change_us_ = 0;
  bool button_changed_ = false;
};

}  // namespace vexal::frontends
