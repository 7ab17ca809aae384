// Every OpcodeTable entry is the handler that the opcode map gives for its
// pair of first bytes, written here from the map rather than from the table.
#include <gtest/gtest.h>

#include "cpu/opcode_table.h"

namespace vexal::cpu {
namespace {

struct Range {
  unsigned first, last;  // first bytes, inclusive
  Handler handler;
  const char* name;
};

constexpr Range kMap[] = {
    {0x00, 0x01, Line0Ori, "ORI / dynamic bit"},
    {0x02, 0x03, Line0Andi, "ANDI / dynamic bit"},
    {0x04, 0x05, Line0Subi, "SUBI / dynamic bit"},
    {0x06, 0x07, Line0Addi, "ADDI / dynamic bit"},
    {0x08, 0x09, Line0StaticBit, "static bit / dynamic bit"},
    {0x0A, 0x0B, Line0Eori, "EORI / dynamic bit"},
    {0x0C, 0x0D, Line0Cmpi, "CMPI / dynamic bit"},
    {0x0E, 0x0F, DynamicBit, "dynamic bit"},
    {0x10, 0x1F, MoveByte, "MOVE.B"},
    {0x20, 0x2F, MoveLong, "MOVE.L"},
    {0x30, 0x3F, MoveWord, "MOVE.W"},
    {0x40, 0x41, Lea, "LEA"},
    {0x42, 0x43, Line42Clr, "CLR / LEA"},
    {0x44, 0x45, Line44, "NEG, MOVE to CCR / LEA"},
    {0x46, 0x47, Line46Not, "NOT / LEA"},
    {0x48, 0x49, Line48, "SWAP, PEA, EXT, MOVEM / LEA"},
    {0x4A, 0x4B, Line4A, "no operation / LEA"},
    {0x4C, 0x4D, Line4CMovem, "MOVEM / LEA"},
    {0x4E, 0x4F, Line4E, "JSR, JMP, RTS / LEA"},
    {0x50, 0x5F, Line5, "ADDQ, SUBQ, Scc, DBcc"},
    {0x60, 0x61, BraBsr, "BRA, BSR"},
    {0x62, 0x6F, Bcc, "Bcc"},
    {0x70, 0x7F, Moveq, "MOVEQ"},
    {0x80, 0x8F, Line8Or, "OR"},
    {0x90, 0x9F, Line9Sub, "SUB"},
    {0xA0, 0xA1, HostServiceDispatch, "host services"},
    {0xA2, 0xA3, ExtRts, "RTS form"},
    {0xA4, 0xA5, ExtBsr, "BSR form"},
    {0xA6, 0xA7, ExtTst, "TST"},
    {0xA8, 0xA9, ExtMovemToMemory, "MOVEM to memory form"},
    {0xAA, 0xAB, ExtMovemToRegisters, "MOVEM to registers form"},
    {0xAC, 0xAF, HostServiceDispatch, "host services"},
    {0xB0, 0xBF, LineBCmpEor, "CMP, CMPA, EOR"},
    {0xC0, 0xCF, LineCAndExg, "AND, EXG"},
    {0xD0, 0xDF, LineDAdd, "ADD"},
    {0xE0, 0xE7, LineEWithMemory, "shifts with memory form"},
    {0xE8, 0xEF, LineELong, "shifts"},
    {0xF0, 0xFF, LineFCall, "F-line call"},
};

TEST(OpcodeTable, EveryFirstByteReachesTheHandlerOfItsGroup) {
  unsigned next = 0;
  for (const Range& range : kMap) {
    ASSERT_EQ(range.first, next) << "map has a gap before " << range.name;
    for (unsigned first = range.first; first <= range.last; ++first) {
      EXPECT_EQ(OpcodeTable[first >> 1], range.handler)
          << "first byte 0x" << std::hex << first << " should reach " << range.name;
    }
    next = range.last + 1;
  }
  EXPECT_EQ(next, 0x100u);
  static_assert(OpcodeTable.size() == 128);
}

}  // namespace
}  // namespace vexal::cpu
