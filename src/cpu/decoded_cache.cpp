// Decoding an entry: a compare fused with the branch after it, or an
// immediate into a data register, where there is one (decoded_handlers.h),
// and otherwise the opcode's predecoded handler,
// which reads its extension words from memory as it runs, so that its entry
// depends on the opcode word alone. (Entries of their own for branches alone
// were tried: a predecoded branch is as quick, and so they would only add a
// second way of running them.)
#include "cpu/decoded_cache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "cpu/opcode_map.h"
#include "cpu/predecoded.h"
#include "cpu/private/decoded_handlers.h"
#include "cpu/private/dispatch.h"
#include "cpu/vm.h"

namespace vexal::cpu {
namespace {

// An entry not yet decoded: it depends on no byte, so it always runs, and
// what it runs decodes it.
void RunAfterDecoding(Vm& vm, std::uint16_t, std::uint16_t pc, std::uint8_t ccr, std::uint32_t chain,
                      const DecodedEntry*) {
  DecodeAndRun(vm, static_cast<std::uint16_t>(pc - 2), ccr, chain);
}

constexpr DecodedEntry kUndecoded{&RunAfterDecoding, 0, 0, 0, 0, 0, 0, 0};

using decoded::FusedBranch;

// A Bcc, BRA or DBcc decoded at `at`, to follow a compare: its kind,
// length, condition, counter and target. Nothing for anything else.
struct BranchAt {
  bool found = false;
  FusedBranch kind = FusedBranch::kBcc;
  unsigned length = 0;
  std::uint8_t branch = 0;  // as DecodedEntry::branch
  std::uint16_t target = 0;
};

BranchAt DecodeBranch(const Vm& vm, std::uint16_t at) {
  const std::uint16_t op = vm.Read16(at);
  const auto base = static_cast<std::uint16_t>(at + 2);
  const Family family = FamilyOf(op >> 8);
  const unsigned condition = (op >> 8) & 15;
  BranchAt branch;
  if (family == Family::kBcc || (family == Family::kBraBsr && (op & 0x100) == 0)) {
    const auto d8 = static_cast<std::int8_t>(op & 0xFF);
    branch.found = true;
    branch.length = d8 != 0 ? 2 : 4;
    branch.branch = static_cast<std::uint8_t>(condition);
    const int displacement = d8 != 0 ? d8 : static_cast<std::int16_t>(vm.Read16(base));
    branch.target = static_cast<std::uint16_t>(base + displacement);
  } else if (family == Family::kQuickSccDbcc && ((op >> 6) & 3) == 3 && ((op >> 3) & 7) == 1) {
    branch.found = true;
    branch.kind = decoded::NeverHolds(condition) ? FusedBranch::kDbf : FusedBranch::kDbcc;
    branch.length = 4;
    branch.branch = static_cast<std::uint8_t>(condition | (op & 7) << 4);
    branch.target = static_cast<std::uint16_t>(base + static_cast<std::int16_t>(vm.Read16(base)));
  }
  return branch;
}

// The fused compares, by size (1, 2, 4), source mode (0..6, 7 for the
// immediate) and branch (a Bcc, a DBcc, a DBcc that always counts, and the
// last two back to the compare).
template <unsigned S, unsigned kMode>
constexpr std::array<ChainedHandlerFn, 5> kCompareByBranch = {
    &decoded::CompareAndBranch<S, kMode, FusedBranch::kBcc, false>,
    &decoded::CompareAndBranch<S, kMode, FusedBranch::kDbcc, false>,
    &decoded::CompareAndBranch<S, kMode, FusedBranch::kDbf, false>,
    &decoded::CompareAndBranch<S, kMode, FusedBranch::kDbcc, true>,
    &decoded::CompareAndBranch<S, kMode, FusedBranch::kDbf, true>};

template <unsigned S, std::size_t... kModes>
constexpr std::array<std::array<ChainedHandlerFn, 5>, 8> CompareByMode(std::index_sequence<kModes...>) {
  return {kCompareByBranch<S, kModes>...};
}

constexpr std::array<std::array<std::array<ChainedHandlerFn, 5>, 8>, 3> kCompareAndBranch = {
    CompareByMode<1>(std::make_index_sequence<8>{}), CompareByMode<2>(std::make_index_sequence<8>{}),
    CompareByMode<4>(std::make_index_sequence<8>{})};

// The fused operations between data registers, by size and branch.
template <AluOp kOp, bool kIntoEa>
constexpr std::array<std::array<ChainedHandlerFn, 3>, 3> kRegisterOpAndBranch = [] {
  std::array<std::array<ChainedHandlerFn, 3>, 3> handlers{};
  handlers[0] = {&decoded::RegisterOpAndBranch<kOp, 1, kIntoEa, FusedBranch::kBcc>,
                 &decoded::RegisterOpAndBranch<kOp, 1, kIntoEa, FusedBranch::kDbcc>,
                 &decoded::RegisterOpAndBranch<kOp, 1, kIntoEa, FusedBranch::kDbf>};
  handlers[1] = {&decoded::RegisterOpAndBranch<kOp, 2, kIntoEa, FusedBranch::kBcc>,
                 &decoded::RegisterOpAndBranch<kOp, 2, kIntoEa, FusedBranch::kDbcc>,
                 &decoded::RegisterOpAndBranch<kOp, 2, kIntoEa, FusedBranch::kDbf>};
  handlers[2] = {&decoded::RegisterOpAndBranch<kOp, 4, kIntoEa, FusedBranch::kBcc>,
                 &decoded::RegisterOpAndBranch<kOp, 4, kIntoEa, FusedBranch::kDbcc>,
                 &decoded::RegisterOpAndBranch<kOp, 4, kIntoEa, FusedBranch::kDbf>};
  return handlers;
}();

// OR, SUB, AND, ADD Dm,Dn and EOR Dn,Dm (EA mode 0, size 0..2): their
// handlers by size and branch, or null.
const std::array<std::array<ChainedHandlerFn, 3>, 3>* RegisterOpHandlers(std::uint16_t op) {
  if (((op >> 6) & 3) == 3 || ((op >> 3) & 7) != 0) return nullptr;
  const bool into_ea = (op & 0x100) != 0;
  switch (FamilyOf(op >> 8)) {
    case Family::kOr: return into_ea ? nullptr : &kRegisterOpAndBranch<AluOp::kOr, false>;
    case Family::kSub: return into_ea ? nullptr : &kRegisterOpAndBranch<AluOp::kSub, false>;
    case Family::kAndExg: return into_ea ? nullptr : &kRegisterOpAndBranch<AluOp::kAnd, false>;
    case Family::kAdd: return into_ea ? nullptr : &kRegisterOpAndBranch<AluOp::kAdd, false>;
    case Family::kCmpEor: return into_ea ? &kRegisterOpAndBranch<AluOp::kEor, true> : nullptr;
    default: return nullptr;
  }
}

// A compare of a data register with a source that cannot end the run
// (CMP <ea>,Dn, CMPI #,Dn), or an operation between two data registers,
// followed by a Bcc or DBcc, both within the entry's eight bytes: the fused
// entry, whose length covers both. A compare with a DBcc back to itself
// goes round in its handler.
bool DecodeFused(const Vm& vm, std::uint16_t pc, std::uint16_t op, DecodedEntry& entry, unsigned& length) {
  const Family family = FamilyOf(op >> 8);
  const unsigned size_code = (op >> 6) & 3;
  const unsigned mode = (op >> 3) & 7;
  unsigned first_length = 2;
  const ChainedHandlerFn* handlers;
  bool compare = true;
  if (family == Family::kCmpEor && (op & 0x100) == 0 && size_code != 3 && mode != 7) {
    entry.reg = static_cast<std::uint8_t>((op >> 9) & 7);
    first_length = mode >= 5 ? 4 : 2;
    handlers = kCompareAndBranch[size_code][mode].data();
  } else if (family == Family::kCmpi && size_code != 3 && mode == 0) {
    entry.reg = static_cast<std::uint8_t>(op & 7);
    first_length = size_code == 2 ? 6 : 4;
    handlers = kCompareAndBranch[size_code][7].data();
  } else if (const auto* by_size = RegisterOpHandlers(op)) {
    handlers = (*by_size)[size_code].data();
    compare = false;
  } else {
    return false;
  }
  const BranchAt branch = DecodeBranch(vm, static_cast<std::uint16_t>(pc + first_length));
  if (!branch.found || first_length + branch.length > 8) return false;
  const bool loop = compare && branch.kind != FusedBranch::kBcc && branch.target == pc;
  entry.run = handlers[static_cast<unsigned>(branch.kind) + (loop ? 2 : 0)];
  entry.branch = branch.branch;
  entry.target = branch.target;
  length = first_length + branch.length;
  entry.next = static_cast<std::uint16_t>(pc + length);
  return true;
}

template <AluOp kOp>
constexpr std::array<ChainedHandlerFn, 3> kImmediateBySize = {&decoded::ImmediateToRegister<kOp, 1>,
                                                              &decoded::ImmediateToRegister<kOp, 2>,
                                                              &decoded::ImmediateToRegister<kOp, 4>};

// An immediate into a data register (line 0, EA mode 0, size 0..2).
bool DecodeImmediate(const Vm& vm, std::uint16_t pc, std::uint16_t op, DecodedEntry& entry, unsigned& length) {
  const unsigned size_code = (op >> 6) & 3;
  if (size_code == 3 || ((op >> 3) & 7) != 0) return false;
  const std::array<ChainedHandlerFn, 3>* handlers;
  switch (FamilyOf(op >> 8)) {
    case Family::kOri: handlers = &kImmediateBySize<AluOp::kOr>; break;
    case Family::kAndi: handlers = &kImmediateBySize<AluOp::kAnd>; break;
    case Family::kEori: handlers = &kImmediateBySize<AluOp::kEor>; break;
    case Family::kSubi: handlers = &kImmediateBySize<AluOp::kSub>; break;
    case Family::kAddi: handlers = &kImmediateBySize<AluOp::kAdd>; break;
    case Family::kCmpi: handlers = &kImmediateBySize<AluOp::kCmp>; break;
    default: return false;
  }
  entry.run = (*handlers)[size_code];
  const auto immediate = static_cast<std::uint16_t>(pc + 2);
  if (size_code == 2) {
    entry.next = vm.Read16(immediate);
    entry.target = vm.Read16(static_cast<std::uint16_t>(immediate + 2));
    length = 6;
  } else {
    entry.target = vm.Read16(immediate);
    length = 4;
  }
  return true;
}

void Decode(const Vm& vm, std::uint16_t pc, DecodedEntry& entry) {
  const std::uint16_t op = vm.Read16(pc);
  entry = kUndecoded;
  entry.opcode = op;
  unsigned length = 2;
  if (!DecodeFused(vm, pc, op, entry, length) && !DecodeImmediate(vm, pc, op, entry, length)) {
    entry.run = PredecodedHandlerFor(op);
  }
  entry.mask = length >= 8 ? ~0ull : (1ull << (8 * length)) - 1;
  std::uint64_t here;
  std::memcpy(&here, &vm.memory[pc], sizeof here);
  entry.bytes = here & entry.mask;
}

}  // namespace

DecodedEntry* DecodedCache::Prepare() {
  if (!entries_) {
    // Left unset until the fill (make_unique_for_overwrite, which the web
    // build's standard library lacks).
    entries_.reset(new DecodedEntry[kMemorySize]);
    std::fill_n(entries_.get(), kMemorySize, kUndecoded);
  }
  return entries_.get();
}

void DecodedCache::Flush() {
  if (entries_) std::fill_n(entries_.get(), kMemorySize, kUndecoded);
}

void RunUncached(Vm& vm, std::uint16_t pc, std::uint8_t ccr, std::uint32_t chain) {
  const std::uint16_t opcode = vm.Read16(pc);
  return PredecodedHandlerFor(opcode)(vm, opcode, static_cast<std::uint16_t>(pc + 2), ccr, chain, nullptr);
}

void DecodeAndRun(Vm& vm, std::uint16_t pc, std::uint8_t ccr, std::uint32_t chain) {
  DecodedEntry& entry = vm.decoded.entries()[pc];
  Decode(vm, pc, entry);
  return entry.run(vm, entry.opcode, static_cast<std::uint16_t>(pc + 2), ccr, chain, &entry);
}

}  // namespace vexal::cpu
