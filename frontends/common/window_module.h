// The window as the player sees it: a module that the player loads only
// when it opens a window, so that a run without one never loads SDL and
// the libraries it brings. The module exports one function, kOpenWindow.
#pragma once

#include <string>

#include "player_front_end.h"

namespace vexal::frontends {

struct WindowOptions {
  // The window is 640*scale x 480*scale pixels; 0 for a size that suits the
  // desktop (see DefaultWindowSize).
  int scale = 0;
  bool fullscreen = false;
  // The game's folder, named in the window's title; empty for none.
  std::string game_name;
};

// The player closed the window.
struct WindowClosed {};

// Opens the window: a new front end the caller owns, or none with `error`
// saying why; `note` is a line for the player to show (a scale made to fit),
// or empty.
using OpenWindowFunction = PlayerFrontEnd* (*)(const WindowOptions& options, std::string& error, std::string& note);
inline constexpr char kOpenWindow[] = "vexal_open_window";

}  // namespace vexal::frontends
