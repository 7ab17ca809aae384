/*
 * Takes, loads and files whole-machine snapshots, and runs the game around them. TakeSnapshot
 * writes the system, the machine and the front end's context, and LoadSnapshot must read them back
 * in that same order. ResumeFromFile and GoTo both load through it, one from a file, the other
 * from memory when RunTakingRestores catches a restore request. The functions that load, write or
 * run report failure as text, where empty means success.
 */
#include "whole_snapshot.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "exit_statuses.h"
#include "platform/snapshot_stream.h"
#include "player_commands.h"
#include "startup/snapshot.h"

namespace vexal::frontends {
namespace {

// Far more than a snapshot holds (under a megabyte): a larger file is not one.
constexpr std::uintmax_t kLargestSnapshotBytes = 16u << 20;

}  // namespace

std::vector<std::uint8_t> TakeSnapshot(const startup::System& system, machine::SoftMachine& machine,
                                       std::string_view context) {
  platform::SnapshotWriter out;
  if (!system.SaveState(out)) return {};
  machine.SaveState(out);
  out.Tag("PLYR");
  out.String(context);
  return startup::SealSnapshot(system.game_identity(), out.bytes());
}

std::string LoadSnapshot(startup::System& system, machine::SoftMachine& machine, std::span<const std::uint8_t> blob,
                         std::uint64_t game_identity, std::string& context) {
  const startup::OpenedSnapshot opened = startup::OpenSnapshot(blob, game_identity);
  if (!opened.refusal.empty()) return opened.refusal;
  platform::SnapshotReader in(opened.parts);
  if (!system.LoadState(in) || !machine.LoadState(in)) {
    return "its state cannot be restored (a file it had open may be gone)";
  }
  in.Tag("PLYR");
  context = in.String();
  // Bytes left over are refused as well as missing ones: a snapshot must be used up exactly.
  if (!in.ok() || !in.at_end()) return "its state cannot be restored (a file it had open may be gone)";
  return "";
}

std::string WriteSnapshotFile(const std::filesystem::path& path, std::span<const std::uint8_t> blob) {
  std::filesystem::path temporary = path;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
    // Pushes the buffered bytes out, so that a full disk shows in the test below and not in the
    // destructor, which reports nothing.
    out.flush();
    if (!out) {
      // Taken before the removal, which may change errno.
      const std::string why = std::strerror(errno);
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return why;
    }
  }
  // The block above has closed the stream by now, so the new file is complete before it takes the
  // old one's name.
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return error ? error.message() : "";
}

std::optional<std::vector<std::uint8_t>> ReadSnapshotFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // Tested before the buffer is allocated, so a huge file costs no memory. The limit is 16 *
  // 1,048,576 = 16,777,216 bytes, a size still accepted.
  if (error || size > kLargestSnapshotBytes) return std::nullopt;
  // Read by istream::read, which makes a failed read (a failing disk) a bad
  // stream: an istreambuf_iterator lets libstdc++'s exception out.
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The read fails when the file has shrunk since its size was taken, and the peek finds another
  // byte when it has grown.
  if (!in || in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
  return bytes;
}

std::string ResumeFromFile(const std::filesystem::path& path, startup::System& system, machine::SoftMachine& machine,
                           std::vector<std::uint8_t>& snapshot, std::string& context) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadSnapshotFile(path);
  if (!bytes) return "it cannot be read";
  const std::optional<std::uint64_t> identity = system.ReadGameIdentity();
  if (!identity) return "the game's files cannot be read";
  // Moved out before loading, so the caller has the bytes even when the load is refused.
  snapshot = std::move(*bytes);
  return LoadSnapshot(system, machine, snapshot, *identity, context);
}

std::string ResumeRun(const std::filesystem::path& path, startup::System& system, machine::SoftMachine& machine,
                      PlayerFrontEnd& front_end, UndoHistory& history) {
  std::vector<std::uint8_t> snapshot;
  std::string context;
  const std::string why = ResumeFromFile(path, system, machine, snapshot, context);
  if (!why.empty()) return "the snapshot " + path.string() + " is refused: " + why + "; the game starts afresh";
  // Makes the resumed state the oldest entry, where undo stops. In an empty history the second
  // argument goes unused, since Push gives it to the entry before.
  history.Push(snapshot, "");
  front_end.Restored("[resumed where you left off]", context);
  return "";
}

std::string RunTakingRestores(startup::System& system, machine::SoftMachine& machine, PlayerFrontEnd& front_end,
                              bool go_on, bool& read_restored) {
  // After a restore the system stands at a line read, so each later pass takes Continue; Run would
  // start the game from its beginning.
  for (;; go_on = true) {
    try {
      if (go_on) {
        system.Continue();
      } else {
        system.Run();
      }
      return "";
    } catch (const RestoreRequested& restore) {
      read_restored = true;
      std::string why = GoTo(system, machine, front_end, restore.snapshot, restore.note);
      if (!why.empty()) return why;
    }
  }
}

int ReturnedRunStatus(const std::string& why, std::uint64_t max_instructions, std::ostream& err) {
  if (why.empty()) {
    err << "vexal: stopped after " << max_instructions << " instructions\n";
    return kInstructionLimitStatus;
  }
  err << "vexal: cannot go back: " << why << '\n';
  return kPlayerFailedStatus;
}

std::string GoTo(startup::System& system, machine::SoftMachine& machine, PlayerFrontEnd& front_end,
                 std::span<const std::uint8_t> blob, std::string_view note) {
  std::string context;
  std::string why = LoadSnapshot(system, machine, blob, system.game_identity(), context);
  if (!why.empty()) return why;
  // Done only after a successful load: keys typed ahead were meant for the state being left.
  system.console().line_input().DiscardTypeAhead();
  machine.DiscardKeys();
  front_end.Restored(note, context);
  return "";
}

}  // namespace vexal::frontends
