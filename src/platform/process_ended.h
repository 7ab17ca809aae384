// The end of the process. DOS never returns from its terminate call; the
// software machine reproduces that by unwinding to the front end, which owns
// the host process and decides what its exit means. The core never calls
// exit() itself.
#pragma once

#include <cstdint>
#include <exception>

namespace vexal::platform {

enum class EndCause {
  kEndProcess,  // the program asked DOS to end it
  kBreak,       // DOS's own Ctrl-Break handler ended it
};

class ProcessEnded : public std::exception {
 public:
  explicit ProcessEnded(std::uint8_t exit_status, EndCause cause = EndCause::kEndProcess)
      : exit_status_(exit_status), cause_(cause) {}

  std::uint8_t exit_status() const { return exit_status_; }
  EndCause cause() const { return cause_; }
  const char* what() const noexcept override { return "the process ended"; }

 private:
  std::uint8_t exit_status_;
  EndCause cause_;
};

}  // namespace vexal::platform
