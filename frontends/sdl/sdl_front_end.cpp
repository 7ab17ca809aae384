#include "sdl_front_end.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>
#include <thread>
#include <utility>

#include "key_map.h"
#include "machine/retrace_timing.h"
#include "x11_watch.h"

namespace vexal::frontends {
namespace {

using machine::kScreenHeight;
using machine::kScreenPixels;
using machine::kScreenWidth;

static_assert(sizeof(machine::Rgb) == 3, "the frame texture takes the pixels as RGB24");

constexpr char kTitle[] = "Vexal";
constexpr char kEndTitle[] = ": the game has ended (press a key or close the window)";
// Polls that come in a stream look at the window's events this often.
constexpr std::uint64_t kPumpIntervalUs = 1000;

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// SDL's drivers that show nothing, which serve only when asked for by name
// (SDL_VIDEODRIVER, as tests do).
constexpr std::string_view kDriversThatShowNothing[] = {"offscreen", "dummy", "evdev"};

bool ShowsNothing(std::string_view driver) {
  return std::find(std::begin(kDriversThatShowNothing), std::end(kDriversThatShowNothing), driver) !=
         std::end(kDriversThatShowNothing);
}

// `asked`: SDL_VIDEODRIVER, a list of names separated by commas.
bool ShowsAWindow(const char* driver, std::string_view asked) {
  if (driver == nullptr) return false;
  for (std::size_t start = 0; start <= asked.size();) {
    const std::size_t comma = std::min(asked.find(',', start), asked.size());
    const std::string name(asked.substr(start, comma - start));
    if (!name.empty() && SDL_strcasecmp(name.c_str(), driver) == 0) return true;
    start = comma + 1;
  }
  return !ShowsNothing(driver);
}

std::span<machine::Rgb, kScreenPixels> Pixels(std::vector<machine::Rgb>& pixels) {
  return std::span<machine::Rgb, kScreenPixels>(pixels.data(), kScreenPixels);
}

}  // namespace

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Open(const WindowOptions& options, std::string& error) {
#if defined(__unix__) && !defined(__APPLE__)
  // Without a desktop to open it on, SDL would try the console's own
  // display, which is not what a player on a terminal wants.
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
#endif
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::string asked = hint != nullptr ? hint : "";
#if defined(__unix__) && !defined(__APPLE__)
  // Without a Wayland display only X11 can show the window; SDL would try
  // Wayland first all the same, and its library complains on stderr.
  if (asked.empty() && !Set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
  X11Watch::InstallErrorHandler();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = asked.empty() && Set("DISPLAY") && !Set("WAYLAND_DISPLAY")
                ? std::string("cannot open display ") + std::getenv("DISPLAY")
                : std::string(SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  // When the desktop cannot be reached (a DISPLAY left over from an earlier
  // session), SDL falls back to a driver that draws where nobody sees it,
  // and the game would wait for ever for a key nobody can give.
  if (const char* driver = SDL_GetCurrentVideoDriver(); !ShowsAWindow(driver, asked)) {
    error = Set("WAYLAND_DISPLAY") ? std::string("cannot open Wayland display ") + std::getenv("WAYLAND_DISPLAY")
            : Set("DISPLAY")       ? std::string("cannot open display ") + std::getenv("DISPLAY")
                                   : std::string("SDL has only its ") + (driver ? driver : "") + " driver, which shows nothing";
    SDL_Quit();
    return nullptr;
  }
  int width = 2 * kWindowWidthPerScale;
  int height = 2 * kWindowHeightPerScale;
  std::string note;
  SDL_Rect usable{};
  const bool usable_known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  if (options.scale > 0) {
    int scale = options.scale;
    if (usable_known && !options.fullscreen) scale = FittingScale(scale, usable.w, usable.h);
    if (scale != options.scale) {
      note = "--scale " + std::to_string(options.scale) + " does not fit the desktop (" + std::to_string(usable.w) +
             "x" + std::to_string(usable.h) + "); using --scale " + std::to_string(scale);
    }
    width = scale * kWindowWidthPerScale;
    height = scale * kWindowHeightPerScale;
  } else if (usable_known) {
    const WindowSize size = DefaultWindowSize(usable.w, usable.h);
    width = size.width;
    height = size.height;
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  const std::string title = options.game_name.empty() ? std::string(kTitle) : options.game_name + " - " + kTitle;
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  SDL_Renderer* renderer = nullptr;
  if (window != nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  }
  if (renderer == nullptr) {
    error = SDL_GetError();
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  std::unique_ptr<SdlFrontEnd> front_end(new SdlFrontEnd(window, renderer, title));
  front_end->open_note_ = std::move(note);
  if (!front_end->MakeTextures()) {
    error = SDL_GetError();
    return nullptr;
  }
  front_end->Draw();
  return front_end;
}

SdlFrontEnd::SdlFrontEnd(SDL_Window* window, SDL_Renderer* renderer, std::string title)
    : window_(window),
      renderer_(renderer),
      title_(std::move(title)),
      start_(std::chrono::steady_clock::now()),
      pixels_(kScreenPixels) {
  const char* driver = SDL_GetCurrentVideoDriver();
  desktop_events_ = driver != nullptr && !ShowsNothing(driver);
  SDL_SetWindowMinimumSize(window_, kWindowWidthPerScale / 2, kWindowHeightPerScale / 2);
  watch_.Watch(window_, [this] { return on_cut_off ? on_cut_off() : 0; });
  // A text adventure waits for its player for as long as it takes; the
  // desktop may blank its screen meanwhile.
  SDL_EnableScreenSaver();
  SDL_StartTextInput();
}

SdlFrontEnd::~SdlFrontEnd() {
  // SDL cannot take down a window the desktop destroyed (x11_watch.h): the
  // player ends with its window, and the process's end takes back what SDL
  // holds.
  if (watch_.destroyed()) return;
  if (window_texture_ != nullptr) SDL_DestroyTexture(window_texture_);
  if (smooth_texture_ != nullptr) SDL_DestroyTexture(smooth_texture_);
  if (frame_texture_ != nullptr) SDL_DestroyTexture(frame_texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlFrontEnd::MakeTextures() {
  if (window_texture_ != nullptr) SDL_DestroyTexture(window_texture_);
  if (smooth_texture_ != nullptr) SDL_DestroyTexture(smooth_texture_);
  if (frame_texture_ != nullptr) SDL_DestroyTexture(frame_texture_);
  window_texture_ = smooth_texture_ = nullptr;
  smooth_width_ = smooth_height_ = 0;
  kept_ = KeptPicture::kNone;
  kept_width_ = kept_height_ = 0;
  drawn_ = false;
  SDL_RendererInfo info{};
  renderer_clips_exactly_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr &&
                            std::string_view(info.name) != "software" &&
                            (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  frame_texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (frame_texture_ == nullptr) return false;
  SDL_SetTextureScaleMode(frame_texture_, smooth_unavailable_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_UpdateTexture(frame_texture_, nullptr, pixels_.data(), kScreenWidth * sizeof(machine::Rgb));
  return true;
}

std::uint64_t SdlFrontEnd::NowMicroseconds() {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

void SdlFrontEnd::SleepUntil(std::uint64_t time_us) {
  for (;;) {
    // A program waits for the retrace bit several times a frame; the
    // desktop is asked for its events at most once a millisecond, since
    // each look is a round of system calls.
    if (NowMicroseconds() >= next_pump_us_) PumpEvents();
    const std::uint64_t now = NowMicroseconds();
    if (now >= time_us) return;
    const std::uint64_t left_us = time_us - now;
    // SDL waits in whole milliseconds: it waits for events while more than
    // one is left, the last stretch is slept precisely. Where the desktop
    // cannot wake it, SDL would look for events every millisecond: only
    // the program's own events come there, and they can wait.
    if (left_us > 2000 && desktop_events_) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(left_us / 1000 - 1)) != 0) HandleEvent(event);
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(left_us));
    }
  }
}

void SdlFrontEnd::PresentFrame(const machine::Frame& frame) {
  if (scrollback_.open()) return;  // the game's screen waits under it
  const RowBand rows = ChangedRows(frame);
  if (rows.empty()) return;
  machine::RenderLines(frame, rows.first, rows.end, Pixels(pixels_));
  if (!note_.empty()) DrawNoteRow(Pixels(pixels_), note_);
  Draw(rows);
}

// Most frames show what the one before showed, and most others differ in a
// few rows: the bytes on display, the palette and the mode tell, at a
// fraction of the cost of drawing them.
RowBand SdlFrontEnd::ChangedRows(const machine::Frame& frame) {
  constexpr std::size_t kRowBytes = std::size_t{kScreenWidth} / 8;
  constexpr std::size_t kShownBytes = kRowBytes * kScreenHeight;
  shown_.resize(platform::kPlaneCount * kShownBytes);
  const bool same_look = shown_known_ && frame.palette == shown_palette_ && frame.video_mode == shown_video_mode_ &&
                         frame.display_enabled == shown_display_enabled_;
  RowBand changed;
  std::array<std::uint8_t, kRowBytes> row{};
  auto to = shown_.begin();
  for (const auto& plane : frame.planes) {
    for (int y = 0; y < kScreenHeight; ++y, to += kRowBytes) {
      // A line may run past the end of the plane and on from its start.
      const std::size_t offset = (frame.start_offset + y * kRowBytes) % platform::kPlaneBytes;
      const std::size_t before_end = std::min(kRowBytes, platform::kPlaneBytes - offset);
      std::copy_n(plane.begin() + offset, before_end, row.begin());
      std::copy_n(plane.begin(), kRowBytes - before_end, row.begin() + before_end);
      if (std::equal(row.begin(), row.end(), to)) continue;
      std::copy(row.begin(), row.end(), to);
      changed = Union(changed, {y, y + 1});
    }
  }
  shown_known_ = true;
  shown_palette_ = frame.palette;
  shown_video_mode_ = frame.video_mode;
  shown_display_enabled_ = frame.display_enabled;
  return same_look ? changed : RowBand{0, kScreenHeight};
}

void SdlFrontEnd::SetKeyWait(platform::KeyWait wait) {
  if (wait == platform::KeyWait::kLine && on_line_read) on_line_read();
  if (wait != key_wait_) wait_to_report_ = wait != platform::KeyWait::kNone;
  key_wait_ = wait;
}

void SdlFrontEnd::PollInput(machine::InputSink& input, machine::InputPoll reason) {
  if (wait_to_report_) {
    wait_to_report_ = false;
    if (on_wait) on_wait();
  }
  if (reason == machine::InputPoll::kMouseStatus) {
    if (!input_.mouse_read()) {
      input_.MouseRead();
      UpdateCursor();
    }
  }
  if (NowMicroseconds() >= next_pump_us_) PumpEvents();
  // The player's commands wait for a line: an undo needs a line read to go
  // back from.
  if (input_.has_player_command() && key_wait_ == platform::KeyWait::kLine && on_player_command) {
    ShowNote(on_player_command(input_.TakePlayerCommand()));
  }
  if (input_.Deliver(input, NowMicroseconds())) return;
  if (!MustWaitForKey(reason, key_wait_)) return;
  SleepUntil(machine::RetraceStart(machine::RetraceAt(NowMicroseconds()) + 1));
  input_.Deliver(input, NowMicroseconds());
}

// The keys typed ahead of an undo or a redo go with the machine's own.
void SdlFrontEnd::Restored(std::string_view note, std::string_view context) {
  input_.DropTypedAhead();
  PlayerFrontEnd::Restored(note, context);
}

void SdlFrontEnd::Checkpoint() {
  if (NowMicroseconds() >= next_pump_us_) PumpEvents();
}

void SdlFrontEnd::ShowEnd(const machine::Frame& screen) {
  machine::RenderFrame(screen, Pixels(pixels_));
  Draw();
  shown_known_ = false;
  SDL_SetWindowTitle(window_, (title_ + kEndTitle).c_str());
  SDL_ShowCursor(SDL_ENABLE);
  cursor_hidden_ = false;
  // Keys and clicks meant for the game do not close the window.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  for (;;) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) return;
    if (Closes(event)) return;
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
        return;
      case SDL_KEYDOWN: {
        const KeyPress press = TranslateKeyPress(event.key.keysym.sym, event.key.keysym.mod);
        if (press.action == KeyPress::Action::kToggleFullscreen) {
          if (event.key.repeat == 0) ToggleFullscreen();
          break;
        }
        const SDL_Keycode key = event.key.keysym.sym;
        const bool modifier = key == SDLK_LSHIFT || key == SDLK_RSHIFT || key == SDLK_LCTRL || key == SDLK_RCTRL ||
                              key == SDLK_LALT || key == SDLK_RALT || key == SDLK_LGUI || key == SDLK_RGUI;
        if (event.key.repeat == 0 && !modifier) return;
        break;
      }
      default:
        HandleDisplayEvent(event);
        break;
    }
  }
}

bool SdlFrontEnd::ScrollbackTakes(const SDL_Event& event) {
  const bool was_open = scrollback_.open();
  if (event.type == SDL_MOUSEWHEEL) {
    if (event.wheel.y > 0) scrollback_.Back(history_, 3 * static_cast<std::size_t>(event.wheel.y));
    if (event.wheel.y < 0) scrollback_.Forward(3 * static_cast<std::size_t>(-event.wheel.y));
  } else if (event.type == SDL_KEYDOWN) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    if (shift && key == SDLK_PAGEUP) {
      scrollback_.Back(history_, ScrollbackOverlay::kPageRows);
    } else if (!was_open) {
      return false;
    } else if (shift && key == SDLK_PAGEDOWN) {
      scrollback_.Forward(ScrollbackOverlay::kPageRows);
    } else if (key != SDLK_LSHIFT && key != SDLK_RSHIFT) {
      scrollback_.Close();
      drop_text_ = true;  // the key that closed it is not typed
    }
  } else if (event.type == SDL_TEXTINPUT && was_open) {
    return true;
  } else {
    return false;
  }
  if (scrollback_.open()) {
    // Over the game's last frame, which the next frame after it draws again.
    scrollback_.Render(history_, Pixels(pixels_));
    Draw();
  } else if (was_open) {
    shown_known_ = false;  // the next frame draws the game's screen again
  }
  return was_open || scrollback_.open();
}

void SdlFrontEnd::ShowNote(std::string_view text) {
  std::string note(text);
  std::replace(note.begin(), note.end(), '\n', ' ');
  while (!note.empty() && note.back() == ' ') note.pop_back();
  if (note.empty()) return;
  SDL_SetWindowTitle(window_, (note + " - " + title_).c_str());
  note_ = std::move(note);
  shown_known_ = false;  // the next frame draws it
}

bool SdlFrontEnd::AskYesNo(std::string_view question) {
  SDL_SetWindowTitle(window_, (std::string(question) + " - " + title_).c_str());
  // On the screen too, which a full screen shows without its title; the
  // game's first frame draws the screen afresh.
  std::fill(pixels_.begin(), pixels_.end(), machine::Rgb{});
  DrawNoteRow(Pixels(pixels_), question);
  Draw();
  shown_known_ = false;
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  bool answer = true;
  for (bool answered = false; !answered;) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) break;
    if (Closes(event)) throw WindowClosed{};
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
        answered = true;
        break;
      case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
          case SDLK_y:
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            answered = true;
            break;
          case SDLK_n:
          case SDLK_ESCAPE:
            answer = false;
            answered = true;
            break;
          default:
            break;
        }
        break;
      default:
        HandleDisplayEvent(event);
        break;
    }
  }
  // The answer's key brings its text too, which the game must not get.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  SDL_SetWindowTitle(window_, title_.c_str());
  return answer;
}

