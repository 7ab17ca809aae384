// The window module's entry point (see window_module.h): the only symbol
// the module exports.
#include <type_traits>

#include "sdl_front_end.h"

extern "C" __attribute__((visibility("default"))) vexal::frontends::PlayerFrontEnd* vexal_open_window(
    const vexal::frontends::WindowOptions& options, std::string& error, std::string& note) {
  std::unique_ptr<vexal::frontends::SdlFrontEnd> window = vexal::frontends::SdlFrontEnd::Open(options, error);
  if (!window) return nullptr;
  note = window->open_note();
  return window.release();
}

static_assert(std::is_same_v<decltype(&vexal_open_window), vexal::frontends::OpenWindowFunction>);
