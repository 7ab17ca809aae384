#include "cpu/disassembler.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <string_view>
#include <utility>

#include "cpu/handlers.h"
#include "cpu/private/effective_address.h"
#include "services/service_numbers.h"

namespace vexal::cpu {
namespace {

using Memory = std::span<const std::uint8_t, kMemorySize>;

constexpr std::array<std::string_view, 16> kConditions = {
    "t", "f", "hi", "ls", "cc", "cs", "ne", "eq", "vc", "vs", "pl", "mi", "ge", "lt", "gt", "le"};
constexpr std::array<std::string_view, 4> kBitOperations = {"btst", "bchg", "bclr", "bset"};

constexpr unsigned Mode(std::uint16_t op) { return EaMode(EaField(op)); }
constexpr unsigned Reg(std::uint16_t op) { return EaRegister(EaField(op)); }
// The quick data and the immediate shift count: 0 stands for 8.
constexpr unsigned QuickData(std::uint16_t op) { return ((RegisterField(op) + 7) & 7) + 1; }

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
    unsigned last = r;
    while (last + 1 < 16 && ((mask >> (last + 1)) & 1)) ++last;
    if (!text.empty()) text += '/';
    text += RegisterName(r);
    if (last > r) text += '-' + RegisterName(last);
    r = last + 1;
  }
  return text;
}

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

  std::uint16_t Here() const { return static_cast<std::uint16_t>(address_ + consumed_); }
  std::uint8_t ByteAt(std::uint16_t address) const { return memory_[address]; }
  std::uint16_t WordAt(std::uint16_t address) const {
    return static_cast<std::uint16_t>(ByteAt(address) << 8 |
                                      ByteAt(static_cast<std::uint16_t>(address + 1)));
  }
  std::uint16_t Next() {
    const std::uint16_t word = WordAt(Here());
    consumed_ = static_cast<std::uint16_t>(consumed_ + 2);
    return word;
  }

  void Name(std::string_view name) { text_ = name; }
  void Operand(std::string_view operand) {
    if (aborted_) return;
    text_ += operands_++ == 0 ? ' ' : ',';
    text_ += operand;
  }

  // Decodes a six-bit EA field for operand size `size`, consuming its
  // extension words as the processor's decoder does.
  void Ea(unsigned ea, unsigned size) {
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
    const std::uint16_t p = Here();
    switch (n) {
      case 0: return Operand(Address(Next()));
      case 1: {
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
        Operand("<abort>");
        aborted_ = true;
    }
  }

  Disassembly Result() && { return {std::move(text_), consumed_}; }

 private:
  static std::string IndexRegister(std::uint16_t extension) {
    return RegisterName(extension >> 12) + ((extension & 0x800) ? ":l" : ":w");
  }

  static std::string Index(std::uint16_t extension) {
    const auto d8 = static_cast<std::int8_t>(extension & 0xFF);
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
        for (unsigned k = 0; k < 6; ++k) value = value << 8 | ByteAt(static_cast<std::uint16_t>(p + k));
        Next();
        Next();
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

constexpr unsigned kImmediateEa = 0x3C;

void ImmediateForm(Decoder& d, std::string_view name, std::uint16_t op) {
  const unsigned size = kSizeFromCode[SizeCode(op)];
  d.Name(Sized(name, size));
  d.Ea(kImmediateEa, size);
  d.Ea(EaField(op), size);
}

void Line0(Decoder& d, std::uint16_t op) {
  const unsigned first = op >> 8;
  if ((first & 1) || first == 0x0E) {
    d.Name(kBitOperations[SizeCode(op)]);
    d.Operand(DataRegister(RegisterField(op)));
    d.Ea(EaField(op), 1);
    return;
  }
  if (first == 0x08) {
    d.Name(kBitOperations[SizeCode(op)]);
    d.Operand("#" + Decimal(d.Next() & 0xFF));
    d.Ea(EaField(op), 1);
    return;
  }
  std::string_view name;
  switch (first) {
    case 0x00: name = "ori"; break;
    case 0x02: name = "andi"; break;
    case 0x04: name = "subi"; break;
    case 0x06: name = "addi"; break;
    case 0x0A: name = "eori"; break;
    default: name = "cmpi"; break;
  }
  // Only the logic forms have a CCR destination; SUBI, ADDI and CMPI with
  // this second byte work on an immediate destination like any other.
  const bool logic = first == 0x00 || first == 0x02 || first == 0x0A;
  if (logic && (op & 0xFF) == kImmediateEa) {
    d.Name(Sized(name, 1));
    d.Operand("#" + Decimal(static_cast<std::int8_t>(d.Next() & 0xFF)));
    d.Operand("%ccr");
    return;
  }
  ImmediateForm(d, name, op);
}

void Move(Decoder& d, std::uint16_t op) {
  const unsigned first = op >> 8;
  const unsigned size = first < 0x20 ? 1 : first < 0x30 ? 4 : 2;
  const unsigned destination_mode = (op >> 6) & 7;
  if (destination_mode == 1) {
    d.Name(size == 1 ? "movea.b" : Sized("movea", size));
    d.Ea(EaField(op), size);
    d.Operand(AddressRegister(RegisterField(op)));
    return;
  }
  d.Name(Sized("move", size));
  d.Ea(EaField(op), size);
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
  d.Operand(RegisterName(op & 15) + "@+");
  d.Operand(RegisterList(mask));
}

void Lea(Decoder& d, std::uint16_t op) {
  d.Name("lea");
  d.Ea(EaField(op), 4);
  d.Operand(AddressRegister(RegisterField(op)));
}

void Line4(Decoder& d, std::uint16_t op) {
  const unsigned first = op >> 8;
  if ((first & 1) || first == 0x40) return Lea(d, op);
  const unsigned size = kSizeFromCode[SizeCode(op)];
  switch (first) {
    case 0x42:
      d.Name(Sized("clr", size));
      return d.Ea(EaField(op), size);
    case 0x44:
      if (size == 6) {
        d.Name("movew");
        d.Ea(EaField(op), 2);
        return d.Operand("%ccr");
      }
      d.Name(Sized("neg", size));
      return d.Ea(EaField(op), size);
    case 0x46:
      d.Name(Sized("not", size));
      return d.Ea(EaField(op), size);
    case 0x48:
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
      return MovemToMemory(d, op, "");
    case 0x4A:
      return d.Name("nop.4a");
    case 0x4C:
      return MovemToRegisters(d, op, "");
    default:
      break;
  }
  // 0x4E: JSR and JMP go to the EA of a byte-sized decode.
  if (op & 0x80) {
    d.Name((op & 0x40) ? "jmp" : "jsr");
    return d.Ea(EaField(op), 1);
  }
  if (op & 0x04) return d.Name((op & 0xFF) == 0x75 ? "rts" : "rts.4e");
  d.Name((op & 0xFF) == 0x71 ? "nop" : "nop.4e");
}

void Line5(Decoder& d, std::uint16_t op) {
  const unsigned condition = (op >> 8) & 15;
  if (SizeCode(op) == 3) {
    if (Mode(op) == 1) {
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

void Line6(Decoder& d, std::uint16_t op) {
  const unsigned first = op >> 8;
  if (first == 0x60) return Branch(d, op, "bra", "");
  if (first == 0x61) return Branch(d, op, "bsr", "");
  Branch(d, op, "b" + std::string(kConditions[first & 15]), "");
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
  if (Bit8(op) && name == "cmp") name = "eor";
  d.Name(Sized(name, size));
  if (Bit8(op)) {
    d.Operand(DataRegister(RegisterField(op)));
    return d.Ea(EaField(op), size);
  }
  d.Ea(EaField(op), size);
  d.Operand(DataRegister(RegisterField(op)));
}

void LineA(Decoder& d, std::uint16_t op) {
  const unsigned first = op >> 8;
  switch (first & 0xFE) {
    case 0xA2:
      return d.Name("rts.a2");
    case 0xA4:
      return Branch(d, op, "bsr", ".a4");
    case 0xA6: {
      const unsigned size = kSizeFromCode[SizeCode(op)];
      d.Name(std::string("tst.") + "bwl6"[SizeCode(op)]);
      return d.Ea(EaField(op), size);
    }
    case 0xA8:
      return MovemToMemory(d, op, ".a8");
    case 0xAA:
      return MovemToRegisters(d, op, ".aa");
    default:
      break;
  }
  const unsigned service = services::ServiceNumber(op);
  if (service < services::kServiceCount) {
    d.Name("service");
    return d.Operand(services::kServiceNames[service]);
  }
  d.Name("service.abort");
  d.Operand(Format("0x%02x", op & 0xFF));
}

void LineC(Decoder& d, std::uint16_t op) {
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

void LineE(Decoder& d, std::uint16_t op) {
  const unsigned first = op >> 8;
  if (first < 0xE8 && SizeCode(op) == 3) {
    // The memory form's operation is in the first byte's low three bits.
    static constexpr std::array<std::string_view, 8> kMemoryForms = {
        "asrw", "aslw", "lsrw", "lslw", "rorw.roxr", "rolw.roxl", "rorw", "rolw"};
    d.Name(kMemoryForms[first & 7]);
    return d.Ea(EaField(op), 2);
  }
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
    tag = ".sz3";
  } else {
    name = Sized(name, kSizeFromCode[SizeCode(op)]);
  }
  d.Name(name + std::string(tag));
  d.Operand((op & 0x20) ? DataRegister(RegisterField(op)) : "#" + Decimal(QuickData(op)));
  d.Operand(DataRegister(Reg(op)));
}

}  // namespace

Disassembly Disassemble(std::span<const std::uint8_t, kMemorySize> memory, std::uint16_t address) {
  Decoder d(memory, address);
  const std::uint16_t op = d.Next();
  switch (op >> 12) {
    case 0x0: Line0(d, op); break;
    case 0x1:
    case 0x2:
    case 0x3: Move(d, op); break;
    case 0x4: Line4(d, op); break;
    case 0x5: Line5(d, op); break;
    case 0x6: Line6(d, op); break;
    case 0x7:
      // Bit 8 is not examined: odd first bytes are MOVEQ too.
      d.Name("moveq");
      d.Operand("#" + Decimal(static_cast<std::int8_t>(op & 0xFF)));
      d.Operand(DataRegister(RegisterField(op)));
      break;
    case 0x8: Logic(d, op, "or"); break;
    case 0x9: Arithmetic(d, op, "sub"); break;
    case 0xA: LineA(d, op); break;
    case 0xB: Arithmetic(d, op, "cmp"); break;
    case 0xC: LineC(d, op); break;
    case 0xD: Arithmetic(d, op, "add"); break;
    case 0xE: LineE(d, op); break;
    default: d.Name("linef"); break;
  }
  return std::move(d).Result();
}

Disassembly Disassemble(const Vm& vm, std::uint16_t address) {
  return Disassemble(Memory(vm.memory), address);
}

}  // namespace vexal::cpu