ScreenRect SdlFrontEnd::picture_rect() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return PictureRect(width, height);
}

void SdlFrontEnd::PumpEvents() {
  // One look at the desktop for all the events it has: SDL_PollEvent would
  // look again for each.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(event);
  next_pump_us_ = NowMicroseconds() + kPumpIntervalUs;
}

bool SdlFrontEnd::Closes(const SDL_Event& event) {
  return event.type == SDL_QUIT || watch_.SeesDestruction(event);
}

void SdlFrontEnd::HandleEvent(const SDL_Event& event) {
  if (Closes(event)) throw WindowClosed{};
  if (ScrollbackTakes(event)) return;
  switch (event.type) {
    case SDL_KEYDOWN: {
      if (!note_.empty()) {
        note_.clear();
        shown_known_ = false;
        SDL_SetWindowTitle(window_, title_.c_str());
      }
      const SDL_Keycode key = event.key.keysym.sym;
      const KeyPress press = TranslateKeyPress(key, event.key.keysym.mod);
      // A character key taken whole (held with Ctrl or Alt) may still bring
      // its text, which must not be typed as well.
      drop_text_ = press.action != KeyPress::Action::kNone && key >= ' ' && key <= '~';
      switch (press.action) {
        case KeyPress::Action::kBiosKey: input_.Key(press.key); break;
        case KeyPress::Action::kCtrlBreak: input_.CtrlBreak(); break;
        case KeyPress::Action::kUndo: input_.PlayerCommand("undo"); break;
        case KeyPress::Action::kRedo: input_.PlayerCommand("redo"); break;
        case KeyPress::Action::kToggleFullscreen:
          if (event.key.repeat == 0) ToggleFullscreen();
          break;
        case KeyPress::Action::kNone: break;
      }
      return;
    }
    case SDL_TEXTINPUT:
      if (std::exchange(drop_text_, false)) return;
      // UTF-8: the bytes of a character beyond ASCII are all above 127 and
      // type nothing.
      for (const char* c = event.text.text; *c != '\0'; ++c) {
        if (const auto key = TranslateCharacter(static_cast<unsigned char>(*c))) {
          input_.Key(*key);
        }
      }
      return;
    case SDL_MOUSEMOTION:
      MouseAt(event.motion.x, event.motion.y);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseAt(event.button.x, event.button.y);
      const std::uint16_t bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                                : event.button.button == SDL_BUTTON_RIGHT  ? 2
                                : event.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                           : 0;
      if (bit == 0) return;
      input_.Button(bit, event.type == SDL_MOUSEBUTTONDOWN);
      return;
    }
    default:
      HandleDisplayEvent(event);
      return;
  }
}

