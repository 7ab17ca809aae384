// The idle workload: the window player waiting at the demo game's first
// prompt, its cursor blinking, for a number of seconds, and the processor
// time it took over that wall time. The window opens on the display the
// environment names, or on SDL's dummy driver where there is none; the
// pointer rests at the window's bottom right, away from the menu.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench.h"
#include "machine/soft_machine.h"
#include "sdl_front_end.h"
#include "startup/system.h"

namespace vexal::bench {
namespace {

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void PushEnter() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_RETURN;
  SDL_PushEvent(&event);
}

Uint32 PushQuit(Uint32, void*) {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
  return 0;
}

}  // namespace

int RunIdleBench(const std::string& game_dir, unsigned seconds) {
  const char* display = std::getenv("DISPLAY");
  if ((display == nullptr || *display == '\0') && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  }
  std::string error;
  const auto window = frontends::SdlFrontEnd::Open({.scale = 0, .fullscreen = false, .game_name = "idle"}, error);
  if (!window) {
    std::printf("idle: no window (%s)\n", error.c_str());
    return 1;
  }
  SDL_InitSubSystem(SDL_INIT_TIMER);
  machine::MachineConfig config;
  config.drive_directories['A'] = game_dir;
  machine::SoftMachine machine(config, *window);
  startup::SystemOptions options;
  options.command_tail = " /M";
  options.picture_paths = startup::PicturePaths{game_dir + "/DISK1.PIX", game_dir + "/DISK2.PIX"};
  options.seed = 1;
  platform::Platform platform = machine.platform();
  startup::System system(platform, std::move(options));

  // The waits for any key (the title, each "<MORE>") are answered with
  // Enter; the first wait for a line is the prompt.
  bool at_prompt = false;
  double cpu_start = 0;
  double wall_start = 0;
  window->on_wait = [&] {
    if (at_prompt) return;
    if (window->key_wait() == platform::KeyWait::kAnyKey) {
      PushEnter();
      return;
    }
    at_prompt = true;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window->window(), &width, &height);
    SDL_WarpMouseInWindow(window->window(), width - 1, height - 1);
    cpu_start = ProcessSeconds();
    wall_start = WallSeconds();
    SDL_AddTimer(seconds * 1000, PushQuit, nullptr);
  };
  try {
    system.Run();
  } catch (const frontends::WindowClosed&) {
  }
  if (!at_prompt) {
    std::printf("idle: the game never reached its prompt\n");
    return 1;
  }
  const double cpu = ProcessSeconds() - cpu_start;
  const double wall = WallSeconds() - wall_start;
  std::printf("idle: %.2f %% of a core at the prompt (%.3f s of processor time in %.2f s, %s video driver)\n",
              100.0 * cpu / wall, cpu, wall, SDL_GetCurrentVideoDriver());
  return 0;
}

}  // namespace vexal::bench
