#include "window_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace vexal::frontends {
namespace {

std::string WindowModulePath() {
  std::error_code error;
  // The player's own file, through the link the kernel keeps for it, so
  // that a player started through a symbolic link or from the PATH still
  // finds the module beside it.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path directory = error ? std::filesystem::path(".") : self.parent_path();
  return (directory / VEXAL_WINDOW_MODULE).lexically_normal().string();
}

}  // namespace

std::unique_ptr<PlayerFrontEnd> OpenWindow(const WindowOptions& options, std::string& error, std::string& note) {
  const std::string path = WindowModulePath();
  // Never closed: the window's code runs until the process ends.
  void* const module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = dlerror();
    error = "cannot load the window module: " + std::string(why != nullptr ? why : path);
    return nullptr;
  }
  const auto open = reinterpret_cast<OpenWindowFunction>(dlsym(module, kOpenWindow));
  if (open == nullptr) {
    error = "the window module " + path + " has no " + kOpenWindow;
    return nullptr;
  }
  return std::unique_ptr<PlayerFrontEnd>(open(options, error, note));
}

}  // namespace vexal::frontends
