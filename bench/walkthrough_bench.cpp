// The walkthrough workload: the demonstration game played headless from
// its title to QUIT by its walkthrough key script, as `vexal --headless
// --keys` plays it (the headless front end, its virtual clock, the software
// machine), with a fixed seed. Reports the median of several runs, and a
// fingerprint of the screens at every wait from a run outside the timing,
// so that a change that makes the run faster can be seen to show the same.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench.h"
#include "cpu/memory_hash.h"
#include "headless_game.h"

namespace vexal::bench {
namespace {

constexpr std::uint16_t kSeed = 1;

struct RunResult {
  bool ended = false;  // by the game's own QUIT
  unsigned waits = 0;
  std::uint32_t fingerprint = 0;
};

// One run from start to end; with `fingerprint`, every wait's screen (the
// four planes, the start offset and the palette) folds into the result.
RunResult PlayOnce(const std::string& game_dir, const frontends::KeyScript& script, bool fingerprint) {
  HeadlessGame game(game_dir, script, kSeed);
  RunResult result;
  std::vector<std::uint8_t> screen;
  game.front_end.on_wait = [&] {
    ++result.waits;
    if (!fingerprint) return;
    const machine::Frame frame = game.machine->ScreenshotFrame();
    screen.clear();
    for (const auto& plane : frame.planes) screen.insert(screen.end(), plane.begin(), plane.end());
    screen.push_back(static_cast<std::uint8_t>(frame.start_offset));
    screen.push_back(static_cast<std::uint8_t>(frame.start_offset >> 8));
    screen.insert(screen.end(), frame.palette.begin(), frame.palette.end());
    result.fingerprint = result.fingerprint * 31u + cpu::Fnv1a32(screen);
  };
  result.ended = game.Run();
  return result;
}

}  // namespace

int RunWalkthroughBench(const std::string& game_dir, const std::string& keys_file, unsigned runs) {
  std::string error;
  const auto script = ReadKeyScript(keys_file, error);
  if (!script) {
    std::printf("walkthrough: cannot read the key script %s %s\n", keys_file.c_str(), error.c_str());
    return 1;
  }
  const RunResult checked = PlayOnce(game_dir, *script, true);
  if (!checked.ended) {
    std::printf("walkthrough: the game did not reach its end (game folder %s)\n", game_dir.c_str());
    return 1;
  }
  std::vector<double> times;
  for (unsigned run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const RunResult timed = PlayOnce(game_dir, *script, false);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (timed.waits != checked.waits) {
      std::printf("walkthrough: runs differ (%u waits, then %u)\n", checked.waits, timed.waits);
      return 1;
    }
  }
  std::sort(times.begin(), times.end());
  std::printf("walkthrough: %.1f ms median of %u runs (fastest %.1f, slowest %.1f), %u waits, screens %08x\n",
              times[times.size() / 2], runs, times.front(), times.back(), checked.waits,
              checked.fingerprint);
  return 0;
}

}  // namespace vexal::bench
