// Opens the player's window through the window module (window_module.h),
// which is loaded here, at the first window, and stays loaded. The module
// is at VEXAL_WINDOW_MODULE relative to the player's own directory: the
// same in the build tree as where both are installed.
#pragma once

#include <memory>
#include <string>

#include "window_module.h"

namespace vexal::frontends {

// The window, or none with `error` saying why (the module could not be
// loaded, or could not open a window); `note` as OpenWindowFunction gives it.
std::unique_ptr<PlayerFrontEnd> OpenWindow(const WindowOptions& options, std::string& error, std::string& note);

}  // namespace vexal::frontends
