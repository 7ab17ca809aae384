#include "resume_plan.h"

#include <iostream>
#include <string>

#include "bounded_line.h"
#include "whole_snapshot.h"

namespace vexal::frontends {

ResumePlan PlanResume(const PlayerOptions& options, bool at_terminal) {
  ResumePlan plan;
  if (options.save_dir) plan.file = std::filesystem::path(*options.save_dir) / kResumeFileName;
  plan.resume = options.resume.value_or(false);
  plan.keep_on_stop = options.autosave || at_terminal;
  return plan;
}

bool ShouldAsk(const ResumePlan& plan, const PlayerOptions& options) {
  std::error_code error;
  return plan.file && !options.resume && std::filesystem::exists(*plan.file, error);
}

bool AskAtTerminal(std::string_view question) {
  std::cout << question << ' ' << std::flush;
  std::string answer;
  if (!ReadBoundedLine(std::cin, answer)) {
    // Ctrl-D leaves the cursor after the question: what follows starts on
    // a line of its own. It ends only this read of the terminal.
    std::cout << '\n' << std::flush;
    std::cin.clear();
    return true;
  }
  return answer.empty() || answer[0] == 'y' || answer[0] == 'Y';
}

}  // namespace vexal::frontends
