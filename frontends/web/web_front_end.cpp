#include "web_front_end.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <span>
#include <iostream>
#include <string_view>
#include <utility>

#include "machine/retrace_timing.h"
#include "web_key_map.h"

// The page's side (shell.html keeps these in Module.vexal).
EM_JS(void, vexal_draw, (const std::uint8_t* rgba), { Module.vexal.draw(rgba); });
EM_JS(void, vexal_row, (const char* text, int length), { Module.vexal.row(UTF8ToString(text, length)); });
EM_JS(void, vexal_status, (const char* text, int length), { Module.vexal.status(UTF8ToString(text, length)); });
EM_JS(void, vexal_note, (const char* text, int length), { Module.vexal.note(UTF8ToString(text, length)); });
EM_JS(void, vexal_line_wait, (), { Module.vexal.lineWait(); });
EM_JS(void, vexal_toggle_fullscreen, (), { Module.vexal.toggleFullscreen(); });
EM_JS(void, vexal_hide_cursor, (int hide), { Module.vexal.hideCursor(hide); });
// The canvas's place on the page, in CSS pixels: x, y, width, height.
EM_JS(void, vexal_canvas_rect, (double* rect), {
  const box = Module.vexal.canvas.getBoundingClientRect();
  HEAPF64.set([box.left, box.top, box.width, box.height], rect >> 3);
});
// Hands the thread back to the browser for `ms`.
EM_ASYNC_JS(void, vexal_sleep, (double ms), {
  await new Promise(resolve => setTimeout(resolve, ms));
});

