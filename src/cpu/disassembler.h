// The disassembler behind the instruction trace: one instruction of the
// virtual program as text, in the MIT syntax that GNU objdump prints for the
// 68000 (`movel %d0,%a0@+`, `moveml %d0-%fp,%sp@-`, `%pc@(0x1234)`, decimal
// immediates and displacements, hex addresses and hex brief-format index
// displacements), so that a trace reads like an objdump listing.
//
// It decodes an opcode by the same rules as the processor, starting from the
// family that the opcode map gives its first byte, so it shows what runs
// here, not what a 68000 would run: the length is the number of bytes the
// processor consumes, and an encoding the processor reads its own way is
// shown as what it does (an ABCD as `exg`, a NEGX as `lea ...,%a0`, a MOVEP
// as a bit instruction on an address register followed by its displacement
// word as the next instruction, a MOVEM to memory through (An) as the -(An)
// form with its mask in predecrement order, a STOP as a no-operation).
//
// Names a 68000 listing does not have. A name with a dot is the processor's
// own reading; the part before the dot is what runs:
//   nop.4a              first byte 0x4A (the 68000's TST, TAS and ILLEGAL):
//                       does nothing and reads no extension word
//   nop.4e, rts.4e      first byte 0x4E, second byte bit 7 clear, other than
//                       0x71 (`nop`) and 0x75 (`rts`): bit 2 chooses a return
//                       (as for RTR and TRAPV) or nothing (as for STOP and
//                       RTE); neither reads an extension word
//   rts.a2              first bytes 0xA2, 0xA3: return
//   bsrs.a4, bsrw.a4    first bytes 0xA4, 0xA5: BSR, short or word form
//   tst.b .w .l .6      first bytes 0xA6, 0xA7: the only TST
//   movemw.a8 moveml.a8 first bytes 0xA8, 0xA9: MOVEM registers to -(An)
//   movemw.aa moveml.aa first bytes 0xAA, 0xAB: MOVEM (Rn)+ to registers
//   <op>.6              size field 3 where it gives six-byte operands:
//                       ori.6 andi.6 eori.6 subi.6 addi.6 cmpi.6 clr.6 not.6
//                       tst.6, and or.6 / and.6 (the 68000's DIVU, DIVS, MULU,
//                       MULS); a six-byte immediate is the six bytes from its
//                       first extension word on, of which two words are
//                       consumed
//   movea.b             MOVEA with byte size: the four bytes ending at the
//                       source's byte go into An
//   lslb.roxl ...       the 68000's ROXL and ROXR, which never read X: in
//   rorw.roxr ...       register form ROXL shifts like LSL and ROXR rotates
//                       like ROR; in memory form both rotate (`rolw.roxl`)
//   lsll.sz3 ...        first bytes 0xE8..0xEF with size field 3: the
//                       register shift at long size (ROXL/ROXR already shown
//                       as what runs)
//   linef               first bytes 0xF0..0xFF: call of LineFRoutine
//   service <Name>      a host service (first bytes 0xA0, 0xA1, 0xAC..0xAF)
//   service.abort 0xNN  a second byte with no service: the run ends there
// Register forms a 68000 listing cannot show: `eorb %d0,%a1` (the 68000's
// CMPM), `btst %d0,%a0` (MOVEP), a MOVEM postincrement base that is a data
// register (`moveml %d3@+,...`), JSR and JMP with any mode. Absolute short
// addresses are 16-bit (`0xfff0`, where objdump writes 0xfffffff0), and so
// are branch and PC-relative targets; a negative index displacement is
// written `-80` (hex, as objdump writes the positive ones). An operand with
// mode 7 and register 5..7 is written `<abort>`: the processor ends the run
// there, so nothing after it is decoded.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cpu/vm.h"

namespace vexal::cpu {

struct Disassembly {
  std::string text;
  std::uint16_t length = 0;  // bytes the processor consumes, opcode included
};

// The instruction at `address`; its extension words wrap past 0xFFFF to 0.
// The processor knows the host services by number only; `service_names`,
// indexed by service number, gives their names (a number past its end is
// shown as the number).
Disassembly Disassemble(std::span<const std::uint8_t, kMemorySize> memory, std::uint16_t address,
                        std::span<const std::string_view> service_names);
Disassembly Disassemble(const Vm& vm, std::uint16_t address, std::span<const std::string_view> service_names);

}  // namespace vexal::cpu
