// vexal: the player. Reads the command line, chooses the front end (the
// window, unless the run is headless or no window can be opened), builds
// the software machine with it, and runs the system until the process ends.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "exit_statuses.h"
#include "headless_front_end.h"
#include "installed_game.h"
#include "last_resort.h"
#include "quiet_bell.h"
#include "machine/dos_paths.h"
#include "machine/soft_machine.h"
#include "platform/platform.h"
#include "platform/process_ended.h"
#include "path_checks.h"
#include "player_commands.h"
#include "player_options.h"
#include "resume_plan.h"
#include "save_place.h"
#include "undo_history.h"
#include "whole_snapshot.h"
#include "png/png_writer.h"
#include "startup/command_line.h"
#include "startup/game_files.h"
#include "startup/system.h"
#include "text_play.h"
#if VEXAL_HAVE_WINDOW
#include "window_loader.h"
#endif

namespace {

using namespace vexal;

using frontends::kUsageStatus;

int UsageError(const std::string& message) {
  std::cerr << "vexal: " << message << "\ntry 'vexal --help'\n";
  return kUsageStatus;
}

// A path the run cannot use: what it was for, and why.
int PathError(const std::string& what, const std::string& why) {
  std::cerr << "vexal: " << what << ": " << why << '\n';
  return kUsageStatus;
}

// Each path of the command line, checked before anything starts; empty
// when all can serve, else the first that cannot, and why. A save
// directory that the player chose itself (`save_dir_chosen` false) is
// named as such, with the option that gives another.
std::string CheckPaths(const frontends::PlayerOptions& options, bool save_dir_chosen) {
  using namespace frontends;
  for (const auto& [drive, directory] : options.drives) {
    if (std::string why = CannotReadDirectory(directory); !why.empty()) {
      return std::string("drive ") + drive + ": stands for " + directory + ", which cannot be used: " + why;
    }
  }
  const struct {
    const std::optional<std::string>& path;
    const char* what;
    std::string (*check)(const std::string&);
    const char* after = "";
  } checks[] = {
      {options.keys_file, "cannot read the key script ", [](const std::string& path) { return CannotReadFile(path); }},
      {options.printer_file, "cannot write the printer file ", CannotWriteFile},
      {options.screenshot_file, "cannot write the screenshot ", CannotWriteFile},
      {options.screenshots_dir, "cannot write screenshots to ", CannotWriteDirectory},
      {options.save_dir, "cannot keep saved games in ", CannotWriteDirectory,
       save_dir_chosen ? "" : " (the default place; --save-dir DIR gives another)"},
  };
  for (const auto& check : checks) {
    if (!check.path) continue;
    if (std::string why = check.check(*check.path); !why.empty()) {
      return check.what + *check.path + ": " + why + check.after;
    }
  }
  return "";
}

// Why a drive is not there, and how to make it so.
std::string UnmappedDrive(char drive) {
  return std::string("drive ") + drive + ": is not mapped (use --drive " + drive + "=DIR)";
}

// "no such file in DIR", with DIR as the user can find it.
std::string NoSuchFileIn(const std::filesystem::path& directory) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(directory, error);
  return "no such file in " + (error ? directory : absolute).lexically_normal().string();
}

std::string CurrentDirectoryGone(const std::error_code& error) {
  return "the current directory cannot be found (" + error.message() + "): it may have been removed";
}

