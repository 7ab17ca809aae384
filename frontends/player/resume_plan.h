// Whether a run goes on from the snapshot the last run of its game left,
// and whether it leaves one itself (see the README's Undo and resume).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "player_options.h"

namespace vexal::frontends {

inline constexpr std::string_view kResumeQuestion = "Resume where you left off? (Y/n)";

struct ResumePlan {
  std::optional<std::filesystem::path> file;  // none: no save directory to keep it in
  bool resume = false;                        // go on from it
  // A run that a script or piped input drives keeps one only when told;
  // a person's run at a terminal keeps one at any end but the game's.
  bool keep_on_stop = false;
};

// Where the snapshot is kept (the save directory), and whether to go on
// from it without asking: --resume or --no-resume decide; otherwise the
// run starts afresh unless the player, asked, says otherwise.
ResumePlan PlanResume(const PlayerOptions& options, bool at_terminal);

// Whether the plan should ask: there is a snapshot and no option answered.
bool ShouldAsk(const ResumePlan& plan, const PlayerOptions& options);

// Asks `question` on standard output and reads the answer from standard
// input: Enter alone means yes, and so does the end of the input. A signal
// that cuts the read short (Ctrl-C) also ends it, for the caller to see
// the signal.
bool AskAtTerminal(std::string_view question);

}  // namespace vexal::frontends
