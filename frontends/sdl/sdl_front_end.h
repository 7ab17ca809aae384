// The window front end: the EGA screen in a resizable window (see
// screen_layout.h for where it goes), the keyboard and the mouse from SDL
// (see key_map.h), and the real time.
//
// Time is a steady clock that starts when the window opens. SleepUntil
// really sleeps, handling the window's events while it waits, so the
// program's retrace waits pace it at 60 frames a second, as on the EGA, and
// the window stays responsive. Each frame presented is drawn into the window
// unless it shows what is already there, and then only in the rows that
// changed (see redraw_band.h): a game waiting at its prompt, its cursor
// blinking, costs the drawing of a few rows a blink.
//
// Keys and mouse events are queued as SDL reports them and handed to the
// machine at its next PollInput: all keys that the BIOS buffer takes (the
// rest wait for the next poll), all movements, and once the program reads
// the mouse, each change of the buttons only 40 ms after the one before, so
// that a click shorter than the program's polls is still seen by all of
// them. When the program cannot go on
// without a key (DOS 07h, or a wait for any key) and none has come, the poll
// waits until the next retrace. Closing the window throws WindowClosed out
// of whichever call sees it, and so does its destruction by the desktop;
// when the display goes away, the run ends at once through on_cut_off (see
// x11_watch.h).
//
// SDL has one video subsystem per process: one window front end at a time.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "input_queue.h"
#include "player_front_end.h"
#include "redraw_band.h"
#include "scrollback_overlay.h"
#include "text_history.h"
#include "screen_layout.h"
#include "window_module.h"
#include "x11_watch.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace vexal::frontends {

class SdlFrontEnd final : public PlayerFrontEnd {
 public:
  // Opens the window. None, with `error` saying why, when there is no
  // display to open it on or SDL cannot open it.
  static std::unique_ptr<SdlFrontEnd> Open(const WindowOptions& options, std::string& error);
  ~SdlFrontEnd() override;
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  std::uint64_t NowMicroseconds() override;
  void SleepUntil(std::uint64_t time_us) override;
  void PresentFrame(const machine::Frame& frame) override;
  void SetKeyWait(platform::KeyWait wait) override;
  void PollInput(machine::InputSink& input, machine::InputPoll reason) override;
  // Looks at the window's events, at most once a millisecond, so that a
  // close is seen while the program computes without calling the machine.
  void Checkpoint() override;

  // Shows `screen`, says in the title that the game has ended, and returns
  // at the next key, click or closing of the window.
  void ShowEnd(const machine::Frame& screen) override;

  // Asks `question` on the screen and in the window's title before the game
  // starts: Y, Enter or a click mean yes, N or Esc no; closing the window
  // throws WindowClosed.
  bool AskYesNo(std::string_view question) override;
  // Over the status line and in the window's title, until the next key.
  void ShowNote(std::string_view text) override;
  void Restored(std::string_view note, std::string_view context) override;
  // The game's text, for the scrollback (scrollback_overlay.h).
  void CharacterDrawn(std::uint8_t code, bool status_line) override { history_.CharacterDrawn(code, status_line); }

  // The picture's place in the window's pixels, and whether the system's
  // own pointer stands in for the host's over it (once the program reads
  // the mouse).
  ScreenRect picture_rect() const;
  bool host_cursor_hidden() const { return cursor_hidden_; }
  // What the program waits for at the keyboard (SetKeyWait).
  platform::KeyWait key_wait() const { return key_wait_; }
  SDL_Window* window() const { return window_; }
  // What the player should be told of how the window was opened (a scale
  // made smaller to fit the desktop); empty when nothing.
  const std::string& open_note() const { return open_note_; }

 private:
  SdlFrontEnd(SDL_Window* window, SDL_Renderer* renderer, std::string title);
  bool MakeTextures();
  void PumpEvents();
  // The event ends the window: closed, or destroyed by the desktop.
  bool Closes(const SDL_Event& event);
  void HandleEvent(const SDL_Event& event);
  void HandleDisplayEvent(const SDL_Event& event);
  void MouseAt(int window_x, int window_y);
  void UpdateCursor();
  void ToggleFullscreen();
  RowBand ChangedRows(const machine::Frame& frame);
  // The whole window afresh.
  void Draw();
  // The window where `rows` of the screen changed since it was last drawn.
  void Draw(RowBand rows);
  bool PrepareSmoothTexture(const ScreenRect& picture);
  void Enlarge(RowBand rows);
  // Where the window's picture is kept between frames, so that a frame
  // redraws only the rows it changes: in the window's own buffer where it
  // outlasts a present (BackBufferKept), else in a texture copied whole
  // into the window. Only where the renderer clips by masking pixels, so
  // that a clipped pass draws exactly the pixels a whole one would; the
  // software renderer clips by cutting the rectangles, which moves the
  // smooth samples, and redraws the picture whole.
  enum class KeptPicture { kNone, kBackBuffer, kTexture };
  KeptPicture PrepareKeptPicture(int width, int height);
  bool BackBufferKept();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  const std::string title_;
  std::string open_note_;
  SDL_Texture* frame_texture_ = nullptr;
  // The screen enlarged by whole numbers of pixels, which the window then
  // shows smoothly scaled: sharp pixels without uneven rows.
  SDL_Texture* smooth_texture_ = nullptr;
  int smooth_width_ = 0;
  int smooth_height_ = 0;
  bool smooth_unavailable_ = false;
  std::vector<std::uint32_t> enlarged_;  // the rows being enlarged, as ARGB8888
  KeptPicture kept_ = KeptPicture::kNone;
  int kept_width_ = 0;
  int kept_height_ = 0;
  SDL_Texture* window_texture_ = nullptr;
  bool renderer_clips_exactly_ = false;
  // The layout the textures were last drawn for; anything else redraws
  // them whole.
  ScreenRect drawn_picture_{};
  bool drawn_ = false;

  X11Watch watch_;
  const std::chrono::steady_clock::time_point start_;
  // The video driver waits for the desktop's events (not so SDL's drivers
  // that show nothing).
  bool desktop_events_ = true;
  std::uint64_t next_pump_us_ = 0;
  std::vector<machine::Rgb> pixels_;
  // What the window shows, as the adapter held it.
  std::vector<std::uint8_t> shown_;
  std::array<std::uint8_t, 16> shown_palette_{};
  std::uint8_t shown_video_mode_ = 0;
  bool shown_display_enabled_ = false;
  bool shown_known_ = false;

  InputQueue input_;
  bool drop_text_ = false;  // the key just pressed was taken whole; its text is not typed
  bool pointer_inside_ = false;
  bool cursor_hidden_ = false;
  platform::KeyWait key_wait_ = platform::KeyWait::kNone;
  // Whether the scrollback took the key or the wheel's turn.
  bool ScrollbackTakes(const SDL_Event& event);
  TextHistory history_;
  ScrollbackOverlay scrollback_;
  std::string note_;  // shown over the status line and in the title until a key
  bool wait_to_report_ = false;
};

}  // namespace vexal::frontends
