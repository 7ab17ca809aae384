// The web player's main: the page (shell.html) has put the game's files,
// the key script and the saved games into Emscripten's file system, and
// calls main with a player's command line. It runs the game on the web
// front end, from the start or from the snapshot the last run left, takes
// a snapshot at each line read for undo and resume, and tells the page how
// the run ended.
#include <emscripten.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "exit_statuses.h"
#include "headless_front_end.h"
#include "key_script.h"
#include "last_resort.h"
#include "machine/soft_machine.h"
#include "platform/process_ended.h"
#include "player_commands.h"
#include "player_options.h"
#include "startup/system.h"
#include "web_front_end.h"
#include "undo_history.h"
#include "whole_snapshot.h"

EM_JS(void, vexal_ended, (int status), { Module.vexal.ended(status); });

namespace {

using namespace vexal;

using frontends::kUsageStatus;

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

  // The snapshot to resume from, in the game's save folder: a person's play
  // keeps it at each line read, since the page may be left at any moment;
  // a scripted one only when told (--autosave).
  std::optional<std::filesystem::path> resume_file;
  if (options.save_dir) resume_file = std::filesystem::path(*options.save_dir) / frontends::kResumeFileName;
  const bool keep_snapshot = resume_file && (!script || options.autosave);

  frontends::WebFrontEnd front_end(std::move(script));
  std::unique_ptr<machine::SoftMachine> machine;
  std::optional<platform::Platform> platform;
  std::unique_ptr<startup::System> system;
  const auto build = [&] {
    system.reset();
    machine = std::make_unique<machine::SoftMachine>(config, front_end);
    startup::SystemOptions system_options = options.ToSystemOptions();
    system_options.diagnostics = &std::cerr;
    system_options.checkpoint = [&front_end] { front_end.Checkpoint(); };
    platform.emplace(machine->platform());
    system = std::make_unique<startup::System>(*platform, std::move(system_options));
  };
  build();

  frontends::UndoHistory history;
  frontends::PlayerCommands commands(history);
  bool read_restored = false;  // the line read about to start is one the history has
  bool cannot_keep_told = false;
  // How much the printer had been given when the line read began: a run cut
  // there gives back what the read printed since (the prompt), which the
  // run resumed there prints again.
  std::optional<std::streamoff> printed_at_read;
  front_end.on_line_read = [&] {
    if (printer.is_open()) printed_at_read = static_cast<std::streamoff>(printer.tellp());
    if (std::exchange(read_restored, false)) return;
    const std::vector<std::uint8_t> snapshot = frontends::TakeSnapshot(*system, *machine, front_end.ReadContext());
    if (snapshot.empty()) return;
    const auto line = system->console().line_input().last_line();
    history.Push(snapshot, std::string(line.begin(), line.end()));
    if (!keep_snapshot) return;
    const std::string error = frontends::WriteSnapshotFile(*resume_file, snapshot);
    if (!error.empty() && !std::exchange(cannot_keep_told, true)) {
      std::cerr << "vexal: cannot keep a snapshot in " << resume_file->string() << ": " << error << '\n';
    }
  };
  front_end.on_player_command = [&](std::string_view word) { return commands.Carry(word); };

  bool resumed = false;
  if (options.resume.value_or(false) && resume_file) {
    const std::string refused = frontends::ResumeRun(*resume_file, *system, *machine, front_end, history);
    resumed = refused.empty();
    if (resumed) {
      read_restored = true;
    } else {
      std::cerr << "vexal: " << refused << '\n';
      build();
    }
  }

  int status = 0;
  try {
    const std::string why = frontends::RunTakingRestores(*system, *machine, front_end, resumed, read_restored);
    status = frontends::ReturnedRunStatus(why, options.max_instructions.value_or(0), std::cerr);
  } catch (const platform::ProcessEnded& ended) {
    status = ended.exit_status();
    // The game has ended by itself: there is nothing to go on from.
    if (resume_file) {
      std::error_code ignored;
      std::filesystem::remove(*resume_file, ignored);
    }
  } catch (const frontends::ScriptEnded&) {
    std::cerr << "vexal: the game waits for a line and the key script has no more\n";
    status = 0;
    // Cut at that read, the transcript leaves its prompt to the resumed run.
    if (keep_snapshot && printed_at_read && *printed_at_read >= 0 && printer.flush()) {
      std::error_code ignored;
      std::filesystem::resize_file(*options.printer_file, static_cast<std::uintmax_t>(*printed_at_read), ignored);
    }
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
