// What the player asks of a front end beyond the machine's calls (see
// machine/front_end.h): word of each wait for the player, a look between
// stretches of the cycle, and a last word once the process has ended; and
// what the front end asks of the player when the run must end where it
// stands (on_cut_off).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "machine/frame.h"
#include "machine/front_end.h"
#include "pictures/picture_window.h"

namespace vexal::frontends {

class PlayerFrontEnd : public machine::FrontEnd {
 public:
  // Called once at the start of each wait for a key or a line, when the
  // program first looks for the key: the screen then shows what the player
  // is asked to answer, prompt and pointer included.
  std::function<void()> on_wait;

  // Told what each picture command did to the picture window, when set
  // (startup::SystemOptions::picture_changed).
  std::function<void(const pictures::PictureReport&)> on_picture;

  // Called when the game begins to read a line, before anything of the
  // read has happened: where the player takes its snapshots.
  std::function<void()> on_line_read;
  // Carries out a player's command (see player_commands.h): a front end
  // that meets one calls it, and shows what it gives with ShowNote. An
  // undo or a redo throws out of it.
  std::function<std::string(std::string_view word)> on_player_command;
  // Called when the process must end where it stands, inside a library's
  // call that cannot be left (a window whose display is gone): the player
  // writes at once what a closed window's run leaves, and gives the exit
  // status, which the front end then ends the process with (0 unset).
  std::function<int()> on_cut_off;

  // Asks the player `question` before the game starts, where the front end
  // can (a window asks in its own way); true for yes. One that cannot ask
  // answers no.
  virtual bool AskYesNo(std::string_view question) {
    static_cast<void>(question);
    return false;
  }
  // A line or more for the player from the player itself (a command's
  // answer, "[undone: take lamp]"), shown beside the game's screen.
  virtual void ShowNote(std::string_view text) { static_cast<void>(text); }
  // What the front end has shown of the game when a line read begins that
  // the game does not show again after an undo or a resume (in text, the
  // status line), kept in the read's snapshot.
  virtual std::string ReadContext() const { return {}; }
  // The machine has been put back at a snapshot: the front end forgets the
  // wait it was in (the game starts the line read again), shows `note`, and
  // what `context` (ReadContext at that read, when known) holds.
  virtual void Restored(std::string_view note, std::string_view context) {
    static_cast<void>(context);
    SetKeyWait(platform::KeyWait::kNone);
    ShowNote(note);
  }

  // After the process has ended by itself: `screen` is the machine's
  // ScreenshotFrame. A front end with a display shows it until the player
  // is done with it; one without has nothing to do.
  virtual void ShowEnd(const machine::Frame& screen) { static_cast<void>(screen); }

  // Between stretches of the cycle (see startup::SystemOptions::checkpoint),
  // where a program that computes without calling the machine can be
  // stopped: a front end that has been asked to end the run (a closed
  // window, Ctrl-C) throws here.
  virtual void Checkpoint() {}
};

}  // namespace vexal::frontends
