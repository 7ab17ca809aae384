// What the window learns of its X display that SDL does not pass on: that
// the desktop destroyed the window (xdotool windowclose, a window manager
// that takes its frame away) or that the connection to the display is gone
// (the X server ended, or killed the player's connection: xkill, xdotool
// windowkill). Either ends the run as closing the window does.
//
// Xlib's own handlers end the process for both, with a dump of the failed
// request on standard error, before the snapshot to resume from is
// written. So the window replaces them (see x11_watch.cpp for why each is
// safe):
// - An error of a request, which follows the destruction of the window as
//   each of SDL's requests names it, is let pass. The window learns of its
//   end from the destruction's event (SeesDestruction), which comes before
//   the errors of the requests that follow, and the run ends through the
//   window's close.
// - A lost connection is met inside whichever of Xlib's calls found it,
//   from which neither SDL nor the run can go on: the watch has the run
//   leave what a close leaves (`cut_off`), and ends the process there with
//   the status that gives.
//
// Under another video driver (Wayland, or the drivers that show nothing)
// the watch does nothing.
#pragma once

#include <functional>

struct SDL_Window;
union SDL_Event;

namespace vexal::frontends {

class X11Watch {
 public:
  X11Watch() = default;
  // Xlib holds the watch's address.
  X11Watch(const X11Watch&) = delete;
  X11Watch& operator=(const X11Watch&) = delete;

  // Before SDL_Init: the handler of the process's X errors, which SDL's
  // own handler passes them on to.
  static void InstallErrorHandler();

  // Watches `window` and its display, from when it is open. `cut_off` is
  // called when the connection is lost, and the process then ends with the
  // exit status it gives.
  void Watch(SDL_Window* window, std::function<int()> cut_off);
  // Whether `event` tells that the desktop destroyed the window, which the
  // watch then remembers.
  bool SeesDestruction(const SDL_Event& event);
  // The desktop destroyed the window, which SDL then cannot take down: it
  // hides a window before it destroys it, and waits for the server to
  // report it hidden, which it never does for a window destroyed with the
  // frame a window manager put it in.
  bool destroyed() const { return destroyed_; }

 private:
  unsigned long window_id_ = 0;  // the X window, 0 while none is watched
  bool destroyed_ = false;
  std::function<int()> cut_off_;
};

}  // namespace vexal::frontends
