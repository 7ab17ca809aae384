/*
 * Turns one instruction of the virtual program into objdump-style text and a byte length.
 * Disassemble takes the opcode word through a Decoder, looks up the family of its first byte and
 * passes the decoder to that family's function, which sets the mnemonic and then appends the
 * operands. The Decoder carries the shared state: the text so far and the count of consumed bytes,
 * which is both the position of the next extension word and the final length. So each function
 * must read words in the order they lie in memory. An operand that ends the run silences
 * everything after it.
 */
#include "cpu/disassembler.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <string_view>
#include <utility>

#include "cpu/handlers.h"
#include "cpu/host_service_opcode.h"
#include "cpu/opcode_map.h"
#include "cpu/private/effective_address.h"

namespace vexal::cpu {
namespace {

using Memory = std::span<const std::uint8_t, kMemorySize>;

// Indexed by the opcode's bits 11..8, so the order is fixed by the encoding: first byte 0x67 has 7
// there, which gives "eq" and the text `beqs` or `beqw`.
constexpr std::array<std::string_view, 16> kConditions = {
    "t", "f", "hi", "ls", "cc", "cs", "ne", "eq", "vc", "vs", "pl", "mi", "ge", "lt", "gt", "le"};
constexpr std::array<std::string_view, 4> kBitOperations = {"btst", "bchg", "bclr", "bset"};

constexpr unsigned Mode(std::uint16_t op) { return EaMode(EaField(op)); }
constexpr unsigned Reg(std::uint16_t op) { return EaRegister(EaField(op)); }
// The quick data and the immediate shift count: 0 stands for 8.
constexpr unsigned QuickData(std::uint16_t op) { return ((RegisterField(op) + 7) & 7) + 1; }

// The longest text made here is a 64-bit decimal, 20 characters with its sign, so the buffer is
// large enough; snprintf would cut a longer one short. Argument types must match the format, as
// nothing here checks them.
std::string Format(const char* format, auto... values) {
  char text[32];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string Decimal(std::int64_t value) { return Format("%" PRId64, value); }
std::string Address(std::uint32_t value) { return Format("0x%" PRIx32, value); }

// objdump's names: A6 is the frame pointer and A7 the stack pointer.
std::string RegisterName(unsigned r) {
  if (r < 8) return Format("%%d%u", r);
  if (r == 14) return "%fp";
  if (r == 15) return "%sp";
  return Format("%%a%u", r - 8);
}
std::string DataRegister(unsigned n) { return RegisterName(n); }
std::string AddressRegister(unsigned n) { return RegisterName(kA0 + n); }

// Bit r of `mask` selects register r (D0 = bit 0). Runs are written as
// ranges, also across the D7/A0 boundary, as objdump does.
std::string RegisterList(std::uint16_t mask) {
  if (mask == 0) return "#0";
  std::string text;
  for (unsigned r = 0; r < 16;) {
    if (!((mask >> r) & 1)) {
      ++r;
      continue;
    }
    // Extends the run to the last consecutive set bit, then resumes behind it. Mask 0x0103 gives
    // the run 0..1, then register 8 alone: `%d0-%d1/%a0`.
    unsigned last = r;
    while (last + 1 < 16 && ((mask >> (last + 1)) & 1)) ++last;
    if (!text.empty()) text += '/';
    text += RegisterName(r);
    if (last > r) text += '-' + RegisterName(last);
    r = last + 1;
  }
  return text;
}

// A predecrement MOVEM mask has A7 in bit 0 and D0 in bit 15. Mirroring it lets RegisterList serve
// both directions: 0xC000 becomes 0x0003, `%d0-%d1`.
std::uint16_t Reversed(std::uint16_t mask) {
  std::uint16_t reversed = 0;
  for (unsigned bit = 0; bit < 16; ++bit) {
    if ((mask >> bit) & 1) reversed |= static_cast<std::uint16_t>(1u << (15 - bit));
  }
  return reversed;
}

std::string Sized(std::string_view name, unsigned size) {
  std::string text(name);
  switch (size) {
    case 1: return text + 'b';
    case 2: return text + 'w';
    case 4: return text + 'l';
    default: return text + ".6";
  }
}

// One instruction being taken apart: the words consumed so far and the text.
class Decoder {
 public:
  Decoder(Memory memory, std::uint16_t address) : memory_(memory), address_(address) {}

  // The cast makes the position wrap: at address 0xFFFE, with the opcode consumed, the next word
  // is at 0x0000.
  std::uint16_t Here() const { return static_cast<std::uint16_t>(address_ + consumed_); }
  std::uint8_t ByteAt(std::uint16_t address) const { return memory_[address]; }
  std::uint16_t WordAt(std::uint16_t address) const {
    return static_cast<std::uint16_t>(ByteAt(address) << 8 |
                                      ByteAt(static_cast<std::uint16_t>(address + 1)));
  }
  // Consumes a word even after an abort, since it does not test aborted_. The functions that call
  // it directly therefore do so before their first Ea.
  std::uint16_t Next() {
    const std::uint16_t word = WordAt(Here());
    consumed_ = static_cast<std::uint16_t>(consumed_ + 2);
    return word;
  }

  // Replaces the whole text, so it must run before the first Operand; reading extension words
  // earlier does no harm.
  void Name(std::string_view name) { text_ = name; }
  void Operand(std::string_view operand) {
    if (aborted_) return;
    text_ += operands_++ == 0 ? ' ' : ',';
    text_ += operand;
  }

  // Decodes a six-bit EA field for operand size `size`, consuming its
  // extension words as the processor's decoder does.
  void Ea(unsigned ea, unsigned size) {
    // Returning before any Next keeps the length right too. 0x33FD has an absolute long
    // destination, but its source is mode 7, register 5, so the result is `movew <abort>` with
    // length 2.
    if (aborted_) return;
    const unsigned n = ea & 7;
    switch ((ea >> 3) & 7) {
      case 0: return Operand(DataRegister(n));
      case 1: return Operand(AddressRegister(n));
      case 2: return Operand(AddressRegister(n) + "@");
      case 3: return Operand(AddressRegister(n) + "@+");
      case 4: return Operand(AddressRegister(n) + "@-");
      case 5: {
        const auto d16 = static_cast<std::int16_t>(Next());
        return Operand(AddressRegister(n) + "@(" + Decimal(d16) + ")");
      }
      case 6: return Operand(AddressRegister(n) + "@(" + Index(Next()) + ")");
      default: break;
    }
    // PC-relative operands count from their extension word, so the position is saved before Next
    // moves it. With the opcode at 0x1000 and a displacement of 0x10, the target is 0x1002 + 0x10
    // = 0x1012.
    const std::uint16_t p = Here();
    switch (n) {
      case 0: return Operand(Address(Next()));
      case 1: {
        // The high word needs its own statement: C++ does not fix the order in which the two sides
        // of `|` are evaluated, so two Next calls in one expression could swap the halves.
        const std::uint32_t high = Next();
        return Operand(Address(high << 16 | Next()));
      }
      case 2: {
        const auto d16 = static_cast<std::int16_t>(Next());
        return Operand("%pc@(" + Address(static_cast<std::uint16_t>(p + d16)) + ")");
      }
      case 3: {
        const std::uint16_t extension = Next();
        const auto d8 = static_cast<std::int8_t>(extension & 0xFF);
        return Operand("%pc@(" + Address(static_cast<std::uint16_t>(p + d8)) + "," +
                       IndexRegister(extension) + ")");
      }
      case 4: return Operand("#" + Decimal(Immediate(size)));
      default:
        // The operand must be written before the flag is set, because Operand drops everything
        // once aborted_ is true.
        Operand("<abort>");
        aborted_ = true;
    }
  }

  Disassembly Result() && { return {std::move(text_), consumed_}; }

 private:
  static std::string IndexRegister(std::uint16_t extension) {
    // The top four bits form one register number 0..15, with bit 15 choosing the address
    // registers: 0x9800 gives `%a1:l`. Bits 10..8 are not examined.
    return RegisterName(extension >> 12) + ((extension & 0x800) ? ":l" : ":w");
  }

  static std::string Index(std::uint16_t extension) {
    const auto d8 = static_cast<std::int8_t>(extension & 0xFF);
    // `%x` would print a negative value as a large unsigned one, so the sign is written
    // separately. The negation is done in int, so even -128 works and gives `-80`.
    const std::string displacement = d8 < 0 ? Format("-%x", -d8) : Format("%x", d8);
    return displacement + "," + IndexRegister(extension);
  }

  // A byte is the low half of its word; a six-byte value reaches two bytes
  // past the two words it consumes.
  std::int64_t Immediate(unsigned size) {
    const std::uint16_t p = Here();
    switch (size) {
      case 1: return static_cast<std::int8_t>(Next() & 0xFF);
      case 2: return static_cast<std::int16_t>(Next());
      case 4: {
        const std::uint32_t high = Next();
        return static_cast<std::int32_t>(high << 16 | Next());
      }
      default: {
        std::uint64_t value = 0;
        // Reads by address without consuming; the two Next calls below then advance only four
        // bytes. Extension words of a following operand thus overlap the last two bytes of this
        // value.
        for (unsigned k = 0; k < 6; ++k) value = value << 8 | ByteAt(static_cast<std::uint16_t>(p + k));
        Next();
        Next();
        // Shifting up and back down extends the sign from bit 47, so FF FF FF FF FF FE is shown as
        // -2.
        return static_cast<std::int64_t>(value << 16) >> 16;
      }
    }
  }

  Memory memory_;
  std::uint16_t address_;
  std::uint16_t consumed_ = 0;
  std::string text_;
  unsigned operands_ = 0;
  bool aborted_ = false;
};

// Mode 7, register 4. Passing this to Ea reads an immediate from the instruction stream under the
// same size rules as an ordinary immediate operand.
constexpr unsigned kImmediateEa = 0x3C;

void ImmediateForm(Decoder& d, std::string_view name, std::uint16_t op) {
  const unsigned size = kSizeFromCode[SizeCode(op)];
  d.Name(Sized(name, size));
  d.Ea(kImmediateEa, size);
  d.Ea(EaField(op), size);
}

// ORI, ANDI, EORI. Only these logic forms have a CCR destination; SUBI,
// ADDI and CMPI with this second byte work on an immediate destination like
// any other.
void LogicImmediate(Decoder& d, std::uint16_t op, std::string_view name) {
  // The comparison includes the size bits, so only the byte form goes to the CCR. With second byte
  // 0x7C the instruction falls through and shows a word immediate with an immediate destination.
  if ((op & 0xFF) == kImmediateEa) {
    d.Name(Sized(name, 1));
    d.Operand("#" + Decimal(static_cast<std::int8_t>(d.Next() & 0xFF)));
    d.Operand("%ccr");
    return;
  }
  ImmediateForm(d, name, op);
}

// The bit number's word lies ahead of the EA's extension words, so it is read first. Only its low
// byte is shown.
void StaticBit(Decoder& d, std::uint16_t op) {
  d.Name(kBitOperations[SizeCode(op)]);
  d.Operand("#" + Decimal(d.Next() & 0xFF));
  d.Ea(EaField(op), 1);
}

void DynamicBit(Decoder& d, std::uint16_t op) {
  d.Name(kBitOperations[SizeCode(op)]);
  d.Operand(DataRegister(RegisterField(op)));
  d.Ea(EaField(op), 1);
}

void Move(Decoder& d, std::uint16_t op, unsigned size) {
  const unsigned destination_mode = (op >> 6) & 7;
  if (destination_mode == 1) {
    // Sized would run the letter on as `moveab`; the dot marks a form that the 68000 lacks.
    d.Name(size == 1 ? "movea.b" : Sized("movea", size));
    d.Ea(EaField(op), size);
    d.Operand(AddressRegister(RegisterField(op)));
    return;
  }
  d.Name(Sized("move", size));
  d.Ea(EaField(op), size);
  // The destination has its mode in bits 8..6 and its register in bits 11..9, the reverse of an EA
  // field, so it is rebuilt first. In 0x20C0, mode 3 and register 0 become 0x18, giving `movel
  // %d0,%a0@+`.
  d.Ea(destination_mode << 3 | RegisterField(op), size);
}

void MovemToMemory(Decoder& d, std::uint16_t op, std::string_view tag) {
  const std::uint16_t mask = d.Next();
  d.Name(std::string((op & 0x40) ? "moveml" : "movemw") + std::string(tag));
  d.Operand(RegisterList(Reversed(mask)));
  d.Operand(AddressRegister(Reg(op)) + "@-");
}

void MovemToRegisters(Decoder& d, std::uint16_t op, std::string_view tag) {
  const std::uint16_t mask = d.Next();
  d.Name(std::string((op & 0x40) ? "moveml" : "movemw") + std::string(tag));
  // Four bits, not three, select the base, so the lowest mode bit decides between data and address
  // register: 0x4CDF gives `%sp@+` and 0x4CD3 gives `%d3@+`. The mask is already in D0-first order
  // here.
  d.Operand(RegisterName(op & 15) + "@+");
  d.Operand(RegisterList(mask));
}

void Lea(Decoder& d, std::uint16_t op, std::string_view name) {
  d.Name(name);
  d.Ea(EaField(op), 4);
  d.Operand(AddressRegister(RegisterField(op)));
}

// CLR and NOT.
void SizedEa(Decoder& d, std::uint16_t op, std::string_view name) {
  const unsigned size = kSizeFromCode[SizeCode(op)];
  d.Name(Sized(name, size));
  d.Ea(EaField(op), size);
}

void NegMoveToCcr(Decoder& d, std::uint16_t op) {
  if (SizeCode(op) == 3) {
    d.Name("movew");
    d.Ea(EaField(op), 2);
    return d.Operand("%ccr");
  }
  SizedEa(d, op, "neg");
}

// Bit 7 separates SWAP and PEA from EXT and MOVEM. Bit 6 is ignored in the first pair, so 0x4800,
// the 68000's NBCD, is shown as `swap %d0`.
void SwapPeaExtMovem(Decoder& d, std::uint16_t op) {
  if ((op & 0x80) == 0) {
    if (Mode(op) == 0) {
      d.Name("swap");
      return d.Operand(DataRegister(Reg(op)));
    }
    d.Name("pea");
    return d.Ea(EaField(op), 4);
  }
  if (Mode(op) == 0) {
    d.Name((op & 0x40) ? "extl" : "extw");
    return d.Operand(DataRegister(Reg(op)));
  }
  MovemToMemory(d, op, "");
}

// JSR and JMP go to the EA of a byte-sized decode.
void JumpReturn(Decoder& d, std::uint16_t op) {
  if (op & 0x80) {
    d.Name((op & 0x40) ? "jmp" : "jsr");
    return d.Ea(EaField(op), 1);
  }
  if (op & 0x04) return d.Name((op & 0xFF) == 0x75 ? "rts" : "rts.4e");
  d.Name((op & 0xFF) == 0x71 ? "nop" : "nop.4e");
}

void QuickSccDbcc(Decoder& d, std::uint16_t op) {
  const unsigned condition = (op >> 8) & 15;
  if (SizeCode(op) == 3) {
    if (Mode(op) == 1) {
      // The displacement counts from its own word, so the address is taken before reading it.
      // 0x51C8 at 0x2000 with displacement 0xFFFE gives 0x2002 - 2, `dbf %d0,0x2000`.
      const std::uint16_t p = d.Here();
      const auto displacement = static_cast<std::int16_t>(d.Next());
      d.Name("db" + std::string(kConditions[condition]));
      d.Operand(DataRegister(Reg(op)));
      return d.Operand(Address(static_cast<std::uint16_t>(p + displacement)));
    }
    d.Name("s" + std::string(kConditions[condition]));
    return d.Ea(EaField(op), 1);
  }
  const unsigned size = kSizeFromCode[SizeCode(op)];
  d.Name(Sized(Bit8(op) ? "subq" : "addq", size));
  d.Operand("#" + Decimal(QuickData(op)));
  // On an address register the processor decodes nothing: it takes the
  // register straight from the field.
  if (Mode(op) == 1) return d.Operand(AddressRegister(Reg(op)));
  d.Ea(EaField(op), size);
}

void Branch(Decoder& d, std::uint16_t op, std::string_view name, std::string_view tag) {
  // The base is the address after the opcode for both lengths, even when a displacement word
  // follows. 0x60FE at 0x3000 gives 0x3002 - 2, `bras 0x3000`. Only a zero byte calls for the
  // word; 0xFF is simply -1.
  const std::uint16_t base = d.Here();
  std::int16_t displacement = static_cast<std::int8_t>(op & 0xFF);
  std::string suffix = "s";
  if (displacement == 0) {
    displacement = static_cast<std::int16_t>(d.Next());
    suffix = "w";
  }
  d.Name(std::string(name) + suffix + std::string(tag));
  d.Operand(Address(static_cast<std::uint16_t>(base + displacement)));
}

// OR and AND: size field 3 is not diverted, so it gives six bytes.
void Logic(Decoder& d, std::uint16_t op, std::string_view name) {
  const unsigned size = kSizeFromCode[SizeCode(op)];
  d.Name(Sized(name, size));
  if (Bit8(op)) {
    d.Operand(DataRegister(RegisterField(op)));
    return d.Ea(EaField(op), size);
  }
  d.Ea(EaField(op), size);
  d.Operand(DataRegister(RegisterField(op)));
}

// SUB, ADD and CMP: size field 3 is the address-register form.
void Arithmetic(Decoder& d, std::uint16_t op, std::string_view name) {
  if (SizeCode(op) == 3) {
    const unsigned size = Bit8(op) ? 4 : 2;
    d.Name(Sized(std::string(name) + "a", size));
    d.Ea(EaField(op), size);
    return d.Operand(AddressRegister(RegisterField(op)));
  }
  const unsigned size = kSizeFromCode[SizeCode(op)];
  // Has to follow the size field 3 case, where bit 8 selects long size instead: 0xB1C0 stays
  // `cmpal %d0,%a0`, while 0xB300 becomes `eorb %d1,%d0`.
  if (Bit8(op) && name == "cmp") name = "eor";
  d.Name(Sized(name, size));
  if (Bit8(op)) {
    d.Operand(DataRegister(RegisterField(op)));
    return d.Ea(EaField(op), size);
  }
  d.Ea(EaField(op), size);
  d.Operand(DataRegister(RegisterField(op)));
}

// A service beyond the names given is shown by its number.
void HostService(Decoder& d, std::uint16_t op, std::string_view name,
                 std::span<const std::string_view> service_names) {
  // The subtraction wraps at eight bits: second byte 0x00 gives service 19, and 0x01 gives 20,
  // which is out of range and prints `service.abort 0x01`.
  const unsigned service = ServiceNumber(op);
  if (service >= kHostServiceCount) {
    d.Name("service.abort");
    return d.Operand(Format("0x%02x", op & 0xFF));
  }
  d.Name(name);
  d.Operand(service < service_names.size() ? std::string(service_names[service]) : Decimal(service));
}

void Tst(Decoder& d, std::uint16_t op, std::string_view name) {
  d.Name(std::string(name) + '.' + "bwl6"[SizeCode(op)]);
  d.Ea(EaField(op), kSizeFromCode[SizeCode(op)]);
}

void AndExg(Decoder& d, std::uint16_t op) {
  // The size bits play no part in this test, so the 68000's MULS D0,D0 (0xC1C0) also comes out as
  // `exg %d0,%d0`. In mode 1, bit 7 tells whether the first register is a data or an address
  // register.
  if (Bit8(op) && Mode(op) <= 1) {
    d.Name("exg");
    if (Mode(op) == 0) {
      d.Operand(DataRegister(RegisterField(op)));
      return d.Operand(DataRegister(Reg(op)));
    }
    d.Operand((op & 0x80) ? DataRegister(RegisterField(op)) : AddressRegister(RegisterField(op)));
    return d.Operand(AddressRegister(Reg(op)));
  }
  Logic(d, op, "and");
}

// The memory form's operation is in the first byte's low three bits.
void ShiftMemory(Decoder& d, std::uint16_t op) {
  static constexpr std::array<std::string_view, 8> kMemoryForms = {
      "asrw", "aslw", "lsrw", "lslw", "rorw.roxr", "rolw.roxl", "rorw", "rolw"};
  d.Name(kMemoryForms[(op >> 8) & 7]);
  d.Ea(EaField(op), 2);
}

void ShiftRegister(Decoder& d, std::uint16_t op) {
  const bool left = Bit8(op);
  std::string name;
  std::string_view tag;
  switch ((op >> 3) & 3) {
    case 0: name = left ? "asl" : "asr"; break;
    case 1: name = left ? "lsl" : "lsr"; break;
    case 2:
      name = left ? "lsl" : "ror";
      tag = left ? ".roxl" : ".roxr";
      break;
    default: name = left ? "rol" : "ror"; break;
  }
  if (SizeCode(op) == 3) {
    name += "l";
    // Overwrites a ROXL or ROXR tag, leaving only the operation that runs: 0xE9D0 gives `lsll.sz3
    // #4,%d0`.
    tag = ".sz3";
  } else {
    name = Sized(name, kSizeFromCode[SizeCode(op)]);
  }
  d.Name(name + std::string(tag));
  d.Operand((op & 0x20) ? DataRegister(RegisterField(op)) : "#" + Decimal(QuickData(op)));
  d.Operand(DataRegister(Reg(op)));
}

}  // namespace

Disassembly Disassemble(std::span<const std::uint8_t, kMemorySize> memory, std::uint16_t address,
                        std::span<const std::string_view> service_names) {
  Decoder d(memory, address);
  const std::uint16_t op = d.Next();
  const Family family = FamilyOf(op >> 8);
  // This is the complete name from the family's first map row, usable only where that row holds a
  // single mnemonic. Families listing several, such as "neg, move to ccr", get theirs from their
  // own function or a literal.
  const std::string_view name = FamilyName(family);
  // Names every Family and has no default, so a new family needs a case here; without one its text
  // would stay empty.
  switch (family) {
    case Family::kOri:
    case Family::kAndi:
    case Family::kEori: LogicImmediate(d, op, name); break;
    case Family::kSubi:
    case Family::kAddi:
    case Family::kCmpi: ImmediateForm(d, name, op); break;
    case Family::kStaticBit: StaticBit(d, op); break;
    case Family::kDynamicBit: DynamicBit(d, op); break;
    case Family::kMoveByte: Move(d, op, 1); break;
    case Family::kMoveLong: Move(d, op, 4); break;
    case Family::kMoveWord: Move(d, op, 2); break;
    case Family::kLea: Lea(d, op, name); break;
    case Family::kClr:
    case Family::kNot: SizedEa(d, op, name); break;
    case Family::kNegMoveToCcr: NegMoveToCcr(d, op); break;
    case Family::kSwapPeaExtMovem: SwapPeaExtMovem(d, op); break;
    case Family::kNop4A:
    case Family::kRtsForm:
    case Family::kLineF: d.Name(name); break;
    case Family::kMovemToRegisters: MovemToRegisters(d, op, ""); break;
    case Family::kJumpReturn: JumpReturn(d, op); break;
    case Family::kQuickSccDbcc: QuickSccDbcc(d, op); break;
    case Family::kBraBsr: Branch(d, op, Bit8(op) ? "bsr" : "bra", ""); break;
    case Family::kBcc: Branch(d, op, "b" + std::string(kConditions[(op >> 8) & 15]), ""); break;
    case Family::kMoveq:
      d.Name(name);
      d.Operand("#" + Decimal(static_cast<std::int8_t>(op & 0xFF)));
      d.Operand(DataRegister(RegisterField(op)));
      break;
    case Family::kOr: Logic(d, op, name); break;
    case Family::kSub:
    case Family::kAdd: Arithmetic(d, op, name); break;
    case Family::kCmpEor: Arithmetic(d, op, "cmp"); break;
    case Family::kHostService: HostService(d, op, name, service_names); break;
    // The tag is passed separately because the size letter goes in front of it, as in `bsrs.a4`;
    // the map's "bsr.a4" would put it behind.
    case Family::kBsrForm: Branch(d, op, "bsr", ".a4"); break;
    case Family::kTst: Tst(d, op, name); break;
    case Family::kMovemToMemoryForm: MovemToMemory(d, op, ".a8"); break;
    case Family::kMovemToRegistersForm: MovemToRegisters(d, op, ".aa"); break;
    case Family::kAndExg: AndExg(d, op); break;
    case Family::kShiftWithMemory:
      // Only first bytes 0xE0..0xE7 have a memory form; for 0xE8..0xEF the same size field stays a
      // register shift.
      if (SizeCode(op) == 3) {
        ShiftMemory(d, op);
        break;
      }
      ShiftRegister(d, op);
      break;
    case Family::kShiftLong: ShiftRegister(d, op); break;
  }
  return std::move(d).Result();
}

Disassembly Disassemble(const Vm& vm, std::uint16_t address, std::span<const std::string_view> service_names) {
  return Disassemble(Memory(vm.memory), address, service_names);
}

}  // namespace vexal::cpu
