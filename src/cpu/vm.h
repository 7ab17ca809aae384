// The state of the virtual processor: one 64 KiB address space (`VmMemory`)
// whose first 64 bytes are the sixteen registers (`RegisterFile`), the
// program counter, the condition-code byte and `LineFRoutine`.
//
// Registers are not a separate array: D0..D7 and A0..A7 live at 4r..4r+3,
// most significant byte first, so a memory operand at 0x0000..0x003F and a
// register operand are the same bytes. Every address is 16 bits and wraps.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>

#include "cpu/decoded_cache.h"

namespace vexal::cpu {

inline constexpr std::uint32_t kMemorySize = 0x10000;
inline constexpr std::uint16_t kProgramBase = 0x0040;
inline constexpr std::uint16_t kInitialStack = 0xFFEF;

// Register numbers as the system numbers them: D0..D7 = 0..7, A0..A7 = 8..15.
inline constexpr unsigned kA0 = 8;
inline constexpr unsigned kA7 = 15;

// Condition-code bits, 68000 layout. Bits 5..7 have no meaning but are kept.
namespace ccr {
inline constexpr std::uint8_t C = 0x01;
inline constexpr std::uint8_t V = 0x02;
inline constexpr std::uint8_t Z = 0x04;
inline constexpr std::uint8_t N = 0x08;
inline constexpr std::uint8_t X = 0x10;
}  // namespace ccr

class CpuHost;

struct Vm {
  alignas(64) std::array<std::uint8_t, kMemorySize> memory{};  // VmMemory, the registers in one cache line
  std::uint16_t pc = kProgramBase;
  std::uint8_t ccr = 0;  // CCR
  std::uint16_t line_f_routine = 0;  // LineFRoutine

  // Per-instruction decoding state. The opcode is handed to its handler, the
  // operand size S is a template parameter of the handler's code and the
  // locator L the value the decoder returns; only the upper address word H,
  // which LEA and PEA take from the decoder, is kept here.
  std::uint16_t upper = 0;

  // Who serves the A-line service opcodes and the addressing-mode abort.
  CpuHost* host = nullptr;

  // Opcodes fetched so far, and the count at which the cycle stops.
  std::uint64_t instructions = 0;
  std::uint64_t budget = UINT64_MAX;
  // How many more instructions the running handler chain may run before it
  // returns to the cycle (see predecoded.h); the cycle adds the ones it ran
  // to `instructions` when the chain ends.
  std::uint32_t chain = 0;

  // What RunCycle has decoded of the program (decoded_cache.h).
  DecodedCache decoded;

  // Drops what was decoded. Entries are checked against memory before they
  // run, so this is never needed for the right result; a wholesale rewrite
  // of memory (a restart, a loaded game, a restored snapshot) calls it so
  // that the old entries do not linger.
  void FlushDecodedCache() { decoded.Flush(); }

  // --- memory, big-endian, addresses modulo 65,536 ---
  std::uint8_t Read8(std::uint16_t address) const { return memory[address]; }
  void Write8(std::uint16_t address, std::uint8_t value) { memory[address] = value; }

  std::uint16_t Read16(std::uint16_t address) const {
    if (address != 0xFFFF) [[likely]] {
      std::uint16_t raw;
      std::memcpy(&raw, &memory[address], 2);
      return __builtin_bswap16(raw);
    }
    return static_cast<std::uint16_t>(memory[0xFFFF] << 8 | memory[0]);
  }
  void Write16(std::uint16_t address, std::uint16_t value) {
    if (address != 0xFFFF) [[likely]] {
      const std::uint16_t raw = __builtin_bswap16(value);
      std::memcpy(&memory[address], &raw, 2);
      return;
    }
    memory[0xFFFF] = static_cast<std::uint8_t>(value >> 8);
    memory[0] = static_cast<std::uint8_t>(value);
  }
  std::uint32_t Read32(std::uint16_t address) const {
    if (address <= 0xFFFC) [[likely]] {
      std::uint32_t raw;
      std::memcpy(&raw, &memory[address], 4);
      return __builtin_bswap32(raw);
    }
    return static_cast<std::uint32_t>(Read16(address)) << 16 |
           Read16(static_cast<std::uint16_t>(address + 2));
  }
  void Write32(std::uint16_t address, std::uint32_t value) {
    if (address <= 0xFFFC) [[likely]] {
      const std::uint32_t raw = __builtin_bswap32(value);
      std::memcpy(&memory[address], &raw, 4);
      return;
    }
    Write16(address, static_cast<std::uint16_t>(value >> 16));
    Write16(static_cast<std::uint16_t>(address + 2), static_cast<std::uint16_t>(value));
  }

