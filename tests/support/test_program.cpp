/*
 * Loads assembled programs with their labels and runs them on the processor until something stops
 * them. RunFrom loads the image, sets the PC and calls RunVm; TestHost throws EndOfTestRun out of
 * the processor's loop, and RunVm catches it and turns it into a RunResult.
 */
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "cpu/cycle.h"

namespace vexal::test {
namespace {

struct EndOfTestRun {
  Stop stop;
  std::uint16_t opcode;
};

}  // namespace

TestProgram::TestProgram(std::string_view name) {
  const std::string base = std::string(VEXAL_TEST_PROGRAM_DIR) + "/" + std::string(name);
  std::ifstream bin(base + ".bin", std::ios::binary);
  if (!bin) {
    // ADD_FAILURE does not leave the constructor, hence the return: the object then has an empty
    // image and no symbols.
    ADD_FAILURE() << "no assembled test program " << base << ".bin";
    return;
  }
  image_.assign(std::istreambuf_iterator<char>(bin), std::istreambuf_iterator<char>());
  std::ifstream sym(base + ".sym");
  std::string line;
  while (std::getline(sym, line)) {
    std::istringstream fields(line);
    std::string address, kind, label;
    if (fields >> address >> kind >> label) {
      // Addresses are hexadecimal, so "1f4" is stored as 500. A repeated label keeps its last
      // address.
      symbols_[label] = static_cast<std::uint16_t>(std::stoul(address, nullptr, 16));
    }
  }
}

std::uint16_t TestProgram::Symbol(std::string_view label) const {
  const auto it = symbols_.find(std::string(label));
  if (it == symbols_.end()) {
    ADD_FAILURE() << "no label " << label << " in the test program";
    return 0;
  }
  return it->second;
}

void TestHost::HostService(cpu::Vm&, std::uint16_t opcode) {
  // Only the low byte decides: 0xA0ED gives kQuit, 0xA0EE kOtherService.
  throw EndOfTestRun{(opcode & 0xFF) == 0xED ? Stop::kQuit : Stop::kOtherService, opcode};
}

void TestHost::AddressingModeAbort(cpu::Vm&) { throw EndOfTestRun{Stop::kAbort, 0}; }

void LoadImage(cpu::Vm& vm, const std::vector<std::uint8_t>& image) {
  vm.LoadBareImage(image);
}

RunResult RunVm(cpu::Vm& vm, std::uint64_t limit) {
  static TestHost host;  // stateless
  vm.host = &host;
  // The budget is a total, not a remainder: with 500 instructions already counted and a limit of
  // 1000 it becomes 1500.
  vm.budget = vm.instructions + limit;
  RunResult result;
  try {
    cpu::RunCycle(vm);
    // Reached only when RunCycle returns without a throw from the host.
    result.stop = Stop::kLimit;
  } catch (const EndOfTestRun& end) {
    result.stop = end.stop;
    result.service_opcode = end.opcode;
  }
  // This is the processor's running count, not the difference made by this run.
  result.instructions = vm.instructions;
  return result;
}

RunResult RunFrom(cpu::Vm& vm, const TestProgram& program, std::string_view label,
                  std::uint64_t limit) {
  LoadImage(vm, program.image());
  // Set after the load, which gives the processor its start-up state.
  vm.pc = program.Symbol(label);
  return RunVm(vm, limit);
}

std::string_view StopName(Stop stop) {
  switch (stop) {
    case Stop::kQuit: return "quit";
    case Stop::kOtherService: return "other service";
    case Stop::kAbort: return "addressing-mode abort";
    default: return "instruction limit";
  }
}

}  // namespace vexal::test
