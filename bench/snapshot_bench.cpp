// The snapshot workload: the demonstration game played headless by its
// walkthrough, as the player plays it, taking the snapshot of the whole
// machine at every line read and keeping it in the undo history, as the
// player does. Reports what a snapshot costs at each line read (taking it,
// and compressing it into the history), its size, what the history keeps
// after the whole walkthrough, and what an undo costs (unpacking and
// loading one).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench.h"
#include "headless_game.h"
#include "undo_history.h"
#include "whole_snapshot.h"

namespace vexal::bench {

int RunSnapshotBench(const std::string& game_dir, const std::string& keys_file) {
  using Clock = std::chrono::steady_clock;
  std::string error;
  const auto script = ReadKeyScript(keys_file, error);
  if (!script) {
    std::printf("snapshot: cannot read the walkthrough %s: %s\n", keys_file.c_str(), error.c_str());
    return 1;
  }
  HeadlessGame game(game_dir, *script, 1);
  auto& system = game.system;
  auto& machine = game.machine;

  frontends::UndoHistory history;
  unsigned reads = 0;
  std::size_t snapshot_bytes = 0;
  Clock::duration taking{};
  Clock::duration keeping{};
  game.front_end.on_line_read = [&] {
    const Clock::time_point start = Clock::now();
    const std::vector<std::uint8_t> snapshot = frontends::TakeSnapshot(*system, *machine, "");
    const Clock::time_point taken = Clock::now();
    history.Push(snapshot, "");
    taking += taken - start;
    keeping += Clock::now() - taken;
    snapshot_bytes = snapshot.size();
    ++reads;
  };
  const Clock::time_point start = Clock::now();
  game.Run();
  const double run_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (reads == 0) {
    std::printf("snapshot: the game never read a line\n");
    return 1;
  }
  const auto each_ms = [&](Clock::duration total) {
    return std::chrono::duration<double, std::milli>(total).count() / reads;
  };
  std::string context;
  const Clock::time_point undo_start = Clock::now();
  const std::optional<frontends::UndoHistory::Step> step = history.Undo();
  const Clock::time_point unpacked = Clock::now();
  const std::string refusal =
      step ? frontends::LoadSnapshot(*system, *machine, step->snapshot, system->game_identity(), context)
           : "nothing to undo";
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
