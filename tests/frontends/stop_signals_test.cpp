// Ctrl-C and SIGTERM end a run without a window cleanly and at once: in the
// middle of a long message, while the game waits for a line, and while it
// computes without calling the machine.
#include "stop_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "headless_front_end.h"
#include "machine/soft_machine.h"
#include "startup/system.h"
#include "support/game_folder.h"
#include "support/temp_directory.h"

extern char** environ;

namespace vexal::frontends {
namespace {

// A headless run of the game in `dir`, with the front end's stop signal
// given by the test.
struct HeadlessRun {
  explicit HeadlessRun(const test::TempDirectory& dir) {
    config.current_directory = dir.path() / "game";
    machine = std::make_unique<machine::SoftMachine>(config, front_end);
    platform = std::make_unique<platform::Platform>(machine->platform());
    startup::SystemOptions options;
    options.command_tail = " ";
    options.seed = 1;
    options.checkpoint = [this] {
      ++checkpoints;
      if (on_checkpoint) on_checkpoint();
      front_end.Checkpoint();
    };
    system = std::make_unique<startup::System>(*platform, std::move(options));
  }

  // The signal the run was stopped by; 0 if it ended otherwise.
  int Run() {
    try {
      system->Run();
    } catch (const Interrupted& interrupted) {
      return interrupted.signal;
    } catch (const platform::ProcessEnded&) {
    }
    return 0;
  }

  HeadlessFrontEnd front_end;
  machine::MachineConfig config;
  std::unique_ptr<machine::SoftMachine> machine;
  std::unique_ptr<platform::Platform> platform;
  std::unique_ptr<startup::System> system;
  int checkpoints = 0;
  std::function<void()> on_checkpoint;
};

// One message of some 490,000 characters, rows of words: the run stops
// within a row of the signal, at the retrace the next scroll waits for.
TEST(StopSignals, ALongMessageStopsWithinARowOfTheSignal) {
  test::TempDirectory dir;
  test::WriteGameFolder(dir, "game", "long_message_game", test::LongMessage('a', ' ', 0x6D));
  HeadlessRun run(dir);
  std::istringstream in;
  std::ostringstream out;
  run.front_end.EnableTextMode(in, out, false);
  constexpr std::streamoff kSignalAt = 20'000;  // rows of the text, well after the screen is full
  run.front_end.StopWhen([&] { return out.tellp() >= kSignalAt ? SIGINT : 0; });
  EXPECT_EQ(run.Run(), SIGINT);
  EXPECT_LT(out.tellp(), kSignalAt + 2 * 81) << "more than a row after the signal";
  EXPECT_EQ(run.checkpoints, 0) << "all in the one instruction of the message";
}

// A program that never calls the machine is stopped between two stretches
// of the cycle.
TEST(StopSignals, AProgramThatOnlyComputesStopsAtTheNextCheckpoint) {
  test::TempDirectory dir;
  test::WriteGameFolder(dir, "game", "startup_loop");
  HeadlessRun run(dir);
  int signal = 0;
  run.front_end.StopWhen([&] { return signal; });
  run.on_checkpoint = [&] {
    if (run.checkpoints == 3) signal = SIGTERM;
  };
  EXPECT_EQ(run.Run(), SIGTERM);
  EXPECT_EQ(run.checkpoints, 3);
  EXPECT_EQ(run.system->vm().instructions, 3 * startup::kCheckpointInstructions);
}

// The player run by a shell in a test directory, standard input a pipe the
// test keeps open, so that a read of it waits.
class Player {
 public:
  Player(const test::TempDirectory& dir, const std::string& args) : dir_(dir) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    input_ = ends[1];
    const std::string command = "cd '" + dir.path().string() + "' && exec " + VEXAL_PLAYER_BINARY + " " + args +
                                " >out.txt 2>err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    // As from a terminal, even when the tests run in a background job,
    // which ignores Ctrl-C.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, "/bin/sh", &actions, &attributes, const_cast<char**>(argv), environ), 0);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
  }
  ~Player() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(input_);
  }

  // Waits until standard output holds `text`; false if the player ended or
  // a long while went by first.
  bool WaitForOutput(const std::string& text) {
    for (int i = 0; i < 2000; ++i) {
      if (dir_.Read("out.txt").find(text) != std::string::npos) return true;
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = 0;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Signal(int signal) { kill(pid_, signal); }
  // The exit status; 1000 + the signal if a signal ended the process.
  int Wait() {
    int raw = 0;
    waitpid(pid_, &raw, 0);
    pid_ = 0;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 1000 + WTERMSIG(raw);
  }

 private:
  const test::TempDirectory& dir_;
  pid_t pid_ = 0;
  int input_ = -1;
};

TEST(StopSignals, ThePlayerEndsCleanlyOnASignal) {
  struct Case {
    const char* name;
    const char* program;
    bool long_message;
    const char* wait_for;  // on standard output, before the signal
    int signal;
    const char* said;
  };
  const Case cases[] = {
      {"a long message", "long_message_game", true, "A\nA\nA\nA\n", SIGINT, "vexal: stopped by Ctrl-C (SIGINT)\n"},
      {"a wait for a line", "echo_game", false, "Pondering...", SIGINT, "vexal: stopped by Ctrl-C (SIGINT)\n"},
      {"a program that only computes", "startup_loop", false, "Pondering...", SIGTERM, "vexal: stopped by SIGTERM\n"},
      // The terminal gone (an ssh connection dropped) once ended the
      // process silently, without its outputs.
      {"a terminal gone", "echo_game", false, "Pondering...", SIGHUP,
       "vexal: stopped by SIGHUP: the terminal has gone\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDirectory dir;
    test::WriteGameFolder(dir, "game", c.program,
                          c.long_message ? test::LongMessage('a', '^', 0x55) : test::MessageFiles{});
    Player player(dir, "--text --game game --screenshot shot.png");
    ASSERT_TRUE(player.WaitForOutput(c.wait_for)) << dir.Read("err.txt");
    player.Signal(c.signal);
    EXPECT_EQ(player.Wait(), 128 + c.signal);
    EXPECT_NE(dir.Read("err.txt").find(c.said), std::string::npos) << dir.Read("err.txt");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot.png")) << "the outputs are written";
  }
}

}  // namespace
}  // namespace vexal::frontends