void SdlFrontEnd::HandleDisplayEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
          Draw();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          pointer_inside_ = false;
          UpdateCursor();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The buttons may be let go where the window does not see it.
          input_.ReleaseButtons();
          break;
        default:
          break;
      }
      return;
    case SDL_RENDER_TARGETS_RESET:
      Draw();
      return;
    case SDL_RENDER_DEVICE_RESET:
      if (MakeTextures()) Draw();
      return;
    default:
      return;
  }
}

// Mouse events come in the window's coordinates, which on a high-density
// display are fewer than its pixels.
void SdlFrontEnd::MouseAt(int window_x, int window_y) {
  int window_width = 0;
  int window_height = 0;
  int output_width = 0;
  int output_height = 0;
  SDL_GetWindowSize(window_, &window_width, &window_height);
  SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
  if (window_width <= 0 || window_height <= 0) return;
  const int x = static_cast<int>(static_cast<long long>(window_x) * output_width / window_width);
  const int y = static_cast<int>(static_cast<long long>(window_y) * output_height / window_height);
  const ScreenRect picture = PictureRect(output_width, output_height);
  const ScreenPoint at = OutputToScreen(x, y, picture);
  input_.MoveTo(at.x, at.y);
  pointer_inside_ = picture.Contains(x, y);
  UpdateCursor();
}