// Where a DOS name was looked for, in the host's terms.
std::string DescribeDosName(std::string_view name, const machine::MachineConfig& config) {
  const auto file = machine::ResolveDosName(name, config, machine::NameUse::kExisting);
  if (file.ok()) return "found as " + file.value.string() + ", but it could not be read";
  const std::optional<char> drive = machine::DriveOf(name);
  const std::optional<std::filesystem::path> start =
      drive ? machine::DriveDirectory(*drive, config) : std::optional(config.current_directory);
  if (!start) return UnmappedDrive(*drive);
  // A relative directory needs the process's current directory, which may
  // have been removed under the player, so it is asked for without throwing.
  const bool rooted = !drive && (name.starts_with('\\') || name.starts_with('/'));
  std::error_code error;
  static_cast<void>(std::filesystem::absolute(*start, error));
  if (error && !rooted) return CurrentDirectoryGone(error);
  const std::size_t cut = name.find_last_of("\\/:");
  // A bare name, or one at the root of a drive.
  if (cut == std::string_view::npos || (drive && cut <= 2)) return NoSuchFileIn(*start);
  const auto where = machine::ResolveDosName(name.substr(0, cut + 1), config, machine::NameUse::kExisting);
  if (where.ok()) return NoSuchFileIn(where.value);
  return "its directory does not exist";
}

// With --game, the folder and its four game files, which a run without
// them could only end at once; empty when they are there. The pictures may
// be missing: a game without any needs none, and the disk prompt asks for
// them.
std::string CheckGameFolder(const frontends::PlayerOptions& options, const machine::MachineConfig& config) {
  if (!options.game_dir) return "";
  if (std::string why = frontends::CannotReadDirectory(*options.game_dir); !why.empty()) {
    std::error_code error;
    static_cast<void>(std::filesystem::current_path(error));
    if (error && std::filesystem::path(*options.game_dir).is_relative()) why = CurrentDirectoryGone(error);
    return "the game folder " + *options.game_dir + " cannot be used: " + why;
  }
  const std::string prefix = startup::DirectoryPrefix(options.GamePicturePaths()->path1);
  for (const std::string_view file : {startup::kPictureIndexFile, startup::kMessageTreeFile, startup::kProgramFile,
                                      startup::kMessageTextFile}) {
    const std::string name = prefix + std::string(file);
    const auto found = machine::ResolveDosName(name, config, machine::NameUse::kExisting);
    if (!found.ok()) {
      return "cannot read the game file " + std::string(file) + " (looked for " + name + ", " +
             DescribeDosName(name, config) + ")";
    }
    const std::string why = frontends::CannotReadFile(found.value.string(), frontends::FileKind::kRegularOnly);
    if (!why.empty()) return "cannot read the game file " + found.value.string() + ": " + why;
    // An empty program leaves only zeros to run, for ever.
    std::error_code error;
    if (file == startup::kProgramFile && std::filesystem::file_size(found.value, error) == 0 && !error) {
      return "cannot read the game file " + found.value.string() + ": it is empty: there is no program";
    }
  }
  return "";
}

// A picture path on a drive that is not there can never be read: say so
// now, since a window only shows the disk prompt for it.
void WarnOfUnmappedDrives(const frontends::PlayerOptions& options, const machine::MachineConfig& config) {
  const startup::CommandTail tail = startup::ParseCommandTail(options.CommandTail(), options.GamePicturePaths());
  std::optional<char> warned;
  for (const std::string& path : {tail.picture_path1, tail.picture_path2}) {
    const std::optional<char> drive = machine::DriveOf(path);
    if (drive && drive != warned && !machine::DriveDirectory(*drive, config)) {
      std::cerr << "vexal: " << UnmappedDrive(*drive) << '\n';
      warned = drive;
    }
  }
}

// The page on display in its palette; after the run has gone back to a text
// mode, the last graphics screen it showed.
std::string WriteScreenshot(const machine::SoftMachine& machine, const std::string& path) {
  std::vector<machine::Rgb> pixels(machine::kScreenPixels);
  machine::RenderFrame(machine.ScreenshotFrame(), std::span<machine::Rgb, machine::kScreenPixels>(pixels));
  return png::WriteScreenPng(path, std::span<const machine::Rgb, machine::kScreenPixels>(pixels));
}

// Says which signal stopped the run; the status, as a shell reports a
// process the signal ended.
int StoppedBy(int signal) {
  std::cerr << "vexal: stopped by " << frontends::NameOfStopSignal(signal) << '\n';
  return 128 + signal;
}

