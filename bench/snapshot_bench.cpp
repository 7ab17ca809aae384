// The snapshot workload: the demonstration game played headless by its
// walkthrough, as the player plays it, taking the snapshot of the whole
// machine at every line read and keeping it in the undo history, as the
// player does. Reports what a snapshot costs at each line read (taking it,
// and compressing it into the history), its size, what the history keeps
// after the whole walkthrough, and what an undo costs (unpacking and
// loading one).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench.h"
#include "headless_front_end.h"
#include "machine/soft_machine.h"
#include "platform/process_ended.h"
#include "startup/system.h"
#include "undo_history.h"
#include "whole_snapshot.h"

namespace vexal::bench {

int RunSnapshotBench(const std::string& game_dir, const std::string& keys_file) {
  using Clock = std::chrono::steady_clock;
  std::ifstream file(keys_file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::string error;
  const auto script = frontends::KeyScript::Parse(text, error);
  if (!script) {
    std::printf("snapshot: cannot read the walkthrough %s: %s\n", keys_file.c_str(), error.c_str());
    return 1;
  }
  std::ostringstream discarded;
  machine::MachineConfig config;
  config.current_directory = game_dir;
  config.standard_output = &discarded;
  config.drive_directories['A'] = game_dir;
  frontends::HeadlessFrontEnd front_end;
  front_end.SetKeyScript(*script);
  auto machine = std::make_unique<machine::SoftMachine>(config, front_end);
  platform::Platform platform = machine->platform();
  startup::SystemOptions options;
  options.picture_paths = startup::PicturePaths{game_dir + "/DISK1.PIX", game_dir + "/DISK2.PIX"};
  options.seed = 1;
  options.disk_prompt_limit = 3;
  auto system = std::make_unique<startup::System>(platform, std::move(options));

  frontends::UndoHistory history;
  unsigned reads = 0;
  std::size_t snapshot_bytes = 0;
  Clock::duration taking{};
  Clock::duration keeping{};
  front_end.on_line_read = [&] {
    const Clock::time_point start = Clock::now();
    const std::vector<std::uint8_t> snapshot = frontends::TakeSnapshot(*system, *machine);
    const Clock::time_point taken = Clock::now();
    history.Push(snapshot, "");
    taking += taken - start;
    keeping += Clock::now() - taken;
    snapshot_bytes = snapshot.size();
    ++reads;
  };
  const Clock::time_point start = Clock::now();
  try {
    system->Run();
  } catch (const platform::ProcessEnded&) {
  } catch (const frontends::ScriptEnded&) {
  }
  const double run_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (reads == 0) {
    std::printf("snapshot: the game never read a line\n");
    return 1;
  }
  const auto each_ms = [&](Clock::duration total) {
    return std::chrono::duration<double, std::milli>(total).count() / reads;
  };
  const Clock::time_point undo_start = Clock::now();
  const std::optional<frontends::UndoHistory::Step> step = history.Undo();
  const Clock::time_point unpacked = Clock::now();
  const std::string refusal =
      step ? frontends::LoadSnapshot(*system, *machine, step->snapshot, system->game_identity()) : "nothing to undo";
  const Clock::time_point loaded = Clock::now();
  if (!refusal.empty()) {
    std::printf("snapshot: the undo failed: %s\n", refusal.c_str());
    return 1;
  }
  std::printf("snapshot: %u line reads in %.1f ms; each snapshot %zu bytes, taken in %.3f ms, kept in %.3f ms\n",
              reads, run_ms, snapshot_bytes, each_ms(taking), each_ms(keeping));
  std::printf("snapshot: the history keeps %zu snapshots in %zu bytes (%zu of them the one it is at, whole)\n",
              history.size(), history.kept_bytes(), snapshot_bytes);
  std::printf("snapshot: an undo unpacks in %.3f ms and loads in %.3f ms\n",
              std::chrono::duration<double, std::milli>(unpacked - undo_start).count(),
              std::chrono::duration<double, std::milli>(loaded - unpacked).count());
  return 0;
}

}  // namespace vexal::bench
