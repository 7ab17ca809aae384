#include "x11_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && VEXAL_HAVE_X11
#include <X11/Xlib.h>
#define VEXAL_WATCH_X11 1
#else
#define VEXAL_WATCH_X11 0
#endif

namespace vexal::frontends {

#if VEXAL_WATCH_X11
namespace {

// SDL's requests name the window, its picture and its pointer, and each of
// them fails once the desktop has destroyed the window, until the window
// has seen the destruction's event and ended the run: none of those errors
// may end the process. Xlib calls this handler for the failed request and
// then lets the call that made it fail as it would have (one that waits
// for a reply returns nothing), which SDL checks where it matters. An
// error of any other cause meets the same: the call fails, and the window
// goes on as SDL's other failures let it.
int LetErrorPass(Display*, XErrorEvent*) { return 0; }

// Xlib calls this handler when the connection is lost and then the
// display's exit handler, which ends the process unless replaced; the
// window replaces it for its own display (Watch). The handler must not end
// the process, and there is nothing it could do safely that the window
// does not do better on its next look at its events: it returns at once.
// (A jump out of it, by longjmp or by an exception, would leave Xlib's
// display locked and SDL's state half changed.)
int LetLostConnectionPass(Display*) { return 0; }

// The display's exit handler: notes the loss for the window, and returns,
// which Xlib (since 1.7) takes as leave to go on: the display is marked
// broken and every later call on it returns at once, without waiting for
// the server. The window then ends the run at its next look at its events,
// outside Xlib, and the run's end writes its snapshot as at any close.
void NoteLostDisplay(Display*, void* lost) {
  static_cast<std::atomic<bool>*>(lost)->store(true, std::memory_order_relaxed);
}

}  // namespace

void X11Watch::InstallHandlers() {
  XSetErrorHandler(LetErrorPass);
  XSetIOErrorHandler(LetLostConnectionPass);
}

void X11Watch::Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  window_id_ = info.info.x11.window;
  XSetIOErrorExitHandler(info.info.x11.display, NoteLostDisplay, &display_lost_);
  // The destruction of the window comes only among the desktop's own
  // events, which SDL passes on when asked to.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool X11Watch::SeesDestruction(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || window_id_ == 0 || event.syswm.msg == nullptr) return false;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x_event = message.msg.x11.event;
  if (x_event.type == DestroyNotify && x_event.xdestroywindow.window == window_id_) destroyed_ = true;
  return destroyed_;
}

#else

void X11Watch::InstallHandlers() {}
void X11Watch::Watch(SDL_Window*) {}
bool X11Watch::SeesDestruction(const SDL_Event&) { return false; }

#endif

}  // namespace vexal::frontends
