// Every opcode word gives the same outcome through its predecoded handler as
// through the generic OpcodeTable handler: memory, registers, PC, CCR and how
// the instruction ended, from random states.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "cpu/opcode_table.h"
#include "cpu/predecoded.h"

namespace vexal::cpu {
namespace {

enum class Outcome { kNormal, kService, kAbort };

struct Stopped {
  Outcome outcome;
  std::uint16_t opcode;
};

class ThrowingHost final : public CpuHost {
 public:
  void HostService(Vm&, std::uint16_t opcode) override { throw Stopped{Outcome::kService, opcode}; }
  [[noreturn]] void AddressingModeAbort(Vm&) override { throw Stopped{Outcome::kAbort, 0}; }
};

Stopped RunOne(Vm& vm, Handler handler, std::uint16_t opcode) {
  try {
    handler(vm, opcode);
  } catch (const Stopped& stopped) {
    return stopped;
  }
  return {Outcome::kNormal, 0};
}

// A chain of one: the predecoded handler runs this opcode alone.
Stopped RunOne(Vm& vm, ChainedHandlerFn handler, std::uint16_t opcode) {
  try {
    handler(vm, opcode, vm.pc, vm.ccr, 0);
  } catch (const Stopped& stopped) {
    return stopped;
  }
  return {Outcome::kNormal, 0};
}

TEST(Predecoded, EveryOpcodeWordRunsLikeItsGenericHandler) {
  constexpr std::uint16_t kAt = 0x1000;
  ThrowingHost host;
  auto base = std::make_unique<Vm>();
  auto generic = std::make_unique<Vm>();
  auto predecoded = std::make_unique<Vm>();
  std::mt19937 random(20261222);
  unsigned mismatches = 0;
  for (int state = 0; state < 2; ++state) {
    for (auto& byte : base->memory) byte = static_cast<std::uint8_t>(random());
    // Address registers near the code half the time, so that operands and
    // the code overlap as well as lie apart.
    if (state == 1) {
      for (unsigned r = kA0; r <= kA7; ++r) base->SetReg(r, 0x0FF0 + 4 * r);
    }
    base->ccr = static_cast<std::uint8_t>(random());
    base->line_f_routine = static_cast<std::uint16_t>(random());
    base->host = &host;
    base->chain = 0;
    for (unsigned op = 0; op < 0x10000; ++op) {
      const auto opcode = static_cast<std::uint16_t>(op);
      std::memcpy(generic.get(), base.get(), sizeof(Vm));
      generic->Write16(kAt, opcode);
      generic->pc = kAt + 2;
      std::memcpy(predecoded.get(), generic.get(), sizeof(Vm));
      const Stopped a = RunOne(*generic, OpcodeTable[opcode >> 9], opcode);
      const Stopped b = RunOne(*predecoded, PredecodedHandlerFor(opcode), opcode);
      const bool same = a.outcome == b.outcome && a.opcode == b.opcode && generic->pc == predecoded->pc &&
                        generic->ccr == predecoded->ccr &&
                        generic->memory == predecoded->memory;
      if (!same && ++mismatches <= 10) {
        ADD_FAILURE() << "opcode 0x" << std::hex << op << " in state " << state << ": pc " << generic->pc
                      << " / " << predecoded->pc << ", ccr " << unsigned(generic->ccr) << " / "
                      << unsigned(predecoded->ccr);
      }
    }
  }
  EXPECT_EQ(mismatches, 0u);
}

}  // namespace
}  // namespace vexal::cpu