namespace vexal::frontends {
namespace {

using machine::kScreenHeight;
using machine::kScreenPixels;
using machine::kScreenWidth;

constexpr const char* kCanvas = "#screen";
// A scripted run or a long computation shows itself and lets the page
// respond this often.
constexpr std::uint64_t kYieldUs = 33'000;
// Sleeps shorter than this are not worth handing the thread back for.
constexpr std::uint64_t kShortestSleepUs = 2'000;

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* front_end) {
  return static_cast<WebFrontEnd*>(front_end)->KeyDown(*event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* front_end) {
  return static_cast<WebFrontEnd*>(front_end)->Mouse(type, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* input) {
  static_cast<InputQueue*>(input)->ReleaseButtons();
  return EM_FALSE;
}

}  // namespace

WebFrontEnd::WebFrontEnd(std::optional<KeyScript> script)
    : start_ms_(emscripten_get_now()), rgb_(kScreenPixels), rgba_(kScreenPixels * 4, 0xFF) {
  if (script) {
    script_ = std::make_unique<HeadlessFrontEnd>();
    script_->SetKeyScript(std::move(*script));
    // The script's \\undo and \\redo lines, and its notes on standard
    // error, as in a native scripted run.
    script_->on_player_command = [this](std::string_view word) {
      return on_player_command ? on_player_command(word) : std::string();
    };
    script_->SetNotes(&std::cerr);
  }
  rows_.on_row = [](std::string_view row) { vexal_row(row.data(), static_cast<int>(row.size())); };
  rows_.on_status = [](std::string_view row) { vexal_status(row.data(), static_cast<int>(row.size())); };
  // The keys go to the canvas, which has the focus while the game is played;
  // the mouse is followed over the whole page, so that a point beside the
  // picture is its edge.
  emscripten_set_keydown_callback(kCanvas, this, EM_TRUE, OnKeyDown);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input_, EM_TRUE, OnBlur);
}

WebFrontEnd::~WebFrontEnd() {
  emscripten_set_keydown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

std::uint64_t WebFrontEnd::RealMicroseconds() const {
  return static_cast<std::uint64_t>(std::max(0.0, (emscripten_get_now() - start_ms_) * 1000.0)) + ahead_us_;
}

std::uint64_t WebFrontEnd::NowMicroseconds() {
  return script_ ? script_->NowMicroseconds() : RealMicroseconds();
}

// A sleep too short to hand the thread back for moves the clock on rather
// than spin.
void WebFrontEnd::SleepUntil(std::uint64_t time_us) {
  if (script_) {
    script_->SleepUntil(time_us);
    return;
  }
  for (std::uint64_t now = RealMicroseconds(); now < time_us; now = RealMicroseconds()) {
    const std::uint64_t left_us = time_us - now;
    if (left_us < kShortestSleepUs) {
      ahead_us_ += left_us;
      return;
    }
    vexal_sleep(static_cast<double>(left_us) / 1000.0);
    last_yield_us_ = RealMicroseconds();
  }
}

void WebFrontEnd::PresentFrame(const machine::Frame& frame) {
  if (script_) {
    script_->PresentFrame(frame);
    // What the run shows once the page gets the thread back.
    if (RealMicroseconds() < last_yield_us_ + kYieldUs) return;
    Draw(frame);
    YieldNowAndThen();
    return;
  }
  if (shown_.Update(frame)) Draw(frame);
}

void WebFrontEnd::Draw(const machine::Frame& frame) {
  machine::RenderFrame(frame, std::span<machine::Rgb, kScreenPixels>(rgb_.data(), kScreenPixels));
  for (std::size_t i = 0; i < kScreenPixels; ++i) {
    rgba_[4 * i] = rgb_[i].red;
    rgba_[4 * i + 1] = rgb_[i].green;
    rgba_[4 * i + 2] = rgb_[i].blue;
  }
  vexal_draw(rgba_.data());
}

void WebFrontEnd::YieldNowAndThen() {
  if (RealMicroseconds() < last_yield_us_ + kYieldUs) return;
  emscripten_sleep(0);
  last_yield_us_ = RealMicroseconds();
}

void WebFrontEnd::SetKeyWait(platform::KeyWait wait) {
  // The snapshot for undo and resume is taken before the page keeps the
  // files at the wait.
  if (wait == platform::KeyWait::kLine && on_line_read) on_line_read();
  if (wait == platform::KeyWait::kLine && key_wait_ != wait) vexal_line_wait();
  if (wait != key_wait_) wait_to_report_ = wait != platform::KeyWait::kNone;
  key_wait_ = wait;
  if (script_) script_->SetKeyWait(wait);
}

void WebFrontEnd::MenuAndPointerLook() {
  if (script_) script_->MenuAndPointerLook();
}

void WebFrontEnd::CharacterDrawn(std::uint8_t code, bool status_line) { rows_.CharacterDrawn(code, status_line); }

void WebFrontEnd::PollInput(machine::InputSink& input, machine::InputPoll reason) {
  if (wait_to_report_) {
    wait_to_report_ = false;
    if (on_wait) on_wait();
  }
  if (script_) {
    script_->PollInput(input, reason);
    return;
  }
  if (reason == machine::InputPoll::kMouseStatus && !input_.mouse_read()) input_.MouseRead();
  // The player's commands wait for a line: an undo needs a line read to go
  // back from.
  if (input_.has_player_command() && key_wait_ == platform::KeyWait::kLine && on_player_command) {
    ShowNote(on_player_command(input_.TakePlayerCommand()));
  }
  // The browser hands over its events only while it has the thread: a
  // program that polls without waiting (for the button to be let go, say)
  // must let it have it now and then.
  YieldNowAndThen();
  if (input_.Deliver(input, RealMicroseconds())) return;
  if (!MustWaitForKey(reason, key_wait_)) return;
  SleepUntil(machine::RetraceStart(machine::RetraceAt(RealMicroseconds()) + 1));
  input_.Deliver(input, RealMicroseconds());
}

void WebFrontEnd::Checkpoint() {
  if (script_) script_->Checkpoint();
  YieldNowAndThen();
}

void WebFrontEnd::ShowNote(std::string_view text) { vexal_note(text.data(), static_cast<int>(text.size())); }

std::string WebFrontEnd::ReadContext() const { return rows_.last_status(); }

// The wait the machine was in is forgotten (the game starts the line read
// again), and so are the keys typed ahead of the undo or redo; the status
// line it had then is given to the screen reader again.
void WebFrontEnd::Restored(std::string_view note, std::string_view context) {
  input_.DropTypedAhead();
  key_wait_ = platform::KeyWait::kNone;
  wait_to_report_ = false;
  shown_.Forget();
  rows_.Restored(context);
  if (script_) {
    script_->Restored(note, context);
  } else {
    ShowNote(note);
  }
}

void WebFrontEnd::ShowEnd(const machine::Frame& screen) {
  Draw(screen);
  shown_.Forget();
  vexal_hide_cursor(0);
}

bool WebFrontEnd::KeyDown(const EmscriptenKeyboardEvent& event) {
  // The browser moves the focus on.
  if (focus_exit_.Leaves(event.key)) return false;
  const KeyPress press = TranslateDomKey(
      event.key, {.shift = event.shiftKey != 0, .ctrl = event.ctrlKey != 0, .alt = event.altKey != 0});
  switch (press.action) {
    case KeyPress::Action::kNone: return false;
    case KeyPress::Action::kBiosKey:
      // A scripted run types for the player; the keys are not the player's.
      if (!script_) input_.Key(press.key);
      return true;
    case KeyPress::Action::kCtrlBreak:
      if (!script_) input_.CtrlBreak();
      return true;
    case KeyPress::Action::kToggleFullscreen:
      if (event.repeat == 0) vexal_toggle_fullscreen();
      return true;
    case KeyPress::Action::kUndo:
    case KeyPress::Action::kRedo:
      if (!script_) input_.PlayerCommand(press.action == KeyPress::Action::kUndo ? "undo" : "redo");
      return true;
  }
  return false;
}

bool WebFrontEnd::Mouse(int type, const EmscriptenMouseEvent& event) {
  double rect[4];
  vexal_canvas_rect(rect);
  if (rect[2] <= 0 || rect[3] <= 0) return false;
  const double x = (static_cast<double>(event.clientX) - rect[0]) * kScreenWidth / rect[2];
  const double y = (static_cast<double>(event.clientY) - rect[1]) * kScreenHeight / rect[3];
  const bool inside = x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
  if (script_) return false;
  input_.MoveTo(std::clamp(static_cast<int>(x), 0, kScreenWidth - 1),
                std::clamp(static_cast<int>(y), 0, kScreenHeight - 1));
  // Once the game reads the mouse it draws its own pointer over the picture.
  const bool hide = input_.mouse_read() && inside;
  if (hide != cursor_hidden_) vexal_hide_cursor(hide ? 1 : 0);
  cursor_hidden_ = hide;
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
  const std::uint16_t bit = event.button == 0 ? 1 : event.button == 2 ? 2 : event.button == 1 ? 4 : 0;
  if (bit != 0) input_.Button(bit, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

}  // namespace vexal::frontends
