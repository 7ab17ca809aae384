// The processor state as a chain of predecoded handlers sees it: memory and
// the registers in it are the machine's own, while the PC, the CCR and the
// chain's count are local values that the compiler keeps in registers from
// one instruction to the next. They go back to the machine wherever anything
// outside the chain can look at them: a host service, the addressing-mode
// abort, the end of the chain.
#pragma once

#include <array>
#include <cstdint>

#include "cpu/vm.h"

namespace vexal::cpu {

class FastVm {
 public:
  FastVm(Vm& base, std::uint16_t pc_value, std::uint8_t ccr_value, std::uint32_t chain_value)
      : memory(base.memory),
        line_f_routine(base.line_f_routine),
        pc(pc_value),
        ccr(ccr_value),
        chain(chain_value),
        base_(base) {}

  std::array<std::uint8_t, kMemorySize>& memory;
  const std::uint16_t& line_f_routine;
  std::uint16_t pc;
  std::uint8_t ccr;
  std::uint32_t chain;
  std::uint16_t upper = 0;

  std::uint8_t Read8(std::uint16_t address) const { return base_.Read8(address); }
  void Write8(std::uint16_t address, std::uint8_t value) { base_.Write8(address, value); }
  std::uint16_t Read16(std::uint16_t address) const { return base_.Read16(address); }
  void Write16(std::uint16_t address, std::uint16_t value) { base_.Write16(address, value); }
  std::uint32_t Read32(std::uint16_t address) const { return base_.Read32(address); }
  void Write32(std::uint16_t address, std::uint32_t value) { base_.Write32(address, value); }
  std::uint32_t Reg(unsigned r) const { return base_.Reg(r); }
  void SetReg(unsigned r, std::uint32_t value) { base_.SetReg(r, value); }
  std::uint16_t RegWord(unsigned r) const { return base_.RegWord(r); }
  void SetRegWord(unsigned r, std::uint16_t value) { base_.SetRegWord(r, value); }
  std::uint16_t RegUpper(unsigned r) const { return base_.RegUpper(r); }
  std::uint8_t RegByte(unsigned r) const { return base_.RegByte(r); }
  void SetRegByte(unsigned r, std::uint8_t value) { base_.SetRegByte(r, value); }

  std::uint16_t FetchWord() {
    const std::uint16_t word = base_.Read16(pc);
    pc = static_cast<std::uint16_t>(pc + 2);
    return word;
  }

  // Hands the local state back to the machine.
  void Sync() {
    base_.pc = pc;
    base_.ccr = ccr;
    base_.chain = chain;
  }

  // A service may read and change the CCR and the registers.
  void CallHostService(std::uint16_t opcode) {
    Sync();
    base_.CallHostService(opcode);
    pc = base_.pc;
    ccr = base_.ccr;
  }

  [[noreturn]] void AddressingAbort() {
    Sync();
    base_.AddressingAbort();
  }

  Vm& base() { return base_; }

 private:
  Vm& base_;
};

}  // namespace vexal::cpu
