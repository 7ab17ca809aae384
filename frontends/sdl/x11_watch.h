// What the window learns of its X display that SDL does not pass on: that
// the desktop destroyed the window (xdotool windowclose, a window manager
// that takes its frame away) or that the connection to the display is gone
// (the X server ended, or killed the player's connection: xkill, xdotool
// windowkill). Either ends the run as closing the window does.
//
// Xlib's own handlers end the process for both, with a dump of the failed
// request on standard error: the snapshot to resume from would never be
// written. So the window replaces them (see x11_watch.cpp for how each is
// made safe):
// - An error of a request, which follows the destruction of the window as
//   each of SDL's requests names it, is let pass. The window learns of its
//   end from the destruction's event (SeesDestruction), which comes before
//   the errors of the requests that follow.
// - A lost connection is noted in the watch, which the window reads at each
//   look at its events (display_lost); Xlib, told not to end the process,
//   makes each later call on the display do nothing.
//
// Under another video driver (Wayland, or the drivers that show nothing)
// the watch does nothing.
#pragma once

#include <atomic>

struct SDL_Window;
union SDL_Event;

namespace vexal::frontends {

class X11Watch {
 public:
  X11Watch() = default;
  // Xlib holds the watch's address.
  X11Watch(const X11Watch&) = delete;
  X11Watch& operator=(const X11Watch&) = delete;

  // Before SDL_Init: Xlib's handlers for the whole process, which SDL's own
  // handler then passes the errors on to.
  static void InstallHandlers();

  // Watches `window` and its display, from when it is open.
  void Watch(SDL_Window* window);
  // The connection to the window's display is lost.
  bool display_lost() const { return display_lost_.load(std::memory_order_relaxed); }
  // Whether `event` tells that the desktop destroyed the window, which the
  // watch then remembers.
  bool SeesDestruction(const SDL_Event& event);
  // The window is destroyed, or its display lost: SDL can no longer take it
  // down, since it waits for the server to say that the window is hidden.
  bool window_gone() const { return destroyed_ || display_lost(); }

 private:
  unsigned long window_id_ = 0;  // the X window, 0 while none is watched
  bool destroyed_ = false;
  std::atomic<bool> display_lost_ = false;
};

}  // namespace vexal::frontends
