// Logic: AND, OR, EOR and NOT with their immediate and to-CCR forms. Every
// form sets NZ and clears X, V and C. Lines 8 and 0xC do not divert size
// field 3: the 68000's divide and multiply encodings run as OR and AND on six
// bytes.
#include "cpu/alu.h"
#include "cpu/handlers.h"

namespace vexal::cpu {
namespace {

template <AluOp kOp>
inline std::uint8_t CcrOp(std::uint8_t ccr_byte, std::uint8_t value) {
  if constexpr (kOp == AluOp::kOr) return ccr_byte | value;
  else if constexpr (kOp == AluOp::kAnd) return ccr_byte & value;
  else return ccr_byte ^ value;
}

// ORI, ANDI, EORI: second byte 0x3C combines the immediate word's low byte
// into all eight CCR bits; anything else, the 68000's status-register forms
// included, is the general rule with the immediate read first.
template <AluOp kOp>
inline void ImmediateLogic(Vm& vm, std::uint16_t op) {
  if (Bit8(op)) return DynamicBit(vm, op);
  if ((op & 0xFF) == 0x3C) {
    vm.ccr = CcrOp<kOp>(vm.ccr, static_cast<std::uint8_t>(vm.FetchWord()));
    return;
  }
  WithSize(SizeCode(op), [&]<unsigned S>() {
    const std::uint16_t immediate = DecodeEa<S>(vm, 0x3C);
    const std::uint16_t destination = DecodeEa<S>(vm, EaField(op));
    vm.ccr = Combine<S, kOp>(vm, destination, immediate);
  });
}

template <AluOp kOp>
inline void RegisterLogic(Vm& vm, std::uint16_t op) {
  const auto data_register = static_cast<std::uint16_t>(4 * RegisterField(op) + 3);
  WithSize(SizeCode(op), [&]<unsigned S>() {
    const std::uint16_t ea = DecodeEa<S>(vm, EaField(op));
    vm.ccr = Bit8(op) ? Combine<S, kOp>(vm, ea, data_register)
                      : Combine<S, kOp>(vm, data_register, ea);
  });
}

}  // namespace

void Line0Ori(Vm& vm, std::uint16_t op) { ImmediateLogic<AluOp::kOr>(vm, op); }
void Line0Andi(Vm& vm, std::uint16_t op) { ImmediateLogic<AluOp::kAnd>(vm, op); }
void Line0Eori(Vm& vm, std::uint16_t op) { ImmediateLogic<AluOp::kEor>(vm, op); }

void Line8Or(Vm& vm, std::uint16_t op) { RegisterLogic<AluOp::kOr>(vm, op); }

// Bit 8 set with EA mode 0 or 1 is EXG (the 68000's ABCD and EXG, and a
// MULS on a register).
void LineCAndExg(Vm& vm, std::uint16_t op) {
  if (Bit8(op) && ((op >> 3) & 7) <= 1) return Exg(vm, op);
  RegisterLogic<AluOp::kAnd>(vm, op);
}

void Line46Not(Vm& vm, std::uint16_t op) {
  if (Bit8(op)) return Lea(vm, op);
  WithSize(SizeCode(op), [&]<unsigned S>() {
    const std::uint16_t l = DecodeEa<S>(vm, EaField(op));
    const std::uint64_t result = ~Load<S>(vm, l) & kSizeMask<S>;
    Store<S>(vm, l, result);
    vm.ccr = NzFlags<S>(result);
  });
}

}  // namespace vexal::cpu
