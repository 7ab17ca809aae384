// Every opcode word gives the same outcome through its predecoded handler,
// and through the cycle's decoded entry (decoded the first time, taken from
// the cache the second), as through the generic OpcodeTable handler: memory,
// registers, PC, CCR and how the instruction ended, from random states.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "cpu/cycle.h"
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
    handler(vm, opcode, vm.pc, vm.ccr, 0, nullptr);
  } catch (const Stopped& stopped) {
    return stopped;
  }
  return {Outcome::kNormal, 0};
}

// One instruction through the cycle, from the opcode at vm.pc.
Stopped RunCycleOnce(Vm& vm) {
  vm.instructions = 0;
  vm.budget = 1;
  try {
    RunCycle(vm);
  } catch (const Stopped& stopped) {
    return stopped;
  }
  return {Outcome::kNormal, 0};
}

// Where an instruction's operands lie. Operands that overlap each other and
// the registers take the handlers' byte-by-byte paths; operands apart take
// the whole-value ones.
struct Layout {
  const char* what;
  std::uint16_t code_at;
  void (*place)(Vm& vm, std::mt19937& random, std::uint16_t code_at);
};

std::uint16_t RandomWord(std::mt19937& random) { return static_cast<std::uint16_t>(random()); }

const Layout kLayouts[] = {
    {"operands anywhere", 0x1000, [](Vm&, std::mt19937&, std::uint16_t) {}},
    // Code and operands overlap as well as lie apart.
    {"address registers near the code", 0x1000,
     [](Vm& vm, std::mt19937&, std::uint16_t) {
       for (unsigned r = kA0; r <= kA7; ++r) vm.SetReg(r, 0x0FF0 + 4 * r);
     }},
    // Address registers, indexes, displacements and absolute words all point
    // into the register file, so sources overlap the registers written.
    {"operands in the register file", 0x1000,
     [](Vm& vm, std::mt19937& random, std::uint16_t code_at) {
       for (unsigned r = 0; r < 16; ++r) {
         const std::uint32_t low = r < kA0 ? random() % 0x20 : 0x20 + random() % 0x20;
         vm.SetReg(r, (random() & 0xFFFF0000u) | low);
       }
       for (unsigned k = 0; k < 4; ++k) {
         vm.Write16(static_cast<std::uint16_t>(code_at + 2 + 2 * k), RandomWord(random) % 0x40);
       }
     }},
    // The code itself in the register file, so that immediates are registers
    // too: a long immediate ends one, two or three bytes above A0's low byte.
    {"code at 0x1F", 0x001F, [](Vm&, std::mt19937&, std::uint16_t) {}},
    {"code at 0x20", 0x0020, [](Vm&, std::mt19937&, std::uint16_t) {}},
    {"code at 0x21", 0x0021, [](Vm&, std::mt19937&, std::uint16_t) {}},
};

TEST(Predecoded, EveryOpcodeWordRunsLikeItsGenericHandler) {
  ThrowingHost host;
  auto base = std::make_unique<Vm>();
  auto generic = std::make_unique<Vm>();
  auto predecoded = std::make_unique<Vm>();
  // Keeps its decoded entries from one opcode to the next, so that each
  // opcode written at the same address replaces the entry of the one before.
  auto cached = std::make_unique<Vm>();
  std::mt19937 random(20261222);
  unsigned mismatches = 0;
  for (const Layout& layout : kLayouts) {
    for (auto& byte : base->memory) byte = static_cast<std::uint8_t>(random());
    layout.place(*base, random, layout.code_at);
    base->ccr = static_cast<std::uint8_t>(random());
    base->line_f_routine = RandomWord(random);
    base->host = &host;
    base->chain = 0;
    for (unsigned op = 0; op < 0x10000; ++op) {
      const auto opcode = static_cast<std::uint16_t>(op);
      *generic = *base;
      generic->Write16(layout.code_at, opcode);
      generic->pc = static_cast<std::uint16_t>(layout.code_at + 2);
      *predecoded = *generic;
      *cached = *generic;
      const Stopped a = RunOne(*generic, OpcodeTable[opcode >> 9], opcode);
      const Stopped b = RunOne(*predecoded, PredecodedHandlerFor(opcode), opcode);
      auto same_as_generic = [&](const Stopped& other, const Vm& vm) {
        return a.outcome == other.outcome && a.opcode == other.opcode && generic->pc == vm.pc &&
               generic->ccr == vm.ccr && generic->memory == vm.memory;
      };
      auto report = [&](const char* path, const Vm& vm) {
        if (++mismatches <= 10) {
          ADD_FAILURE() << path << ": opcode 0x" << std::hex << op << " with " << layout.what << ": pc "
                        << generic->pc << " / " << vm.pc << ", ccr " << unsigned(generic->ccr) << " / "
                        << unsigned(vm.ccr);
        }
      };
      if (!same_as_generic(b, *predecoded)) report("predecoded", *predecoded);
      for (const char* pass : {"decoded", "cached"}) {
        cached->memory = base->memory;
        cached->Write16(layout.code_at, opcode);
        cached->pc = layout.code_at;
        cached->ccr = base->ccr;
        const Stopped c = RunCycleOnce(*cached);
        if (!same_as_generic(c, *cached)) report(pass, *cached);
      }
    }
  }
  EXPECT_EQ(mismatches, 0u);
}

}  // namespace
}  // namespace vexal::cpu