// Builds the machine and the system over `front_end` and runs them to the
// end: from start-up, or from the snapshot of `plan`; undoing and redoing
// as the player asks; keeping a snapshot to resume from when the run ends
// other than by the game's own end.
int Play(frontends::PlayerFrontEnd& front_end, const frontends::PlayerOptions& options,
         const machine::MachineConfig& config, std::optional<unsigned> disk_prompt_limit,
         const frontends::ResumePlan& plan) {
  std::unique_ptr<machine::SoftMachine> machine;
  std::optional<platform::Platform> platform;
  std::unique_ptr<startup::System> system;
  const auto build = [&] {
    system.reset();
    machine = std::make_unique<machine::SoftMachine>(config, front_end);
    platform.emplace(machine->platform());
    startup::SystemOptions system_options = options.ToSystemOptions();
    system_options.diagnostics = &std::cerr;
    system_options.disk_prompt_limit = disk_prompt_limit;
    system_options.describe_dos_name = [&machine](std::string_view name) {
      return DescribeDosName(name, machine->config());
    };
    system_options.checkpoint = [&front_end] { front_end.Checkpoint(); };
    system_options.picture_changed = front_end.on_picture;
    system = std::make_unique<startup::System>(*platform, std::move(system_options));
  };
  build();
  unsigned waits = 0;
  std::string screenshots_error;
  if (options.screenshots_dir) {
    front_end.on_wait = [&] {
      char name[32];
      std::snprintf(name, sizeof name, "wait-%04u.png", ++waits);
      const std::string error =
          WriteScreenshot(*machine, (std::filesystem::path(*options.screenshots_dir) / name).string());
      if (!error.empty() && screenshots_error.empty()) screenshots_error = error;
    };
  }

  frontends::UndoHistory history;
  frontends::PlayerCommands commands(history);
  bool read_restored = false;  // the line read about to start is one the history has
  // How much the printer had been given when the line read began: a run cut
  // there gives back what the read printed since (the prompt), which the
  // run resumed there prints again.
  std::optional<std::streamoff> printed_at_read;
  front_end.on_line_read = [&] {
    if (config.printer != nullptr) printed_at_read = static_cast<std::streamoff>(config.printer->tellp());
    if (std::exchange(read_restored, false)) return;
    const std::vector<std::uint8_t> snapshot = frontends::TakeSnapshot(*system, *machine, front_end.ReadContext());
    const auto line = system->console().line_input().last_line();
    if (!snapshot.empty()) history.Push(snapshot, std::string(line.begin(), line.end()));
  };
  front_end.on_player_command = [&](std::string_view word) { return commands.Carry(word); };

  bool resumed = false;
  if (plan.resume && plan.file) {
    const std::string refused = frontends::ResumeRun(*plan.file, *system, *machine, front_end, history);
    resumed = refused.empty();
    if (resumed) {
      read_restored = true;
    } else {
      std::cerr << "vexal: " << refused << '\n';
      build();
    }
  }

  // What the run leaves at its end: the snapshot to resume from (with the
  // printer file cut back to where its line read began) and the screenshot.
  const auto leave_outputs = [&](bool keep_snapshot) {
    if (keep_snapshot && plan.file) {
      if (const auto snapshot = history.Current()) {
        const std::string error = frontends::WriteSnapshotFile(*plan.file, *snapshot);
        if (!error.empty()) {
          std::cerr << "vexal: cannot keep a snapshot in " << plan.file->string() << ": " << error << '\n';
        } else if (options.printer_file && printed_at_read && *printed_at_read >= 0 && config.printer->flush()) {
          std::error_code ignored;
          std::filesystem::resize_file(*options.printer_file, static_cast<std::uintmax_t>(*printed_at_read), ignored);
        }
      }
    }
    std::cout << std::flush;
    if (options.screenshot_file) {
      const std::string error = WriteScreenshot(*machine, *options.screenshot_file);
      if (!error.empty()) std::cerr << "vexal: " << error << '\n';
    }
    if (!screenshots_error.empty()) std::cerr << "vexal: " << screenshots_error << '\n';
  };
  // A window whose display is lost ends the process where it stands, and
  // the run leaves there what a closed window's run leaves.
  front_end.on_cut_off = [&] {
    if (config.printer != nullptr) config.printer->flush();
    leave_outputs(true);
    return 0;
  };

  int status = 0;
  bool closed = false;
  bool keep_snapshot = true;
  try {
    const std::string why = frontends::RunTakingRestores(*system, *machine, front_end, resumed, read_restored);
    status = frontends::ReturnedRunStatus(why, options.max_instructions.value_or(0), std::cerr);
    keep_snapshot = false;
  } catch (const platform::ProcessEnded& ended) {
    status = ended.exit_status();
    keep_snapshot = false;
    // The game has ended by itself: the snapshot it went on from is spent.
    if (resumed && plan.file) {
      std::error_code ignored;
      std::filesystem::remove(*plan.file, ignored);
    }
  } catch (const frontends::ScriptEnded&) {
    std::cerr << (options.text || options.json ? "vexal: end of input\n"
                                               : "vexal: the game waits for a line and the key script has no more\n");
    status = 0;
    keep_snapshot = plan.keep_on_stop;
  } catch (const frontends::Interrupted& interrupted) {
    status = StoppedBy(interrupted.signal);
    keep_snapshot = plan.keep_on_stop;
#if VEXAL_HAVE_WINDOW
  } catch (const frontends::WindowClosed&) {
    status = 0;
    closed = true;
#endif
  }
  // From here the run's outputs are written, and its status stands.
  front_end.on_cut_off = [status] { return status; };
  leave_outputs(keep_snapshot);
  if (!closed) front_end.ShowEnd(machine->ScreenshotFrame());
  return status;
}

