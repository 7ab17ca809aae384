// A bare run of a program image: no game files, no screen, no services but
// the quit service. For tests and for game authors following a program.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cpu/vm.h"

namespace vexal::tools {

enum class BareRunEnd : int {
  kQuit = 0,
  kAddressingAbort = 1,
  kInstructionLimit = 3,
  kOtherService = 4,
  kUnknownService = 5,
};

struct BareRunOptions {
  std::optional<std::uint64_t> max_instructions;
  bool trace = false;
};

// Loads `image` at 0x40 with zeros above it, gives the processor its start-up
// state and runs it. Messages and the trace go to `messages`.
BareRunEnd RunBareImage(cpu::Vm& vm, const std::vector<std::uint8_t>& image,
                        const BareRunOptions& options, std::ostream& messages);

// The four lines of the final state: registers, PC/CCR/count, memory hash.
std::string FormatFinalState(const cpu::Vm& vm);

}  // namespace vexal::tools