  // --- registers: register r is the long at 4r; it never wraps ---
  std::uint32_t Reg(unsigned r) const {
    std::uint32_t raw;
    std::memcpy(&raw, &memory[4 * r], 4);
    return __builtin_bswap32(raw);
  }
  void SetReg(unsigned r, std::uint32_t value) {
    const std::uint32_t raw = __builtin_bswap32(value);
    std::memcpy(&memory[4 * r], &raw, 4);
  }
  std::uint16_t RegWord(unsigned r) const {
    std::uint16_t raw;
    std::memcpy(&raw, &memory[4 * r + 2], 2);
    return __builtin_bswap16(raw);
  }
  void SetRegWord(unsigned r, std::uint16_t value) {
    const std::uint16_t raw = __builtin_bswap16(value);
    std::memcpy(&memory[4 * r + 2], &raw, 2);
  }
  std::uint16_t RegUpper(unsigned r) const {
    std::uint16_t raw;
    std::memcpy(&raw, &memory[4 * r], 2);
    return __builtin_bswap16(raw);
  }
  std::uint8_t RegByte(unsigned r) const { return memory[4 * r + 3]; }
  void SetRegByte(unsigned r, std::uint8_t value) { memory[4 * r + 3] = value; }

  // Reads the word at the PC and moves the PC past it.
  std::uint16_t FetchWord() {
    const std::uint16_t word = Read16(pc);
    pc = static_cast<std::uint16_t>(pc + 2);
    return word;
  }

  // A run without game files: memory cleared, `image` at 0x40 (cut at the
  // top of the space), the start-up state, no instructions counted yet.
  void LoadBareImage(std::span<const std::uint8_t> image) {
    memory.fill(0);
    const std::size_t size = std::min<std::size_t>(image.size(), kMemorySize - kProgramBase);
    std::copy_n(image.begin(), size, memory.begin() + kProgramBase);
    ResetRegisters();
    line_f_routine = 0;
    instructions = 0;
    FlushDecodedCache();
  }

  // The two ways out of the processor; see CpuHost.
  inline void CallHostService(std::uint16_t opcode);
  [[noreturn]] inline void AddressingAbort();

  // The state that start-up gives the processor: registers cleared but for
  // A7 = 0x0000FFEF, PC at the program, CCR clear.
  void ResetRegisters() {
    std::memset(memory.data(), 0, 64);
    memory[0x3E] = 0xFF;
    memory[0x3F] = 0xEF;
    pc = kProgramBase;
    ccr = 0;
  }
};

// What the processor cannot do by itself: the host services of the A-line and
// the end of the run when an addressing mode does not exist. Either may end
// the run by throwing; nothing else in the processor throws.
class CpuHost {
 public:
  virtual ~CpuHost() = default;
  // An opcode with first byte 0xA0, 0xA1 or 0xAC..0xAF. The PC already points
  // past it.
  virtual void HostService(Vm& vm, std::uint16_t opcode) = 0;
  // Mode 7 with register field 5, 6 or 7 was decoded.
  [[noreturn]] virtual void AddressingModeAbort(Vm& vm) = 0;
};

inline void Vm::CallHostService(std::uint16_t opcode) { host->HostService(*this, opcode); }

inline void Vm::AddressingAbort() {
  host->AddressingModeAbort(*this);
  throw std::logic_error("the addressing-mode abort returned");
}

}  // namespace vexal::cpu
