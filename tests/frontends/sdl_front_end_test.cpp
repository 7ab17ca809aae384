// The window front end: its key map and screen layout as tables, and the
// window itself on SDL's dummy display, fed with synthetic events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "key_map.h"
#include "redraw_band.h"
#include "machine/retrace_timing.h"
#include "machine/soft_machine.h"
#include "platform/video_bios.h"
#include "player_commands.h"
#include "screen_layout.h"
#include "sdl_front_end.h"
#include "startup/system.h"
#include "support/game_folder.h"
#include "support/recording_sink.h"
#include "support/temp_directory.h"

namespace vexal::frontends {
namespace {

using platform::BiosKey;

KeyPress Key(std::uint8_t ascii, std::uint8_t scan) { return {.action = KeyPress::Action::kBiosKey, .key = {ascii, scan}}; }
const KeyPress kNothing{};
const KeyPress kBreak{.action = KeyPress::Action::kCtrlBreak, .key = {}};
const KeyPress kFullscreen{.action = KeyPress::Action::kToggleFullscreen, .key = {}};

TEST(KeyMap, KeyPressesGiveThePcKeys) {
  struct Case {
    SDL_Keycode key;
    std::uint16_t modifiers;
    KeyPress expected;
  };
  // The editing and pointer keys give the codes the key scripts type.
  const std::vector<Case> cases = {
      {SDLK_RETURN, 0, Key(0x0D, 0x1C)},       {SDLK_KP_ENTER, 0, Key(0x0D, 0x1C)},
      {SDLK_BACKSPACE, 0, Key(0x08, 0x0E)},    {SDLK_ESCAPE, 0, Key(0x1B, 0x01)},
      {SDLK_TAB, 0, Key(0x09, 0x0F)},          {SDLK_TAB, KMOD_LSHIFT, Key(0, 0x0F)},
      {SDLK_LEFT, 0, Key(0, 0x4B)},            {SDLK_RIGHT, 0, Key(0, 0x4D)},
      {SDLK_UP, 0, Key(0, 0x48)},              {SDLK_DOWN, 0, Key(0, 0x50)},
      {SDLK_HOME, 0, Key(0, 0x47)},            {SDLK_END, 0, Key(0, 0x4F)},
      {SDLK_DELETE, 0, Key(0, 0x53)},          {SDLK_INSERT, 0, Key(0, 0x52)},
      {SDLK_PAGEUP, 0, Key(0, 0x49)},          {SDLK_PAGEDOWN, 0, Key(0, 0x51)},
      {SDLK_LEFT, KMOD_LCTRL, Key(0, 0x73)},   {SDLK_RIGHT, KMOD_RCTRL, Key(0, 0x74)},
      {SDLK_HOME, KMOD_LCTRL, Key(0, 0x77)},   {SDLK_UP, KMOD_LCTRL, kNothing},
      {SDLK_LEFT, KMOD_LSHIFT, Key(0, 0x4B)},  {SDLK_LEFT, KMOD_LALT, kNothing},
      {SDLK_F1, 0, Key(0, 0x3B)},              {SDLK_F3, 0, Key(0, 0x3D)},
      {SDLK_F5, 0, Key(0, 0x3F)},              {SDLK_F9, 0, Key(0, 0x43)},
      {SDLK_F10, 0, Key(0, 0x44)},             {SDLK_F1, KMOD_LSHIFT, Key(0, 0x54)},
      {SDLK_F1, KMOD_LCTRL, Key(0, 0x5E)},     {SDLK_F10, KMOD_LALT, Key(0, 0x71)},
      // The keypad is the cursor keys without Num Lock, digits with it.
      {SDLK_KP_4, 0, Key(0, 0x4B)},            {SDLK_KP_PERIOD, 0, Key(0, 0x53)},
      {SDLK_KP_4, KMOD_NUM, kNothing},         {SDLK_KP_5, 0, kNothing},
      // Characters come from text input, unless Ctrl or Alt is held.
      {'a', 0, kNothing},                      {'a', KMOD_LSHIFT, kNothing},
      {'1', 0, kNothing},                      {' ', 0, kNothing},
      {'c', KMOD_LCTRL, Key(0x03, 0x2E)},      {'x', KMOD_RCTRL, Key(0x18, 0x2D)},
      {'[', KMOD_LCTRL, Key(0x1B, 0x1A)},      {SDLK_BACKSPACE, KMOD_LCTRL, Key(0x7F, 0x0E)},
      {SDLK_RETURN, KMOD_LCTRL, Key(0x0A, 0x1C)},
      {'x', KMOD_LALT, Key(0, 0x2D)},          {'1', KMOD_LALT, Key(0, 0x78)},
      {'0', KMOD_LALT, Key(0, 0x81)},          {'q', KMOD_LCTRL | KMOD_RALT, kNothing},
      // The window's own keys, and Break.
      {SDLK_RETURN, KMOD_LALT, kFullscreen},   {SDLK_F11, 0, kFullscreen},
      {SDLK_PAUSE, KMOD_LCTRL, kBreak},        {SDLK_SCROLLLOCK, KMOD_RCTRL, kBreak},
      {SDLK_PAUSE, 0, kNothing},               {SDLK_F12, 0, kNothing},
      {SDLK_LSHIFT, KMOD_LSHIFT, kNothing},
      // The player's undo and redo.
      {'z', KMOD_RCTRL, {.action = KeyPress::Action::kUndo, .key = {}}},
      {'y', KMOD_LCTRL, {.action = KeyPress::Action::kRedo, .key = {}}},
      {'z', KMOD_LCTRL | KMOD_RALT, kNothing},
  };
  for (const Case& c : cases) {
    const KeyPress got = TranslateKeyPress(c.key, c.modifiers);
    EXPECT_EQ(got, c.expected) << SDL_GetKeyName(c.key) << " with modifiers 0x" << std::hex << c.modifiers
                               << ": got ascii " << int{got.key.ascii} << " scan " << int{got.key.scan};
  }
}

TEST(KeyMap, CharactersGetTheScanCodeOfTheirUsKey) {
  for (char32_t c = ' '; c <= '~'; ++c) {
    const auto key = TranslateCharacter(c);
    ASSERT_TRUE(key.has_value()) << static_cast<char>(c);
    EXPECT_EQ(key->ascii, c);
    EXPECT_NE(key->scan, 0) << static_cast<char>(c);
  }
  const std::vector<std::pair<char, std::uint8_t>> examples = {
      {'a', 0x1E}, {'A', 0x1E}, {'q', 0x10}, {'m', 0x32}, {'1', 0x02}, {'!', 0x02}, {'0', 0x0B}, {')', 0x0B},
      {'-', 0x0C}, {'=', 0x0D}, {'[', 0x1A}, {'}', 0x1B}, {';', 0x27}, {'"', 0x28}, {'`', 0x29}, {'~', 0x29},
      {'\\', 0x2B}, {'|', 0x2B}, {',', 0x33}, {'.', 0x34}, {'?', 0x35}, {' ', 0x39},
  };
  for (const auto& [c, scan] : examples) EXPECT_EQ(TranslateCharacter(c)->scan, scan) << c;
  for (const char32_t c : {char32_t{0x7F}, char32_t{0x1F}, char32_t{'\r'}, char32_t{0xE9}, char32_t{0x20AC}}) {
    EXPECT_FALSE(TranslateCharacter(c).has_value()) << static_cast<unsigned>(c);
  }
}

TEST(ScreenLayout, ThePictureIsTheLargestFourByThreeRectangle) {
  struct Case {
    int width;
    int height;
    ScreenRect expected;
  };
  const std::vector<Case> cases = {
      {1280, 960, {0, 0, 1280, 960}},    {640, 480, {0, 0, 640, 480}},
      {1600, 960, {160, 0, 1280, 960}},  {1280, 1200, {0, 120, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}}, {2560, 1440, {320, 0, 1920, 1440}},
      {800, 600, {0, 0, 800, 600}},      {1000, 400, {233, 0, 533, 400}},
      // Within a tenth of a whole multiple of 640x480: the multiple.
      {1300, 980, {10, 10, 1280, 960}},  {1400, 1050, {60, 45, 1280, 960}},
      {700, 525, {30, 22, 640, 480}},    {0, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureRect(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

TEST(ScreenLayout, OutputPixelsMapToScreenPixelsThroughTheBars) {
  struct Case {
    ScreenRect picture;
    int x;
    int y;
    ScreenPoint expected;
  };
  const ScreenRect pillarbox{160, 0, 1280, 960};
  const ScreenRect letterbox{0, 120, 1280, 960};
  const std::vector<Case> cases = {
      {pillarbox, 160, 0, {0, 0}},       {pillarbox, 161, 2, {0, 0}},     {pillarbox, 162, 3, {1, 1}},
      {pillarbox, 800, 480, {320, 175}}, {pillarbox, 1439, 959, {639, 349}},
      {pillarbox, 0, 500, {0, 182}},     {pillarbox, 2000, -5, {639, 0}}, {pillarbox, 1500, 2000, {639, 349}},
      {letterbox, 640, 120, {320, 0}},   {letterbox, 640, 60, {320, 0}},  {letterbox, 1279, 1079, {639, 349}},
      {{0, 0, 640, 480}, 639, 479, {639, 349}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutputToScreen(c.x, c.y, c.picture), c.expected) << c.x << "," << c.y;
  }
}

TEST(ScreenLayout, ANewWindowIsTwiceTheScreenWhereItFits) {
  EXPECT_EQ(DefaultWindowSize(1920, 1040), (WindowSize{1280, 960}));
  EXPECT_EQ(DefaultWindowSize(3840, 2100), (WindowSize{1280, 960}));
  EXPECT_EQ(DefaultWindowSize(1366, 728), (WindowSize{864, 648}));
  EXPECT_EQ(DefaultWindowSize(1000, 1000), (WindowSize{1000, 750}));
  EXPECT_EQ(DefaultWindowSize(800, 560), (WindowSize{640, 480}));
}

TEST(ScreenLayout, AScaleThatDoesNotFitIsTheLargestThatDoes) {
  const struct {
    int scale, width, height, fitting;
  } cases[] = {
      {2, 1920, 1040, 2}, {3, 1920, 1040, 2}, {8, 1920, 1040, 2}, {3, 1920, 1600, 3},
      {4, 3840, 2100, 4}, {8, 3840, 2100, 4}, {2, 1024, 768, 1}, {5, 600, 400, 1}, {1, 600, 400, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FittingScale(c.scale, c.width, c.height), c.fitting) << c.scale << " on " << c.width << "x" << c.height;
  }
}

// Every output row whose smooth samples read a changed row of the enlarged
// screen lies in OutputRows, for enlargements and pictures of every shape:
// a row outside would keep an old picture. The band stays near the change.
TEST(RedrawBand, TheOutputRowsHoldEveryRowThatReadsAChangedRow) {
  struct Case {
    int enlarged_height;
    ScreenRect picture;
    int output_height;
  };
  const std::vector<Case> cases = {
      {1050, {0, 0, 1280, 960}, 960},    {700, {0, 0, 640, 480}, 480},   {1050, {0, 120, 1280, 960}, 1200},
      {1400, {0, 0, 1440, 1080}, 1080},  {350, {233, 0, 533, 400}, 400}, {1050, {10, 10, 1280, 960}, 980},
      {700, {0, 22, 640, 480}, 525},     {350, {0, 0, 320, 240}, 240},
  };
  const std::vector<RowBand> changes = {{0, 1}, {0, 3}, {347, 350}, {100, 101}, {0, 350}, {174, 180}};
  for (const Case& c : cases) {
    const int factor = c.enlarged_height / 350;
    for (const RowBand& change : changes) {
      const RowBand enlarged = EnlargedRows(change, factor, 350);
      EXPECT_EQ(enlarged.first, std::max(change.first - 1, 0) * factor);
      EXPECT_EQ(enlarged.end, std::min(change.end + 1, 350) * factor);
      const RowBand out = OutputRows(enlarged, c.enlarged_height, c.picture, c.output_height);
      for (int y = c.picture.y; y < c.picture.y + c.picture.height; ++y) {
        const double place = (y + 0.5 - c.picture.y) * c.enlarged_height / c.picture.height - 0.5;
        const int below = static_cast<int>(std::floor(place));
        const bool reads = (below >= change.first * factor && below < change.end * factor) ||
                           (below + 1 >= change.first * factor && below + 1 < change.end * factor);
        if (reads) {
          EXPECT_TRUE(y >= out.first && y < out.end) << c.enlarged_height << " in " << c.picture.width << "x"
                                                     << c.picture.height << ": row " << y;
        }
      }
      const double scale = static_cast<double>(c.picture.height) / c.enlarged_height;
      EXPECT_LE(out.end - out.first, (enlarged.end - enlarged.first + 2) * scale + 8);
    }
  }
  EXPECT_TRUE(OutputRows({}, 1050, {0, 0, 1280, 960}, 960).empty());
  EXPECT_EQ(Union({}, {3, 5}), (RowBand{3, 5}));
  EXPECT_EQ(Union({10, 12}, {3, 5}), (RowBand{3, 12}));
}

class SdlWindow : public testing::Test {
 protected:
  void SetUp() override { Reopen({.scale = 2, .fullscreen = false, .game_name = ""}); }

  // Closing the window clears SDL's hints: the driver is named again.
  void Reopen(const WindowOptions& options) {
    window_.reset();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string error;
    window_ = SdlFrontEnd::Open(options, error);
    ASSERT_NE(window_, nullptr) << error;
  }

  static void PushKey(SDL_Keycode key, std::uint16_t modifiers, const char* text = nullptr) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
    if (text != nullptr) PushText(text);
  }
  static void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
  }
  static void PushMouse(Uint32 type, int x, int y, Uint8 button = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.x = x;
      event.button.y = y;
      event.button.button = button;
    }
    SDL_PushEvent(&event);
  }
  // Lets the window see its events, as the program's retrace wait does,
  // then polls as the program does.
  void Poll(machine::InputPoll reason) {
    window_->SleepUntil(window_->NowMicroseconds() + 1500);
    window_->PollInput(sink_, reason);
  }

  std::unique_ptr<SdlFrontEnd> window_;
  test::RecordingSink sink_;
};

TEST_F(SdlWindow, KeysComeFromKeyPressesAndTextInput) {
  PushKey('a', 0, "a");               // typed as text
  PushKey('x', KMOD_LALT, "x");       // taken whole: its text is not typed too
  PushKey(SDLK_LEFT, 0);
  PushKey(SDLK_RETURN, 0);
  PushText("\xC3\xA9!");              // a character beyond ASCII types nothing
  PushKey(SDLK_PAUSE, KMOD_LCTRL);
  Poll(machine::InputPoll::kKeyStatus);
  const std::vector<BiosKey> expected = {{'a', 0x1E}, {0, 0x2D}, {0, 0x4B}, {0x0D, 0x1C}, {'!', 0x02}};
  EXPECT_EQ(sink_.keys, expected);
  EXPECT_EQ(sink_.breaks, 1);

  // Keys that the BIOS buffer cannot take yet wait for the next poll.
  sink_.keys.clear();
  sink_.capacity = 2;
  PushText("look");
  Poll(machine::InputPoll::kKeyStatus);
  EXPECT_EQ(sink_.keys.size(), 2u);
  sink_.keys.clear();
  window_->PollInput(sink_, machine::InputPoll::kKeyStatus);
  EXPECT_EQ(sink_.keys, (std::vector<BiosKey>{{'o', 0x18}, {'k', 0x25}}));
}

TEST_F(SdlWindow, TheMouseGoesThroughTheLetterboxAndClicksAreNotLost) {
  SDL_SetWindowSize(window_->window(), 1600, 960);
  ASSERT_EQ(window_->picture_rect(), (ScreenRect{160, 0, 1280, 960}));
  PushMouse(SDL_MOUSEMOTION, 800, 480);
  PushMouse(SDL_MOUSEBUTTONDOWN, 800, 480, SDL_BUTTON_LEFT);
  PushMouse(SDL_MOUSEBUTTONDOWN, 800, 480, SDL_BUTTON_RIGHT);
  PushMouse(SDL_MOUSEBUTTONUP, 802, 482, SDL_BUTTON_LEFT);
  // Before the program reads the mouse, everything goes at once and the
  // host's cursor stays.
  Poll(machine::InputPoll::kKeyStatus);
  EXPECT_EQ(sink_.mouse, (std::vector<test::RecordingSink::Point>{{320, 175}, {320, 175}, {321, 175}}));
  EXPECT_EQ(sink_.buttons, (std::vector<std::uint16_t>{1, 3, 2}));
  EXPECT_FALSE(window_->host_cursor_hidden());

  // Once it does, each state of the buttons lasts 40 ms: a click quicker
  // than the program's polls still shows, to every read in that time.
  sink_.buttons.clear();
  PushMouse(SDL_MOUSEBUTTONUP, 800, 480, SDL_BUTTON_RIGHT);
  PushMouse(SDL_MOUSEBUTTONDOWN, 800, 480, SDL_BUTTON_LEFT);
  PushMouse(SDL_MOUSEBUTTONUP, 800, 480, SDL_BUTTON_LEFT);
  Poll(machine::InputPoll::kMouseStatus);
  EXPECT_EQ(sink_.buttons, (std::vector<std::uint16_t>{0}));
  EXPECT_TRUE(window_->host_cursor_hidden());
  window_->PollInput(sink_, machine::InputPoll::kKeyStatus);
  window_->PollInput(sink_, machine::InputPoll::kMouseStatus);
  EXPECT_EQ(sink_.buttons.size(), 1u);
  SDL_Delay(45);
  window_->PollInput(sink_, machine::InputPoll::kMouseStatus);
  window_->PollInput(sink_, machine::InputPoll::kMouseStatus);
  EXPECT_EQ(sink_.buttons, (std::vector<std::uint16_t>{0, 1}));
  SDL_Delay(45);
  window_->PollInput(sink_, machine::InputPoll::kMouseStatus);
  EXPECT_EQ(sink_.buttons, (std::vector<std::uint16_t>{0, 1, 0}));

  // Over the bar beside the picture the host's cursor comes back; the
  // pointer stays at the picture's edge.
  sink_.mouse.clear();
  PushMouse(SDL_MOUSEMOTION, 100, 960 / 2);
  Poll(machine::InputPoll::kMouseStatus);
  EXPECT_EQ(sink_.mouse, (std::vector<test::RecordingSink::Point>{{0, 175}}));
  EXPECT_FALSE(window_->host_cursor_hidden());
}

using Planes = std::array<std::vector<std::uint8_t>, platform::kPlaneCount>;

Planes BlankPlanes() {
  Planes planes;
  for (auto& plane : planes) plane.assign(platform::kPlaneBytes, 0);
  return planes;
}

machine::Frame FrameOf(const Planes& planes, std::uint8_t video_mode) {
  const auto plane = [&planes](unsigned i) {
    return std::span<const std::uint8_t, platform::kPlaneBytes>(planes[i].data(), platform::kPlaneBytes);
  };
  machine::Frame frame{.planes = {plane(0), plane(1), plane(2), plane(3)}};
  frame.video_mode = video_mode;
  return frame;
}

// A frame of two colours, left half and right half.
TEST_F(SdlWindow, AFrameFillsThePictureAndLeavesTheBarsBlack) {
  SDL_SetWindowSize(window_->window(), 1600, 960);
  Planes planes = BlankPlanes();
  for (int line = 0; line < machine::kScreenHeight; ++line) {
    for (int column = 0; column < 80; ++column) {
      const std::size_t at = 80 * line + column;
      if (column < 40) planes[0][at] = 0xFF;  // colour 1
      if (column >= 40) planes[1][at] = planes[2][at] = planes[3][at] = 0xFF;  // colour 14
    }
  }
  machine::Frame frame = FrameOf(planes, platform::kEgaGraphicsMode);
  frame.palette[1] = 0x01;   // blue
  frame.palette[14] = 0x3E;  // yellow
  window_->PresentFrame(frame);

  SDL_Surface* surface = SDL_GetWindowSurface(window_->window());
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, 1600);
  const auto pixel = [surface](int x, int y) {
    Uint8 red = 0;
    Uint8 green = 0;
    Uint8 blue = 0;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_GetRGB(value, surface->format, &red, &green, &blue);
    return machine::Rgb{red, green, blue};
  };
  EXPECT_EQ(pixel(80, 480), (machine::Rgb{0, 0, 0}));
  EXPECT_EQ(pixel(1520, 100), (machine::Rgb{0, 0, 0}));
  EXPECT_EQ(pixel(170, 5), (machine::Rgb{0, 0, 0xAA}));
  EXPECT_EQ(pixel(700, 900), (machine::Rgb{0, 0, 0xAA}));
  EXPECT_EQ(pixel(900, 480), (machine::Rgb{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(pixel(1430, 955), (machine::Rgb{0xFF, 0xFF, 0x55}));
}

// The window's pixels, as its renderer holds them after a present.
std::vector<std::uint32_t> WindowPixels(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0)
      << SDL_GetError();
  return pixels;
}

// Frames that change a few rows (the last ones, as a blinking cursor does,
// the first, two far apart), then the page and then the palette: each is
// drawn only where it changes the screen, and the window shows, pixel for
// pixel, what a new window shown only that frame shows.
void ExpectEachFrameShownAsAWholeOne(const std::function<std::unique_ptr<SdlFrontEnd>()>& open) {
  Planes planes = BlankPlanes();
  for (std::size_t i = 0; i < platform::kPlaneBytes; ++i) {
    planes[i % 4][i] = static_cast<std::uint8_t>(i * 37 + i / 80);
    planes[(i / 80) % 4][i] |= static_cast<std::uint8_t>(i * 11);
  }
  std::array<std::uint8_t, 16> palette{};
  for (unsigned i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>((i * 5 + 3) & 0x3F);
  struct Shown {
    Planes planes;
    std::uint16_t start_offset;
    std::array<std::uint8_t, 16> palette;
    std::vector<std::uint32_t> pixels;
  };
  const auto change_rows = [&](int first, int end) {
    for (int row = first; row < end; ++row) {
      for (int column = 0; column < 80; ++column) planes[column % 4][80 * row + column] ^= 0x5A;
    }
  };
  std::vector<Shown> shown;
  std::uint16_t start_offset = 0;
  {
    auto window = open();
    ASSERT_NE(window, nullptr);
    const auto show = [&] {
      machine::Frame frame = FrameOf(planes, platform::kEgaGraphicsMode);
      frame.start_offset = start_offset;
      frame.palette = palette;
      window->PresentFrame(frame);
      shown.push_back({planes, start_offset, palette, WindowPixels(window->window())});
    };
    show();
    change_rows(348, 350);
    show();
    change_rows(348, 350);
    show();
    change_rows(0, 1);
    show();
    change_rows(10, 11);
    change_rows(300, 302);
    show();
    start_offset = 80 * 5;
    show();
    palette[3] ^= 0x21;
    show();
    change_rows(170, 180);
    show();
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    auto window = open();
    ASSERT_NE(window, nullptr);
    machine::Frame frame = FrameOf(shown[i].planes, platform::kEgaGraphicsMode);
    frame.start_offset = shown[i].start_offset;
    frame.palette = shown[i].palette;
    window->PresentFrame(frame);
    const std::vector<std::uint32_t> whole = WindowPixels(window->window());
    ASSERT_EQ(whole.size(), shown[i].pixels.size()) << "frame " << i;
    const auto differs = std::mismatch(whole.begin(), whole.end(), shown[i].pixels.begin());
    EXPECT_TRUE(differs.first == whole.end()) << "frame " << i << " differs at pixel " << (differs.first - whole.begin());
  }
}

TEST_F(SdlWindow, EachFrameIsShownAsAWholeOneWouldBe) {
  window_.reset();
  ExpectEachFrameShownAsAWholeOne([] {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string error;
    auto window = SdlFrontEnd::Open({.scale = 2, .fullscreen = false, .game_name = ""}, error);
    // A window that is not a whole multiple of the screen, with bars.
    if (window) SDL_SetWindowSize(window->window(), 1100, 900);
    return window;
  });
}

// The same on an X display, where the renderer keeps the picture between
// frames; only where DISPLAY names one that can be opened.
TEST_F(SdlWindow, EachFrameIsShownAsAWholeOneWouldBeOnTheDisplay) {
  window_.reset();
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY";
#if defined(__SANITIZE_ADDRESS__)
  // The display's GL driver is a module unloaded before the leak check,
  // whose own allocations cannot then be told from ours.
  GTEST_SKIP() << "the GL driver's allocations under LeakSanitizer";
#endif
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  std::string error;
  if (SdlFrontEnd::Open({.scale = 1, .fullscreen = false, .game_name = ""}, error) == nullptr) {
    GTEST_SKIP() << error;
  }
  // An X server may refuse a connection now and then while clients come
  // and go as fast as these windows do.
  ExpectEachFrameShownAsAWholeOne([] {
    std::string error;
    for (int tries = 0; tries < 10; ++tries) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
      if (auto window = SdlFrontEnd::Open({.scale = 2, .fullscreen = false, .game_name = ""}, error)) return window;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << error;
    return std::unique_ptr<SdlFrontEnd>();
  });
}

TEST_F(SdlWindow, SleepingTakesRealTime) {
  const auto start = std::chrono::steady_clock::now();
  const std::uint64_t from_us = window_->NowMicroseconds();
  window_->SleepUntil(from_us + 20'000);
  EXPECT_GE(window_->NowMicroseconds(), from_us + 20'000);
  const auto slept = std::chrono::steady_clock::now() - start;
  EXPECT_GE(slept, std::chrono::milliseconds(20));
  EXPECT_LT(slept, std::chrono::milliseconds(500));
}

// Counts the frames on their way to the window, and closes it once the
// game waits for a key.
class ClosingFrontEnd final : public machine::FrontEnd {
 public:
  explicit ClosingFrontEnd(SdlFrontEnd& window) : window_(window) {}

  std::uint64_t NowMicroseconds() override { return window_.NowMicroseconds(); }
  void SleepUntil(std::uint64_t time_us) override { window_.SleepUntil(time_us); }
  void PresentFrame(const machine::Frame& frame) override {
    ++frames;
    last_retrace = frame.retrace;
    window_.PresentFrame(frame);
  }
  void SetKeyWait(platform::KeyWait wait) override {
    if (wait == platform::KeyWait::kAnyKey && !closing) {
      closing = true;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    window_.SetKeyWait(wait);
  }
  void PollInput(machine::InputSink& input, machine::InputPoll reason) override { window_.PollInput(input, reason); }

  SdlFrontEnd& window_;
  int frames = 0;
  std::uint64_t last_retrace = 0;
  bool closing = false;
};

TEST_F(SdlWindow, PlaysAGameUntilTheWindowIsClosed) {
  ClosingFrontEnd front_end(*window_);
  machine::MachineConfig config;
  config.drive_directories['A'] = VEXAL_HELLO_GAME_DIR;
  machine::SoftMachine machine(config, front_end);
  startup::SystemOptions options;
  const std::string game = VEXAL_HELLO_GAME_DIR;
  options.command_tail = " " + game + "/DISK1.PIX " + game + "/DISK2.PIX";
  options.seed = 1;
  platform::Platform platform = machine.platform();
  startup::System system(platform, std::move(options));
  // The title is the first wait for a key; the window closes there.
  EXPECT_THROW(system.Run(), WindowClosed);
  EXPECT_TRUE(front_end.closing);
  EXPECT_GT(front_end.frames, 1);
  // Frames come at the display's pace, in real time.
  EXPECT_GE(window_->NowMicroseconds(), machine::RetraceStart(front_end.last_retrace));
  EXPECT_EQ(machine.CurrentFrame().video_mode, platform::kEgaGraphicsMode);
}

// Closes the window once the console has drawn `close_at` characters, and
// counts those drawn after.
class ClosingMidMessage final : public machine::FrontEnd {
 public:
  ClosingMidMessage(SdlFrontEnd& window, std::size_t close_at) : window_(window), close_at_(close_at) {}

  std::uint64_t NowMicroseconds() override { return window_.NowMicroseconds(); }
  void SleepUntil(std::uint64_t time_us) override { window_.SleepUntil(time_us); }
  void PresentFrame(const machine::Frame& frame) override { window_.PresentFrame(frame); }
  void SetKeyWait(platform::KeyWait wait) override { window_.SetKeyWait(wait); }
  void PollInput(machine::InputSink& input, machine::InputPoll reason) override { window_.PollInput(input, reason); }
  void CharacterDrawn(std::uint8_t, bool) override {
    if (++drawn == close_at_) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }

  SdlFrontEnd& window_;
  std::size_t close_at_;
  std::size_t drawn = 0;
};

// One message can run through the whole text area, half a million
// characters; each scroll waits for a retrace, where the window sees its
// events, so a close ends the run within a row.
TEST_F(SdlWindow, ALongMessageEndsWithinARowOfTheWindowsClose) {
  test::TempDirectory dir;
  test::WriteGameFolder(dir, "game", "long_message_game", test::LongMessage('a', ' ', 0x6D));
  constexpr std::size_t kCloseAt = 80 * 18;  // the screen has filled and scrolls, before the first "<MORE>"
  ClosingMidMessage front_end(*window_, kCloseAt);
  machine::MachineConfig config;
  config.current_directory = dir.path() / "game";
  machine::SoftMachine machine(config, front_end);
  startup::SystemOptions options;
  options.command_tail = " ";
  options.checkpoint = [this] { window_->Checkpoint(); };
  platform::Platform platform = machine.platform();
  startup::System system(platform, std::move(options));
  EXPECT_THROW(system.Run(), WindowClosed);
  ASSERT_GE(front_end.drawn, kCloseAt);
  EXPECT_LT(front_end.drawn - kCloseAt, 2u * 81) << "more than a row after the close";
}

// A program that computes without calling the machine still sees the
// window close, between two stretches of the cycle.
TEST_F(SdlWindow, AProgramThatOnlyComputesEndsWhenTheWindowIsClosed) {
  test::TempDirectory dir;
  test::WriteGameFolder(dir, "game", "startup_loop");
  ClosingMidMessage front_end(*window_, 0);
  machine::MachineConfig config;
  config.current_directory = dir.path() / "game";
  machine::SoftMachine machine(config, front_end);
  startup::SystemOptions options;
  options.command_tail = " ";
  int checkpoints = 0;
  options.checkpoint = [&] {
    if (++checkpoints == 2) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      SDL_Delay(2);  // the window looks at its events at most once a millisecond
    }
    window_->Checkpoint();
  };
  platform::Platform platform = machine.platform();
  startup::System system(platform, std::move(options));
  EXPECT_THROW(system.Run(), WindowClosed);
  EXPECT_EQ(checkpoints, 2);
}

// Shows the end screen, closes the window, and gives the title it had.
std::string TitleAtTheEnd(SdlFrontEnd& window) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const Planes planes = BlankPlanes();
  window.ShowEnd(FrameOf(planes, platform::kTextMode));
  return SDL_GetWindowTitle(window.window());
}

TEST_F(SdlWindow, TheEndScreenStaysUntilTheWindowIsClosed) {
  EXPECT_EQ(TitleAtTheEnd(*window_), "Vexal: the game has ended (press a key or close the window)");
}

TEST_F(SdlWindow, AScaleTooLargeForTheDesktopIsMadeSmallerWithANote) {
  window_.reset();  // which clears SDL's hints
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  SDL_Quit();
  const int fitting = FittingScale(8, usable.w, usable.h);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  std::string error;
  window_ = SdlFrontEnd::Open({.scale = 8, .fullscreen = false, .game_name = ""}, error);
  ASSERT_NE(window_, nullptr) << error;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_->window(), &width, &height);
  EXPECT_EQ(width, fitting * 640);
  EXPECT_EQ(height, fitting * 480);
  EXPECT_EQ(window_->open_note(), "--scale 8 does not fit the desktop (" + std::to_string(usable.w) + "x" +
                                      std::to_string(usable.h) + "); using --scale " + std::to_string(fitting));
}

// Ctrl+Z and Ctrl+Y are the player's undo and redo: carried out at the
// next poll of a line, not typed; their note is in the title until a key.
TEST_F(SdlWindow, CtrlZAndCtrlYAreThePlayersUndoAndRedo) {
  Reopen({.scale = 1, .fullscreen = false, .game_name = "demo"});
  std::vector<std::string> commands;
  window_->on_player_command = [&](std::string_view word) {
    commands.emplace_back(word);
    return "[nothing to " + std::string(word) + "]";
  };
  unsigned reads = 0;
  window_->on_line_read = [&] { ++reads; };
  PushKey('z', KMOD_LCTRL, "z");
  Poll(machine::InputPoll::kKeyStatus);
  EXPECT_TRUE(commands.empty()) << "outside a line it waits";
  window_->SetKeyWait(platform::KeyWait::kLine);
  EXPECT_EQ(reads, 1u);
  Poll(machine::InputPoll::kKeyStatus);
  EXPECT_EQ(commands, std::vector<std::string>{"undo"});
  EXPECT_EQ(std::string(SDL_GetWindowTitle(window_->window())), "[nothing to undo] - demo - Vexal");
  PushKey('y', KMOD_RCTRL, "y");
  Poll(machine::InputPoll::kKeyStatus);
  EXPECT_EQ(commands, (std::vector<std::string>{"undo", "redo"}));
  EXPECT_TRUE(sink_.keys.empty()) << "neither key is typed";
  PushKey('a', 0, "a");
  Poll(machine::InputPoll::kKeyStatus);
  EXPECT_EQ(sink_.keys, (std::vector<BiosKey>{{'a', 0x1E}}));
  EXPECT_EQ(std::string(SDL_GetWindowTitle(window_->window())), "demo - Vexal");
}

// Keys typed before Ctrl+Z that the machine has not had yet are dropped
// once the undo has put it back, as its own are; those typed after go to
// the game put back.
TEST_F(SdlWindow, AnUndoDropsTheKeysTypedAheadOfIt) {
  window_->on_player_command = [](std::string_view word) -> std::string {
    throw RestoreRequested{.snapshot = {}, .note = "[undone: " + std::string(word) + "]"};
  };
  sink_.capacity = 0;  // the machine is busy outside a line read
  PushText("north");
  PushKey('z', KMOD_LCTRL, "z");
  PushText("look");
  Poll(machine::InputPoll::kKeyStatus);
  sink_.capacity = 100;
  window_->SetKeyWait(platform::KeyWait::kLine);
  bool went_back = false;
  try {
    Poll(machine::InputPoll::kKeyStatus);
  } catch (const RestoreRequested& restore) {
    went_back = true;
    window_->Restored(restore.note, "");
  }
  EXPECT_TRUE(went_back);
  EXPECT_TRUE(sink_.keys.empty());
  window_->SetKeyWait(platform::KeyWait::kLine);
  Poll(machine::InputPoll::kKeyStatus);
  EXPECT_EQ(sink_.keys, (std::vector<BiosKey>{{'l', 0x26}, {'o', 0x18}, {'o', 0x18}, {'k', 0x25}}));
}

// The scrollback takes its keys and the one that closes it: the game gets
// none of them.
TEST_F(SdlWindow, TheScrollbackKeepsItsKeysFromTheGame) {
  for (const char c : std::string("earlier text\r> ")) window_->CharacterDrawn(static_cast<std::uint8_t>(c), false);
  PushKey(SDLK_PAGEUP, KMOD_LSHIFT);
  PushKey(SDLK_PAGEDOWN, KMOD_LSHIFT);
  PushKey(SDLK_PAGEUP, KMOD_LSHIFT);
  PushKey('q', 0, "q");  // closes it
  PushKey('w', 0, "w");  // typed
  Poll(machine::InputPoll::kKeyStatus);
  EXPECT_EQ(sink_.keys, (std::vector<BiosKey>{{'w', 0x11}}));
}

TEST_F(SdlWindow, TheTitleNamesTheGamesFolder) {
  Reopen({.scale = 1, .fullscreen = false, .game_name = "demo"});
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(window_->open_note(), "");
  EXPECT_EQ(std::string(SDL_GetWindowTitle(window_->window())), "demo - Vexal");
  EXPECT_EQ(TitleAtTheEnd(*window_), "demo - Vexal: the game has ended (press a key or close the window)");
}

}  // namespace
}  // namespace vexal::frontends
