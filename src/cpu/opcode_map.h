// The opcode map: which family of instructions each first byte of an opcode
// word belongs to, written once as a manual's map is, one row per range of
// first bytes. OpcodeTable, the predecoded handlers and the disassembler all
// dispatch on the family this map gives, so the map is the only place that
// says which first byte does what.
//
// OpcodeTable has one handler per pair of first bytes 2i, 2i+1 and takes
// the even byte's family. Only lines 0 and 4 split a pair: there the odd
// byte is a dynamic bit instruction or LEA, and the handler of the even
// byte's family runs those itself when bit 8 is set.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vexal::cpu {

enum class Family : std::uint8_t {
  kOri,
  kAndi,
  kSubi,
  kAddi,
  kStaticBit,
  kEori,
  kCmpi,
  kDynamicBit,
  kMoveByte,
  kMoveLong,
  kMoveWord,
  kLea,
  kClr,
  kNegMoveToCcr,
  kNot,
  kSwapPeaExtMovem,
  kNop4A,
  kMovemToRegisters,
  kJumpReturn,
  kQuickSccDbcc,
  kBraBsr,
  kBcc,
  kMoveq,
  kOr,
  kSub,
  kHostService,
  kRtsForm,
  kBsrForm,
  kTst,
  kMovemToMemoryForm,
  kMovemToRegistersForm,
  kCmpEor,
  kAndExg,
  kAdd,
  kShiftWithMemory,
  kShiftLong,
  kLineF,
};

struct OpcodeMapRow {
  std::uint8_t first;  // first bytes first..last, inclusive
  std::uint8_t last;
  Family family;
  // The mnemonic as the trace writes it, without its size; a family of
  // several instructions lists them.
  std::string_view name;
};

inline constexpr OpcodeMapRow kOpcodeMap[] = {
    {0x00, 0x00, Family::kOri, "ori"},
    {0x01, 0x01, Family::kDynamicBit, "btst, bchg, bclr, bset Dn"},
    {0x02, 0x02, Family::kAndi, "andi"},
    {0x03, 0x03, Family::kDynamicBit, "btst, bchg, bclr, bset Dn"},
    {0x04, 0x04, Family::kSubi, "subi"},
    {0x05, 0x05, Family::kDynamicBit, "btst, bchg, bclr, bset Dn"},
    {0x06, 0x06, Family::kAddi, "addi"},
    {0x07, 0x07, Family::kDynamicBit, "btst, bchg, bclr, bset Dn"},
    {0x08, 0x08, Family::kStaticBit, "btst, bchg, bclr, bset #"},
    {0x09, 0x09, Family::kDynamicBit, "btst, bchg, bclr, bset Dn"},
    {0x0A, 0x0A, Family::kEori, "eori"},
    {0x0B, 0x0B, Family::kDynamicBit, "btst, bchg, bclr, bset Dn"},
    {0x0C, 0x0C, Family::kCmpi, "cmpi"},
    {0x0D, 0x0F, Family::kDynamicBit, "btst, bchg, bclr, bset Dn"},  // 0x0E: bit number in D7
    {0x10, 0x1F, Family::kMoveByte, "move.b, movea.b"},
    {0x20, 0x2F, Family::kMoveLong, "move.l, movea.l"},
    {0x30, 0x3F, Family::kMoveWord, "move.w, movea.w"},
    {0x40, 0x41, Family::kLea, "lea"},  // 0x40: into A0
    {0x42, 0x42, Family::kClr, "clr"},
    {0x43, 0x43, Family::kLea, "lea"},
    {0x44, 0x44, Family::kNegMoveToCcr, "neg, move to ccr"},
    {0x45, 0x45, Family::kLea, "lea"},
    {0x46, 0x46, Family::kNot, "not"},
    {0x47, 0x47, Family::kLea, "lea"},
    {0x48, 0x48, Family::kSwapPeaExtMovem, "swap, pea, ext, movem to memory"},
    {0x49, 0x49, Family::kLea, "lea"},
    {0x4A, 0x4A, Family::kNop4A, "nop.4a"},
    {0x4B, 0x4B, Family::kLea, "lea"},
    {0x4C, 0x4C, Family::kMovemToRegisters, "movem to registers"},
    {0x4D, 0x4D, Family::kLea, "lea"},
    {0x4E, 0x4E, Family::kJumpReturn, "jsr, jmp, rts, nop"},
    {0x4F, 0x4F, Family::kLea, "lea"},
    {0x50, 0x5F, Family::kQuickSccDbcc, "addq, subq, scc, dbcc"},
    {0x60, 0x61, Family::kBraBsr, "bra, bsr"},
    {0x62, 0x6F, Family::kBcc, "bcc"},
    {0x70, 0x7F, Family::kMoveq, "moveq"},  // bit 8 is not examined
    {0x80, 0x8F, Family::kOr, "or"},        // size field 3: six bytes
    {0x90, 0x9F, Family::kSub, "sub"},      // size field 3: suba
    {0xA0, 0xA1, Family::kHostService, "service"},
    {0xA2, 0xA3, Family::kRtsForm, "rts.a2"},
    {0xA4, 0xA5, Family::kBsrForm, "bsr.a4"},
    {0xA6, 0xA7, Family::kTst, "tst"},
    {0xA8, 0xA9, Family::kMovemToMemoryForm, "movem.a8"},
    {0xAA, 0xAB, Family::kMovemToRegistersForm, "movem.aa"},
    {0xAC, 0xAF, Family::kHostService, "service"},
    {0xB0, 0xBF, Family::kCmpEor, "cmp, eor"},  // size field 3: cmpa
    {0xC0, 0xCF, Family::kAndExg, "and, exg"},  // size field 3: six bytes
    {0xD0, 0xDF, Family::kAdd, "add"},          // size field 3: adda
    {0xE0, 0xE7, Family::kShiftWithMemory, "shifts, memory form with size field 3"},
    {0xE8, 0xEF, Family::kShiftLong, "shifts"},
    {0xF0, 0xFF, Family::kLineF, "linef"},
};

// The family of every first byte, looked up from the map once.
inline constexpr std::array<Family, 256> kFamilyOfFirstByte = [] {
  std::array<Family, 256> families{};
  for (const OpcodeMapRow& row : kOpcodeMap) {
    for (unsigned first = row.first; first <= row.last; ++first) families[first] = row.family;
  }
  return families;
}();

constexpr Family FamilyOf(unsigned first_byte) { return kFamilyOfFirstByte[first_byte & 0xFF]; }

// The name of a family's first row.
constexpr std::string_view FamilyName(Family family) {
  for (const OpcodeMapRow& row : kOpcodeMap) {
    if (row.family == family) return row.name;
  }
  return {};
}

}  // namespace vexal::cpu
