// The decoded-instruction cache: for each address a program may run from,
// the handler chosen for the instruction there and what of its operands
// could be decoded in advance (branch targets, the register it counts, its
// quick data and the condition codes that follow from it).
//
// An entry is what the bytes it was decoded from mean, not state of its
// own: before it runs, the bytes it covers (its `mask` of the eight from its
// address) are compared with memory, and any difference decodes it again.
// So an entry can never run stale, whoever changed the code: the program
// itself, a host service, a restart or a restored game. Flushing only drops
// entries that wholesale rewrites have made useless.
//
// Code in the register file (below 0x40) is never cached: the instruction
// there changes its own bytes as it decodes its operands. Nor is code in the
// last eight bytes, whose instructions may wrap to address 0. Both run as
// before, through the predecoded table, reading every word as they go.
#pragma once

#include <cstdint>
#include <memory>

namespace vexal::cpu {

struct Vm;

struct DecodedEntry;

// A predecoded or cached handler: the opcode, the PC (past the opcode), CCR
// and chain count carried from the instruction before, and the entry it runs
// from (null outside the cache).
using ChainedHandlerFn = void (*)(Vm& vm, std::uint16_t opcode, std::uint16_t pc, std::uint8_t ccr, std::uint32_t chain,
                                  const DecodedEntry* entry);

inline constexpr std::uint16_t kFirstCachedAddress = 0x0040;
inline constexpr std::uint16_t kLastCachedAddress = 0xFFF8;

constexpr bool IsCachedAddress(std::uint16_t pc) {
  return static_cast<std::uint16_t>(pc - kFirstCachedAddress) <= kLastCachedAddress - kFirstCachedAddress;
}

struct DecodedEntry {
  ChainedHandlerFn run;
  // The eight bytes from the entry's address as one little-endian load reads
  // them, and which of them the entry depends on.
  std::uint64_t bytes;
  std::uint64_t mask;
  std::uint16_t opcode;
  std::uint16_t next;    // where the program goes on when no branch is taken
  std::uint16_t target;  // where a branch goes
  std::uint8_t reg;      // a register's number
  std::uint8_t branch;   // a branch's condition (bits 3..0) and DBcc counter (bits 6..4)
};
static_assert(sizeof(DecodedEntry) == 32, "an entry is half a cache line");

class DecodedCache {
 public:
  DecodedCache() = default;
  // A copy of a machine starts with no entries of its own: they would be
  // decoded again from its memory anyway.
  DecodedCache(const DecodedCache&) {}
  DecodedCache& operator=(const DecodedCache&) { return *this; }
  DecodedCache(DecodedCache&&) noexcept = default;
  DecodedCache& operator=(DecodedCache&&) noexcept = default;
  ~DecodedCache() = default;

  // The entry of every address, made on first use; entries() is null until
  // then.
  DecodedEntry* Prepare();
  DecodedEntry* entries() const { return entries_.get(); }

  // Drops every entry.
  void Flush();

 private:
  std::unique_ptr<DecodedEntry[]> entries_;
};

}  // namespace vexal::cpu
