// The web player's main: the page (shell.html) has put the game's files,
// the key script and the saved games into Emscripten's file system, and
// calls main with a player's command line. It runs the game on the web
// front end and tells the page how the run ended.
#include <emscripten.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "headless_front_end.h"
#include "key_script.h"
#include "last_resort.h"
#include "machine/soft_machine.h"
#include "platform/process_ended.h"
#include "player_options.h"
#include "startup/system.h"
#include "web_front_end.h"

EM_JS(void, vexal_ended, (int status), { Module.vexal.ended(status); });

namespace {

using namespace vexal;

constexpr int kUsageStatus = 2;

int RunWebPlayer(const std::vector<std::string_view>& args) {
  const frontends::ParseResult parsed = frontends::ParsePlayerOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "vexal: " << parsed.error << '\n';
    return kUsageStatus;
  }
  frontends::PlayerOptions options = parsed.options;
  std::optional<frontends::KeyScript> script;
  if (options.keys_file) {
    std::ifstream file(*options.keys_file, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    script = frontends::KeyScript::Parse(text.str(), error);
    if (!script) {
      std::cerr << "vexal: the key script: " << error << '\n';
      return kUsageStatus;
    }
  } else if (!options.no_mouse) {
    // As in the window, the player has a mouse; a scripted run types as a
    // headless one does, without.
    options.AddMouseSwitch();
  }

  // The bell and anything else the game writes to DOS's standard output
  // has nowhere to go on a page.
  std::ostringstream standard_output;
  machine::MachineConfig config;
  config.current_directory = "/";
  config.standard_output = &standard_output;
  config.start_time = frontends::LocalTimeOfDay();
  config.drive_directories = options.DriveDirectories();
  std::ofstream printer;
  if (options.printer_file) {
    printer.open(*options.printer_file, std::ios::binary | std::ios::trunc);
    config.printer = &printer;
  }

  frontends::WebFrontEnd front_end(std::move(script));
  auto machine = std::make_unique<machine::SoftMachine>(config, front_end);
  startup::SystemOptions system_options = options.ToSystemOptions();
  system_options.diagnostics = &std::cerr;
  system_options.checkpoint = [&front_end] { front_end.Checkpoint(); };
  platform::Platform platform = machine->platform();
  startup::System system(platform, std::move(system_options));
  int status = 3;
  try {
    system.Run();
    std::cerr << "vexal: stopped after " << *options.max_instructions << " instructions\n";
  } catch (const platform::ProcessEnded& ended) {
    status = ended.exit_status();
  } catch (const frontends::ScriptEnded&) {
    std::cerr << "vexal: the game waits for a line and the key script has no more\n";
    status = 0;
  }
  printer.close();
  front_end.ShowEnd(machine->ScreenshotFrame());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const int status = frontends::RunWithLastResort(
      [&] { return RunWebPlayer(std::vector<std::string_view>(argv + 1, argv + argc)); }, std::cerr);
  vexal_ended(status);
  return status;
}
