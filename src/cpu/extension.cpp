// The generic A-line and F-line handlers: nothing of the opcode is fixed.
#include "cpu/private/extension_handlers.h"

namespace vexal::cpu {

void HostServiceDispatch(Vm& vm, std::uint16_t op) { HostServiceDispatchT<kNothingFixed>(vm, op); }
void ExtRts(Vm& vm, std::uint16_t op) { ExtRtsT<kNothingFixed>(vm, op); }
void ExtBsr(Vm& vm, std::uint16_t op) { BsrT<kNothingFixed>(vm, op); }
void ExtTst(Vm& vm, std::uint16_t op) { TstT<kNothingFixed>(vm, op); }
void ExtMovemToMemory(Vm& vm, std::uint16_t op) { MovemToMemoryT<kNothingFixed>(vm, op); }
void ExtMovemToRegisters(Vm& vm, std::uint16_t op) { MovemToRegistersT<kNothingFixed>(vm, op); }
void LineFCall(Vm& vm, std::uint16_t op) { LineFCallT<kNothingFixed>(vm, op); }

}  // namespace vexal::cpu