void SdlFrontEnd::UpdateCursor() {
  const bool hide = input_.mouse_read() && pointer_inside_;
  if (hide == cursor_hidden_) return;
  SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
  cursor_hidden_ = hide;
}

void SdlFrontEnd::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Draw();
}

void SdlFrontEnd::Draw() {
  drawn_ = false;
  Draw({0, kScreenHeight});
}

void SdlFrontEnd::Draw(RowBand rows) {
  int output_width = 0;
  int output_height = 0;
  SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
  const ScreenRect picture = PictureRect(output_width, output_height);
  // Textures made afresh hold nothing yet.
  const bool smooth = PrepareSmoothTexture(picture);
  const KeptPicture kept = PrepareKeptPicture(output_width, output_height);
  const bool whole = !drawn_ || picture != drawn_picture_ || rows == RowBand{0, kScreenHeight};
  if (whole) rows = {0, kScreenHeight};
  SDL_Texture* source = frame_texture_;
  RowBand source_rows = EnlargedRows(rows, 1, kScreenHeight);
  int source_height = kScreenHeight;
  if (smooth) {
    source_rows = EnlargedRows(rows, smooth_height_ / kScreenHeight, kScreenHeight);
    source_height = smooth_height_;
    Enlarge(rows);
    source = smooth_texture_;
  } else {
    const SDL_Rect changed{0, rows.first, kScreenWidth, rows.end - rows.first};
    SDL_UpdateTexture(frame_texture_, &changed, pixels_.data() + std::ptrdiff_t{rows.first} * kScreenWidth,
                      kScreenWidth * sizeof(machine::Rgb));
  }
  // Clipping leaves the rasterisation as it is and only keeps the pixels
  // outside the band from being written: what the band holds is what a
  // whole pass gives.
  const SDL_Rect to{picture.x, picture.y, picture.width, picture.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  if (kept == KeptPicture::kNone) {
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, source, nullptr, &to);
  } else {
    const RowBand output_rows =
        whole ? RowBand{0, output_height} : OutputRows(source_rows, source_height, picture, output_height);
    const SDL_Rect band{0, output_rows.first, output_width, output_rows.end - output_rows.first};
    if (kept == KeptPicture::kTexture) SDL_SetRenderTarget(renderer_, window_texture_);
    SDL_RenderSetClipRect(renderer_, &band);
    // A clear would ignore the clip.
    SDL_RenderFillRect(renderer_, &band);
    SDL_RenderCopy(renderer_, source, nullptr, &to);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (kept == KeptPicture::kTexture) {
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, window_texture_, nullptr, nullptr);
    }
  }
  SDL_RenderPresent(renderer_);
  drawn_ = true;
  drawn_picture_ = picture;
}

