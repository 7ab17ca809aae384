#include "x11_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <utility>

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

// When the connection is lost, Xlib calls the process's handler, then the
// display's exit handler, and ends the process itself if both return. The
// display's handler below does the work, since it can be told which window
// it serves: this one only has to return.
int ReturnOnLostConnection(Display*) { return 0; }

// The display's exit handler, called inside whichever of Xlib's calls met
// the lost connection: from SDL, from the GL driver or from the window.
// Nothing can go on from there. A return would let the call fail and SDL
// go on over a display that answers nothing, where it has been seen to
// read replies that never came and crash; a jump out of it (longjmp, or an
// exception) would leave Xlib's display locked and SDL's and the GL
// driver's state half changed. So the run ends here, without returning:
// what a close of the window leaves is written from what the player
// already holds (the snapshot taken at the last line read), and the
// process ends by exit(), as Xlib's own handler ends it, but with the
// status the player gives (a close's, while the game runs). Xlib calls it
// holding the display for this thread alone, the one that runs the game,
// so that the libraries' own ends that exit() runs may still call Xlib.
[[noreturn]] void EndOnLostDisplay(Display*, void* cut_off) {
  const auto& end_run = *static_cast<const std::function<int()>*>(cut_off);
  std::exit(end_run ? end_run() : EXIT_SUCCESS);
}

}  // namespace

void X11Watch::InstallErrorHandler() { XSetErrorHandler(LetErrorPass); }

void X11Watch::Watch(SDL_Window* window, std::function<int()> cut_off) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  window_id_ = info.info.x11.window;
  cut_off_ = std::move(cut_off);
  XSetIOErrorExitHandler(info.info.x11.display, EndOnLostDisplay, &cut_off_);
  XSetIOErrorHandler(ReturnOnLostConnection);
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

void X11Watch::InstallErrorHandler() {}
void X11Watch::Watch(SDL_Window*, std::function<int()>) {}
bool X11Watch::SeesDestruction(const SDL_Event&) { return false; }

#endif

}  // namespace vexal::frontends
