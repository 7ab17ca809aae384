// The object-table and list services: locating 14-byte object records,
// walking their chains, searching a field over a range of records, and
// stepping over the entries of word lists (each word ends in a byte with bit
// 7 set) and string lists (each string ends in a byte 0). They read
// VmMemory and never write a record.
//
// Every call ends after at most a few laps of the 64 KiB, whatever the
// memory holds:
// - a list walk counts the ends in one lap and skips the whole laps of its
//   count, each of which comes back to where the walk began;
// - a list without a single end anywhere leaves the pointer where it was,
//   and SkipWordsAndStrings moves neither pointer when either list has none;
// - FindReachableObject remembers, for one call, each object it has looked
//   at: what fails once fails on every chain through it, and a chain that
//   comes back on itself fails where it meets itself;
// - a record range whose first number is above its last runs round the
//   65,536 numbers to the last, as the numbers wrap;
// - a first object number of 0 examines object 0 and then goes on from
//   65,535 downwards, as the numbers wrap.
#pragma once

#include <cstdint>

#include "cpu/vm.h"

namespace vexal::services {

// The table state kept outside VmMemory; LineFRoutine lives with the
// processor.
struct ObjectTableState {
  std::uint16_t base = 0;  // ObjectTable base
};

inline constexpr std::uint16_t kObjectRecordBytes = 14;

// 4 SkipStrings: D0.w count, A1.w start. Out: A1.w just after the count-th
// byte 0 (unchanged for a count of 0).
void SkipStrings(cpu::Vm& vm);
// 5 ScanObjectsDown: D2.w first, D4.w stop number. Out: C and D2.w (1 when
// none is found).
void ScanObjectsDown(cpu::Vm& vm, const ObjectTableState& table);
// 12 FindReachableObject: D0.w first (bit 15 ignored). Out: Z and D0.w (1
// when none is found); A0.w, which holds each record's address while the
// record is read, is given back its value.
void FindReachableObject(cpu::Vm& vm, const ObjectTableState& table);
// 13 SearchObjectField: A0.w the field in record D3.w, D4.w last record,
// D5.b 0 byte field / other word field, D2.b or D2.w the value. Out: C, D3.w
// and A0.w at the record after a find, or at record D4.w.
void SearchObjectField(cpu::Vm& vm);
// 14 SkipWords: D2.w count (0 counts as 65,536), A1.w. Out: A1.w, D2.w = 0.
void SkipWords(cpu::Vm& vm);
// 15 SkipWordsAndStrings: D0.w count (0 counts as 65,536), A0.w word list,
// A1.w string list. Out: A0.w, A1.w, D0.w = 0.
void SkipWordsAndStrings(cpu::Vm& vm);
// 16 SetObjectTable: A0.w base, A3.w LineFRoutine. No register changes.
void SetObjectTable(cpu::Vm& vm, ObjectTableState& table);
// 17 ObjectAddress: D0.w object. Out: D0.w with bit 15 cleared, A0.w the
// record's address. The caller then pumps the keyboard.
void ObjectAddress(cpu::Vm& vm, const ObjectTableState& table);

}  // namespace vexal::services