SdlFrontEnd::KeptPicture SdlFrontEnd::PrepareKeptPicture(int width, int height) {
  if (!renderer_clips_exactly_ || smooth_unavailable_ || width <= 0 || height <= 0) return KeptPicture::kNone;
  if (kept_ != KeptPicture::kNone && width == kept_width_ && height == kept_height_) return kept_;
  if (window_texture_ != nullptr) SDL_DestroyTexture(window_texture_);
  window_texture_ = nullptr;
  kept_width_ = width;
  kept_height_ = height;
  drawn_ = false;
  if (BackBufferKept()) return kept_ = KeptPicture::kBackBuffer;
  window_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (window_texture_ == nullptr) {
    renderer_clips_exactly_ = false;
    return kept_ = KeptPicture::kNone;
  }
  SDL_SetTextureBlendMode(window_texture_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(window_texture_, SDL_ScaleModeNearest);
  return kept_ = KeptPicture::kTexture;
}

// SDL does not promise that the window's buffer holds, after a present,
// what was drawn into it: drivers that flip between buffers hand back an
// older one, or nothing. Two shades nobody can tell from black, shown one
// after the other, and a look at the buffer after each tell: a buffer
// that the desktop copies from keeps them.
bool SdlFrontEnd::BackBufferKept() {
  constexpr std::array<std::uint32_t, 2> kShades = {0x010203, 0x030201};
  for (const std::uint32_t shade : kShades) {
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(shade >> 16), static_cast<Uint8>(shade >> 8),
                           static_cast<Uint8>(shade), SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    const SDL_Rect corner{0, 0, 1, 1};
    std::uint32_t pixel = 0;
    if (SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel) != 0) return false;
    if ((pixel & 0xFFFFFF) != shade) return false;
  }
  return true;
}