// The player from its command line to its exit status.
int RunPlayer(const std::vector<std::string_view>& args) {
  const frontends::ParseResult parsed = frontends::ParsePlayerOptions(args);
  if (!parsed.error.empty()) return UsageError(parsed.error);
  frontends::PlayerOptions options = parsed.options;
  if (options.help) {
    std::cout << frontends::kPlayerUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "vexal " << VEXAL_VERSION << '\n';
    return 0;
  }

  // Given no game, an installed player plays the demo installed beside it,
  // unless the current directory holds a game, which it plays as under DOS.
  if (!options.game_dir && options.words.empty() && !frontends::CurrentDirectoryHoldsAGame()) {
    options.game_dir = frontends::InstalledDemoFolder();
  }

  // Saves go to the player's data folder for the game unless --save-dir
  // says otherwise; it is made by the path checks.
  const bool save_dir_chosen = options.save_dir.has_value();
  if (!options.save_dir) {
    if (const auto place = frontends::DefaultSaveDirectory(options.GameFolderName(), std::getenv)) {
      options.save_dir = place->string();
      if (!options.SaveDrive()) options.save_dir.reset();
    }
  }

  if (const std::string error = CheckPaths(options, save_dir_chosen); !error.empty()) {
    std::cerr << "vexal: " << error << '\n';
    return kUsageStatus;
  }

  std::optional<frontends::KeyScript> script;
  if (options.keys_file) {
    std::string text;
    if (std::string why = frontends::ReadWholeFile(*options.keys_file, text); !why.empty()) {
      return PathError("cannot read the key script " + *options.keys_file, why);
    }
    std::string error;
    script = frontends::KeyScript::Parse(text, error);
    if (!script) return PathError(*options.keys_file, error);
  }

  // The bell rings only on a terminal that is not being read out as text.
  frontends::QuietBellBuffer quiet_bell(std::cout.rdbuf());
  std::ostream quiet_output(&quiet_bell);
  const auto ring_bell = [&] { return isatty(STDOUT_FILENO) != 0 && !options.text; };

  machine::MachineConfig config;
  config.current_directory = ".";
  config.standard_output = ring_bell() ? &std::cout : &quiet_output;
  config.translate_cr_for_terminal = isatty(STDOUT_FILENO) != 0;
  config.start_time = frontends::LocalTimeOfDay();
  config.drive_directories = options.DriveDirectories();
  if (const std::string error = CheckGameFolder(options, config); !error.empty()) {
    std::cerr << "vexal: " << error << '\n';
    return kUsageStatus;
  }
  WarnOfUnmappedDrives(options, config);
  // The game says that the save failed; the player is told where and why.
  config.write_failed = [](const machine::WriteFailure& failure) {
    std::cerr << "vexal: cannot save " << (failure.in_directory ? "in " : "") << failure.path.string() << ": "
              << failure.cause << '\n';
  };
  std::ofstream printer;
  if (options.printer_file) {
    printer.open(*options.printer_file, std::ios::binary | std::ios::trunc);
    if (!printer) return PathError("cannot write the printer file " + *options.printer_file, std::strerror(errno));
    config.printer = &printer;
    // The game is told as DOS tells it (the printer fails, once); the player
    // is told which file and why.
    config.printer_broke = [file = *options.printer_file](const std::string& cause) {
      std::cerr << "vexal: cannot write the printer file " << file << " (" << cause
                << "); the transcript stops here\n";
    };
  }

  if (options.WantsWindow()) {
#if VEXAL_HAVE_WINDOW
    std::string why;
    const frontends::WindowOptions window_options{
        .scale = options.scale.value_or(0), .fullscreen = options.fullscreen, .game_name = options.GameFolderName()};
    std::string note;
    if (const auto window = frontends::OpenWindow(window_options, why, note)) {
      options.AddMouseSwitch();
      if (!note.empty()) std::cerr << "vexal: " << note << '\n';
      frontends::ResumePlan plan = frontends::PlanResume(options, false);
      if (frontends::ShouldAsk(plan, options)) {
        try {
          plan.resume = window->AskYesNo(frontends::kResumeQuestion);
        } catch (const frontends::WindowClosed&) {
          return 0;  // closed instead of answered: nothing has started
        }
      }
      return Play(*window, options, config, std::nullopt, plan);
    }
#else
    const std::string why = "this vexal was built without SDL2";
#endif
    // Someone at a terminal plays there, as with --text; anything else (a
    // script, a service) runs headless.
    options.text = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
    options.headless = true;
    std::cerr << "vexal: no window (" << why << "); "
              << (options.text ? "playing in text on this terminal" : "running headless") << '\n';
  }

  if (!ring_bell()) config.standard_output = &quiet_output;
  // Standard output carries only events; what the system writes through
  // DOS (its fatal messages) goes with the player's own messages, without
  // the bell.
  frontends::QuietBellBuffer quiet_bell_errors(std::cerr.rdbuf());
  std::ostream quiet_errors(&quiet_bell_errors);
  if (options.json) config.standard_output = &quiet_errors;
  frontends::HeadlessFrontEnd front_end;
  frontends::CatchStopSignals();
  front_end.StopWhen(frontends::StopSignal);
  frontends::TextPlay text_play(front_end, options);
  if (script) front_end.SetKeyScript(std::move(*script));
  front_end.SetNotes(&std::cerr);
  const bool at_terminal = options.text && !script && isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
  frontends::ResumePlan plan = frontends::PlanResume(options, at_terminal);
  if (at_terminal && frontends::ShouldAsk(plan, options)) {
    plan.resume = frontends::AskAtTerminal(frontends::kResumeQuestion);
    // Ctrl-C at the question: nothing has started, the snapshot stays.
    if (const int signal = frontends::StopSignal(); signal != 0) return StoppedBy(signal);
  }
  // Nobody changes a disk in a headless run: after three prompts for the
  // same picture the run ends and says which files were looked for.
  const int status = Play(front_end, options, config, 3u, plan);
  text_play.End(status);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const int status = frontends::RunWithLastResort(
      [&] { return RunPlayer(std::vector<std::string_view>(argv + 1, argv + argc)); }, std::cerr);
  std::cout << std::flush;
  return status;
}
