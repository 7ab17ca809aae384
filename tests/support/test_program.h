// Assembled test programs and a processor host for running them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cpu/vm.h"

namespace vexal::test {

// A program assembled at build time: the flat image, linked to load at 0x40,
// and its symbol table.
class TestProgram {
 public:
  explicit TestProgram(std::string_view name);
  const std::vector<std::uint8_t>& image() const { return image_; }
  // The address of a label; fails the test if there is none.
  std::uint16_t Symbol(std::string_view label) const;
  bool HasSymbol(std::string_view label) const { return symbols_.count(std::string(label)) != 0; }
  const std::map<std::string, std::uint16_t>& symbols() const { return symbols_; }

 private:
  std::vector<std::uint8_t> image_;
  std::map<std::string, std::uint16_t> symbols_;
};

// How a test run ended.
enum class Stop { kQuit, kOtherService, kAbort, kLimit };

struct RunResult {
  Stop stop = Stop::kLimit;
  std::uint16_t service_opcode = 0;  // for kQuit and kOtherService
  std::uint64_t instructions = 0;
};

// Serves the A-line for tests: a quit-service opcode (second byte 0xED) ends
// the run, and so does any other service and the addressing-mode abort.
class TestHost : public cpu::CpuHost {
 public:
  void HostService(cpu::Vm& vm, std::uint16_t opcode) override;
  [[noreturn]] void AddressingModeAbort(cpu::Vm& vm) override;
};

// Puts `image` at 0x40 of a cleared memory and gives the processor its
// start-up state.
void LoadImage(cpu::Vm& vm, const std::vector<std::uint8_t>& image);

// Runs from the current PC until the run ends or `limit` opcodes were fetched.
RunResult RunVm(cpu::Vm& vm, std::uint64_t limit = 1'000'000);

// Loads the program, sets the PC to `label` and runs.
RunResult RunFrom(cpu::Vm& vm, const TestProgram& program, std::string_view label,
                  std::uint64_t limit = 1'000'000);

std::string_view StopName(Stop stop);

}  // namespace vexal::test
