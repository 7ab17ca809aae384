// Table-driven instruction cases for the arithmetic, logic, shift and bit
// families. A case names a label of an assembled program, the bytes it sets
// before the run and the bytes it expects to have changed after it; every
// other byte of the 64 KiB space must be left as it was, which is how a case
// sees a byte or word operation that spills into a register's upper bytes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "support/test_program.h"

namespace vexal::test {

// Bytes at an address, most significant first. With in_case set the address
// counts from the case's label, for the forms that write their own program
// words.
struct Bytes {
  std::uint16_t address = 0;
  std::vector<std::uint8_t> values;
  bool in_case = false;
};

Bytes D(unsigned n, std::uint32_t value);
Bytes A(unsigned n, std::uint32_t value);
Bytes Byte(std::uint16_t address, std::uint8_t value);
Bytes Word(std::uint16_t address, std::uint16_t value);
Bytes Long(std::uint16_t address, std::uint32_t value);
Bytes Raw(std::uint16_t address, std::initializer_list<std::uint8_t> values);
Bytes CaseWord(std::uint16_t offset, std::uint16_t value);

struct InstructionCase {
  std::string_view label;
  std::vector<Bytes> before;
  std::uint8_t ccr_before = 0;
  std::vector<Bytes> after;
  std::uint8_t ccr_after = 0;
};

// Loads the program, fills D0..A7 with a pattern (register r holds the byte
// 0xA0 + r four times), applies `before`, runs from the label and checks that
// the run ended at the case's own quit with the PC on the next label (so every
// extension word was consumed exactly), that the CCR byte is `ccr_after` and
// that memory is the memory before the run changed by `after` alone.
void ExpectCase(const TestProgram& program, const InstructionCase& c);

// Runs from the label and checks that its first instruction ended the run
// with the addressing-mode abort.
void ExpectAbort(const TestProgram& program, std::string_view label);

}  // namespace vexal::test