// Each pixel of the screen's rows becomes a block of the enlarged screen,
// as the renderer's nearest scaling by whole numbers would make it, without
// a pass of the renderer's own (a rasteriser in software, such as Mesa's,
// wakes all its threads for each pass).
void SdlFrontEnd::Enlarge(RowBand rows) {
  const int across = smooth_width_ / kScreenWidth;
  const int down = smooth_height_ / kScreenHeight;
  enlarged_.resize(static_cast<std::size_t>(rows.end - rows.first) * down * smooth_width_);
  auto to = enlarged_.begin();
  for (int y = rows.first; y < rows.end; ++y) {
    const auto line = to;
    for (int x = 0; x < kScreenWidth; ++x) {
      const machine::Rgb& pixel = pixels_[std::size_t{static_cast<unsigned>(y)} * kScreenWidth + x];
      const std::uint32_t argb = 0xFF000000u | std::uint32_t{pixel.red} << 16 | std::uint32_t{pixel.green} << 8 |
                                 std::uint32_t{pixel.blue};
      to = std::fill_n(to, across, argb);
    }
    for (int copy = 1; copy < down; ++copy) to = std::copy(line, line + smooth_width_, to);
  }
  const SDL_Rect band{0, rows.first * down, smooth_width_, (rows.end - rows.first) * down};
  SDL_UpdateTexture(smooth_texture_, &band, enlarged_.data(), smooth_width_ * sizeof(std::uint32_t));
}

