/*
 * Runs a program image on the processor with a host that offers nothing but quitting, then prints
 * the state it left behind. The processor calls back into the host for a service or an addressing
 * abort, and the host ends the run by throwing a private exception that carries the reason. The
 * run function catches it and returns that reason; leaving the loop without an exception means the
 * instruction budget was used up.
 */
#include "bare_run.h"

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string_view>

#include "cpu/abort_message.h"
#include "cpu/cycle.h"
#include "cpu/disassembler.h"
#include "cpu/memory_hash.h"
#include "services/service_numbers.h"

namespace vexal::tools {
namespace {

struct BareRunStop {
  BareRunEnd end;
};

class BareHost : public cpu::CpuHost {
 public:
  explicit BareHost(std::ostream& messages) : messages_(messages) {}

  // Does not return to the program: each path throws, unwinding through the processor loop to
  // RunBareImage. The range check comes first because the number later indexes kServiceNames.
  void HostService(cpu::Vm&, std::uint16_t opcode) override {
    const unsigned number = services::ServiceNumber(opcode);
    if (number >= services::kServiceCount) {
      messages_ << services::kUnknownServiceMessage << '\n';
      throw BareRunStop{BareRunEnd::kUnknownService};
    }
    // Quitting is the normal end, so it writes no message.
    if (number == 0) throw BareRunStop{BareRunEnd::kQuit};
    messages_ << "vexal-vm: the program called host service " << number << " ("
              << services::kServiceNames[number] << "), which a bare run does not provide\n";
    throw BareRunStop{BareRunEnd::kOtherService};
  }

  [[noreturn]] void AddressingModeAbort(cpu::Vm&) override {
    messages_ << cpu::kAddressingAbortMessage << '\n';
    throw BareRunStop{BareRunEnd::kAddressingAbort};
  }

 private:
  std::ostream& messages_;
};

std::string Hex(std::uint32_t value, int digits) {
  // The width is a minimum, so a larger value is not cut: 0x1F with 4 digits gives 001F. A 32-bit
  // value needs at most 8 digits.
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

void TraceLine(const cpu::Vm& vm, std::ostream& out) {
  out << "PC=" << Hex(vm.pc, 4) << " OP=" << Hex(vm.Read16(vm.pc), 4);
  for (unsigned r = 0; r < 16; ++r) {
    // Registers 0 to 7 are D0 to D7 and 8 to 15 are A0 to A7, so r = 10 prints as A2.
    out << (r < 8 ? " D" : " A") << (r & 7) << '=' << Hex(vm.Reg(r), 8);
  }
  out << " CCR=" << Hex(vm.ccr, 2) << "  " << cpu::Disassemble(vm, vm.pc, services::kServiceNames).text << '\n';
}

}  // namespace

BareRunEnd RunBareImage(cpu::Vm& vm, const std::vector<std::uint8_t>& image,
                        const BareRunOptions& options, std::ostream& messages) {
  vm.LoadBareImage(image);
  BareHost host(messages);
  vm.host = &host;
  vm.budget = options.max_instructions.value_or(UINT64_MAX);
  try {
    if (options.trace) {
      while (vm.instructions != vm.budget) {
        // Traced before the step, so the instruction that ends the run is still shown, with the
        // registers as they were before it.
        TraceLine(vm, messages);
        cpu::Step(vm);
      }
    } else {
      cpu::RunCycle(vm);
    }
  } catch (const BareRunStop& stop) {
    // The host is a local object, so the pointer must be cleared before returning while the caller
    // keeps the Vm.
    vm.host = nullptr;
    return stop.end;
  }
  vm.host = nullptr;
  return BareRunEnd::kInstructionLimit;
}

std::string FormatFinalState(const cpu::Vm& vm) {
  std::ostringstream text;
  for (unsigned r = 0; r < 16; ++r) {
    if (r & 7) text << ' ';
    text << (r < 8 ? 'D' : 'A') << (r & 7) << '=' << Hex(vm.Reg(r), 8);
    if ((r & 7) == 7) text << '\n';
  }
  text << "PC=" << Hex(vm.pc, 4) << " CCR=" << Hex(vm.ccr, 2) << " INSNS=" << vm.instructions << '\n';
  text << "MEM=" << Hex(cpu::Fnv1a32(vm.memory), 8) << '\n';
  return text.str();
}

}  // namespace vexal::tools
