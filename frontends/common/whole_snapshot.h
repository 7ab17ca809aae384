// A snapshot of the whole machine as the player takes it: the core's part
// (startup::System) then the software machine's, sealed with the head of
// startup/snapshot.h; and the file it is kept in for a later run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/soft_machine.h"
#include "player_front_end.h"
#include "startup/system.h"
#include "undo_history.h"

namespace vexal::frontends {

// The player's own file in the save directory: the snapshot to resume from.
inline constexpr std::string_view kResumeFileName = "resume.vexal-snapshot";

// Empty when the game is not at the start of a line read. `context` is the
// front end's at the read (PlayerFrontEnd::ReadContext), kept after the
// machine's part for when the snapshot is loaded.
std::vector<std::uint8_t> TakeSnapshot(const startup::System& system, machine::SoftMachine& machine,
                                       std::string_view context);

// Puts the system and the machine in the state of `blob`, which must be a
// snapshot of the game `game_identity` names. Empty when done; else why it
// was refused, in a few words. A blob refused by its head leaves both as
// they were; one whose parts fail to load (a file that no longer opens)
// leaves them half loaded, fit only to be thrown away.
// `context` gets what TakeSnapshot was given.
std::string LoadSnapshot(startup::System& system, machine::SoftMachine& machine, std::span<const std::uint8_t> blob,
                         std::uint64_t game_identity, std::string& context);

// Puts the system and the machine in the state of the snapshot kept in
// `path`, for the game the system's files are: empty when done, else why it
// was refused (a refused one may leave both half loaded, see LoadSnapshot).
// `snapshot` gets the file's bytes, `context` what TakeSnapshot was given.
std::string ResumeFromFile(const std::filesystem::path& path, startup::System& system, machine::SoftMachine& machine,
                           std::vector<std::uint8_t>& snapshot, std::string& context);

// Resumes the run from the snapshot kept in `path`: the undo history starts
// from it and `front_end` shows that the run goes on. Empty when done; else
// the line that says why the snapshot was refused, after which the system
// and the machine must be built afresh (see LoadSnapshot).
std::string ResumeRun(const std::filesystem::path& path, startup::System& system, machine::SoftMachine& machine,
                      PlayerFrontEnd& front_end, UndoHistory& history);

// Goes back (or forward) to `blob`, a snapshot of this run's game, for an
// undo or a redo: the game waits for that line again, without the keys
// typed ahead of it, and `front_end` shows `note`. Empty when done; else
// why not, and the run cannot go on.
std::string GoTo(startup::System& system, machine::SoftMachine& machine, PlayerFrontEnd& front_end,
                 std::span<const std::uint8_t> blob, std::string_view note);

// Runs the game, from its start or, when `go_on`, on from where the system
// stands, carrying out each undo and redo (RestoreRequested) as it comes and
// setting `read_restored` for the line read it goes back to. Returns when
// the instruction limit stops the run (empty), or when an undo cannot be
// carried out (why not: the run cannot go on). The run's other ends are
// thrown on, as System::Run throws them.
std::string RunTakingRestores(startup::System& system, machine::SoftMachine& machine, PlayerFrontEnd& front_end,
                              bool go_on, bool& read_restored);

// The exit status of a run that RunTakingRestores returned from with `why`,
// after the line that says so on `err`: the instruction limit, or an undo
// that could not be carried out.
int ReturnedRunStatus(const std::string& why, std::uint64_t max_instructions, std::ostream& err);

// Writes `blob` to `path` whole or not at all (a new file renamed over the
// old); empty when done, else why not.
std::string WriteSnapshotFile(const std::filesystem::path& path, std::span<const std::uint8_t> blob);
// The bytes of `path`, at most a few megabytes; none when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadSnapshotFile(const std::filesystem::path& path);

}  // namespace vexal::frontends