// The smallest whole enlargement at least as large as the picture, which
// smooth scaling then only ever shrinks.
bool SdlFrontEnd::PrepareSmoothTexture(const ScreenRect& picture) {
  if (smooth_unavailable_ || picture.width <= 0 || picture.height <= 0) return false;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  const int across = (picture.width + kScreenWidth - 1) / kScreenWidth;
  const int down = (picture.height + kScreenHeight - 1) / kScreenHeight;
  int width = across * kScreenWidth;
  int height = down * kScreenHeight;
  if (info.max_texture_width > 0) width = std::min(width, info.max_texture_width / kScreenWidth * kScreenWidth);
  if (info.max_texture_height > 0) height = std::min(height, info.max_texture_height / kScreenHeight * kScreenHeight);
  if (smooth_texture_ != nullptr && width == smooth_width_ && height == smooth_height_) return true;
  if (smooth_texture_ != nullptr) SDL_DestroyTexture(smooth_texture_);
  smooth_texture_ = nullptr;
  if (width > 0 && height > 0) {
    smooth_texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  }
  if (smooth_texture_ == nullptr) {
    // Without it the screen is scaled smoothly at once.
    smooth_unavailable_ = true;
    drawn_ = false;
    SDL_SetTextureScaleMode(frame_texture_, SDL_ScaleModeLinear);
    return false;
  }
  SDL_SetTextureScaleMode(smooth_texture_, SDL_ScaleModeLinear);
  drawn_ = false;
  smooth_width_ = width;
  smooth_height_ = height;
  return true;
}

}  // namespace vexal::frontends
