// The browser's front end: the EGA screen on the page's canvas, the keys and
// the mouse from Emscripten's HTML5 events (see web_key_map.h), and the
// browser's clock. The system runs on the page's one thread; its blocking
// waits sleep through Asyncify, handing the thread back to the browser, so
// the page stays live and a game waiting at its prompt costs next to
// nothing.
//
// A play waits as in the window: SleepUntil sleeps on the browser's timer,
// so the program's retrace waits pace it at 60 frames a second, and a wait
// for a key sleeps until the next retrace when none has come. (The
// display's own frames, requestAnimationFrame, would pace it at the
// display's rate, twice too fast on a 120 Hz screen; the browser shows each
// frame drawn at its next.)
//
// A scripted run (a key script, ?keys=) is a headless run: the headless
// front end types the script and keeps its virtual clock, so the run
// repeats exactly and ends as the native player's does; this front end
// only shows it, drawing a frame and yielding to the browser at most once
// every kYieldUs of real time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "focus_exit.h"
#include "headless_front_end.h"
#include "input_queue.h"
#include "player_front_end.h"
#include "shown_frame.h"
#include "text_rows.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;

namespace vexal::frontends {

class WebFrontEnd final : public PlayerFrontEnd {
 public:
  // Draws on the page's canvas (#screen) and listens to it; with `script`,
  // a scripted run.
  explicit WebFrontEnd(std::optional<KeyScript> script);
  ~WebFrontEnd() override;
  WebFrontEnd(const WebFrontEnd&) = delete;
  WebFrontEnd& operator=(const WebFrontEnd&) = delete;

  std::uint64_t NowMicroseconds() override;
  void SleepUntil(std::uint64_t time_us) override;
  void PresentFrame(const machine::Frame& frame) override;
  void SetKeyWait(platform::KeyWait wait) override;
  void MenuAndPointerLook() override;
  void CharacterDrawn(std::uint8_t code, bool status_line) override;
  void PollInput(machine::InputSink& input, machine::InputPoll reason) override;
  // Yields to the browser now and then while the program computes.
  void Checkpoint() override;
  // The player's notes go to the page's bar (and its status role).
  void ShowNote(std::string_view text) override;
  std::string ReadContext() const override;
  void Restored(std::string_view note, std::string_view context) override;
  // Shows `screen` on the canvas; the page says that the game has ended.
  void ShowEnd(const machine::Frame& screen) override;

  // The browser's events, from the HTML5 callbacks.
  bool KeyDown(const EmscriptenKeyboardEvent& event);
  bool Mouse(int type, const EmscriptenMouseEvent& event);

 private:
  void Draw(const machine::Frame& frame);
  void YieldNowAndThen();
  std::uint64_t RealMicroseconds() const;

  std::unique_ptr<HeadlessFrontEnd> script_;  // a scripted run
  const double start_ms_;
  // How far the clock has been moved on beyond the browser's, by sleeps too
  // short to take.
  std::uint64_t ahead_us_ = 0;
  std::uint64_t last_yield_us_ = 0;
  std::vector<machine::Rgb> rgb_;
  std::vector<std::uint8_t> rgba_;
  ShownFrame shown_;
  InputQueue input_;
  FocusExit focus_exit_;
  TextRows rows_;
  platform::KeyWait key_wait_ = platform::KeyWait::kNone;
  bool wait_to_report_ = false;
  bool cursor_hidden_ = false;
};

}  // namespace vexal::frontends
