// The headless front end: no window, a virtual clock, so a run never sleeps
// and repeats exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "key_script.h"
#include "line_source.h"
#include "machine/virtual_clock.h"
#include "player_front_end.h"
#include "stop_signals.h"
#include "text_sink.h"

namespace vexal::frontends {

// The game waits for a line and the key script has no more keys.
struct ScriptEnded {};

class HeadlessFrontEnd final : public PlayerFrontEnd {
 public:
  std::uint64_t NowMicroseconds() override { return clock_.now_us(); }
  void SleepUntil(std::uint64_t time_us) override {
    ThrowIfStopped();
    clock_.SleepUntil(time_us);
  }
  void PresentFrame(const machine::Frame&) override { ThrowIfStopped(); }
  // A wait for any key is answered at once (by the script's {ANYKEY}, or in
  // text play by the line source, which a driving program answers); the
  // keys of a line come from the key script, and in text play from the
  // line source once the script is used up, as a person types them, one a
  // retrace: each one when the
  // menu and the pointer look for keys after a retrace of the line editor's
  // key wait, so that they see it first (also after the window mover has
  // shown its frames, when the editor looks first); a program that looks
  // without saying so gets it after 256 looks. When the script is used up
  // the run ends (ScriptEnded) at the next console read.
  void PollInput(machine::InputSink& input, machine::InputPoll reason) override;
  void SetKeyWait(platform::KeyWait wait) override;
  void MenuAndPointerLook() override { menu_and_pointer_look_ = true; }
  void SetKeyScript(KeyScript script) { script_ = std::move(script); }
  // A snapshot's time: the virtual clock goes to it, so the run goes on as
  // it went.
  void SetClock(std::uint64_t time_us) override { clock_.Set(time_us); }
  // In text play through the text sink (TextSink::Note), else on `notes`
  // (see SetNotes).
  void ShowNote(std::string_view text) override;
  // The status line last shown; after an undo it is shown again when it
  // differs, and the prompt comes again with the line read.
  std::string ReadContext() const override { return last_status_; }
  void Restored(std::string_view note, std::string_view context) override;
  // Where a run without text shows the player's notes; null drops them.
  void SetNotes(std::ostream* notes) { notes_ = notes; }

  // Text-only play: the main text goes to `sink` row by row as rows are
  // completed, the status line when it changes; for each line the game
  // reads, `lines` is asked for it with the prompt, and the end of its
  // input ends the run. Waits for any key are answered by `lines` too.
  void EnableTextMode(LineSource& lines, TextSink& sink);
  // The same over plain streams (plain_text.h): rows and "[status] " lines
  // to `out`, lines read from `in`.
  void EnableTextMode(std::istream& in, std::ostream& out, bool echo_input);
  void CharacterDrawn(std::uint8_t code, bool status_line) override;

  // Where the front end looks whether the run has been asked to stop (see
  // stop_signals.h): at every retrace, every poll and every checkpoint, and
  // when a read of a typed line fails. It then throws Interrupted.
  void StopWhen(std::function<int()> stop_signal) { stop_signal_ = std::move(stop_signal); }
  void Checkpoint() override { ThrowIfStopped(); }

 private:
  void ThrowIfStopped() const {
    if (!stop_signal_) return;
    if (const int signal = stop_signal_(); signal != 0) throw Interrupted{signal};
  }
  void EmitRow();
  void EmitStatusRow();
  bool ReadTypedLine();

  platform::KeyWait key_wait_ = platform::KeyWait::kNone;
  bool wait_reported_ = true;
  bool menu_and_pointer_look_ = false;
  unsigned polls_wanting_ = 0;
  LineSource* lines_ = nullptr;
  TextSink* sink_ = nullptr;
  std::unique_ptr<LineSource> owned_lines_;
  std::unique_ptr<TextSink> owned_sink_;
  bool typing_ = false;  // the editor is drawing the keys of a line
  bool line_open_ = false;  // the keys typed so far did not end the line
  std::string row_;
  std::size_t row_cursor_ = 0;
  std::string status_row_;
  std::size_t status_cursor_ = 0;
  std::string last_status_;
  bool last_row_empty_ = true;
  KeyScript script_;
  machine::VirtualClock clock_;
  std::function<int()> stop_signal_;
  std::ostream* notes_ = nullptr;
};

}  // namespace vexal::frontends
