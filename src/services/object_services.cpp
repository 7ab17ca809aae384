#include "services/object_services.h"

namespace vexal::services {
namespace {

constexpr unsigned kA0 = cpu::kA0;
constexpr unsigned kA1 = cpu::kA0 + 1;
constexpr unsigned kA3 = cpu::kA0 + 3;
constexpr std::uint32_t kAddressSpace = 0x10000;

void SetFlag(cpu::Vm& vm, std::uint8_t flag, bool on) {
  vm.ccr = static_cast<std::uint8_t>(on ? (vm.ccr | flag) : (vm.ccr & ~flag));
}

std::uint16_t RecordAddress(const ObjectTableState& table, std::uint16_t object) {
  return static_cast<std::uint16_t>(table.base + kObjectRecordBytes * object);
}

// The address just after the next byte for which `is_end` holds, from
// `from`; `from` itself when no byte of the whole space is one.
template <class IsEnd>
std::uint16_t PastNext(const cpu::Vm& vm, std::uint16_t from, IsEnd is_end) {
  std::uint16_t at = from;
  for (std::uint32_t scanned = 0; scanned < kAddressSpace; ++scanned) {
    const std::uint8_t byte = vm.memory[at];
    at = static_cast<std::uint16_t>(at + 1);
    if (is_end(byte)) return at;
  }
  return from;
}

constexpr auto kStringEnd = [](std::uint8_t byte) { return byte == 0; };
constexpr auto kWordEnd = [](std::uint8_t byte) { return (byte & 0x80) != 0; };

// Whether `object` and its chain of links are reachable: nothing on the
// chain excluded by bytes 5 and 6, a non-zero byte 6 on every object before
// the last, and a link of 0 at the end.
bool Reachable(const cpu::Vm& vm, const ObjectTableState& table, std::uint16_t object) {
  std::uint16_t j = object;
  for (std::uint32_t step = 0; step <= kAddressSpace; ++step) {
    const std::uint16_t record = RecordAddress(table, j);
    const std::uint8_t flags = vm.memory[static_cast<std::uint16_t>(record + 5)];
    const std::uint8_t kind = vm.memory[static_cast<std::uint16_t>(record + 6)];
    if ((flags & 0x01) || (kind & 0xCC)) return false;
    const std::uint16_t link = vm.Read16(static_cast<std::uint16_t>(record + 8));
    if (link == 0) return true;
    if (kind == 0) return false;
    j = link;
  }
  return false;  // the chain has come back on itself
}

}  // namespace

void SkipStrings(cpu::Vm& vm) {
  std::uint16_t count = vm.RegWord(0);
  std::uint16_t at = vm.RegWord(kA1);
  while (count != 0) {
    const std::uint16_t next = PastNext(vm, at, kStringEnd);
    if (next == at) break;
    at = next;
    --count;
  }
  vm.SetRegWord(kA1, at);
}

void ScanObjectsDown(cpu::Vm& vm, const ObjectTableState& table) {
  SetFlag(vm, cpu::ccr::C, false);
  const std::uint16_t stop = vm.RegWord(4);
  // The stop number is tested before the field; object 0 is never examined.
  for (std::uint16_t n = vm.RegWord(2); n != 0; --n) {
    const std::uint16_t field = vm.Read16(static_cast<std::uint16_t>(RecordAddress(table, n) + 12));
    if (n == stop || (field & 0x3FFF) != 0) {
      SetFlag(vm, cpu::ccr::C, true);
      vm.SetRegWord(2, n);
      return;
    }
  }
  vm.SetRegWord(2, 1);
}

void FindReachableObject(cpu::Vm& vm, const ObjectTableState& table) {
  auto i = static_cast<std::uint16_t>(vm.RegWord(0) & 0x7FFF);
  for (;;) {
    if (Reachable(vm, table, i)) {
      SetFlag(vm, cpu::ccr::Z, true);
      vm.SetRegWord(0, i);
      return;
    }
    i = static_cast<std::uint16_t>(i - 1);
    if (i == 0) {
      SetFlag(vm, cpu::ccr::Z, false);
      vm.SetRegWord(0, 1);
      return;
    }
  }
}

void SearchObjectField(cpu::Vm& vm) {
  const bool word_field = vm.RegByte(5) != 0;
  const std::uint16_t last = vm.RegWord(4);
  const std::uint16_t sought = word_field ? vm.RegWord(2) : vm.RegByte(2);
  std::uint16_t k = vm.RegWord(3);
  std::uint16_t a = vm.RegWord(kA0);
  for (;;) {
    const std::uint16_t value = word_field ? vm.Read16(a) : vm.memory[a];
    if (value == sought) {
      SetFlag(vm, cpu::ccr::C, true);
      vm.SetRegWord(3, static_cast<std::uint16_t>(k + 1));
      vm.SetRegWord(kA0, static_cast<std::uint16_t>(a + kObjectRecordBytes));
      return;
    }
    if (k == last) {
      SetFlag(vm, cpu::ccr::C, false);
      vm.SetRegWord(3, k);
      vm.SetRegWord(kA0, a);
      return;
    }
    k = static_cast<std::uint16_t>(k + 1);
    a = static_cast<std::uint16_t>(a + kObjectRecordBytes);
  }
}

void SkipWords(cpu::Vm& vm) {
  std::uint32_t count = vm.RegWord(2);
  if (count == 0) count = kAddressSpace;
  std::uint16_t at = vm.RegWord(kA1);
  for (; count != 0; --count) {
    const std::uint16_t next = PastNext(vm, at, kWordEnd);
    if (next == at) break;
    at = next;
  }
  vm.SetRegWord(kA1, at);
  vm.SetRegWord(2, 0);
}

void SkipWordsAndStrings(cpu::Vm& vm) {
  std::uint32_t count = vm.RegWord(0);
  if (count == 0) count = kAddressSpace;
  std::uint16_t words = vm.RegWord(kA0);
  std::uint16_t strings = vm.RegWord(kA1);
  for (; count != 0; --count) {
    const std::uint16_t next_word = PastNext(vm, words, kWordEnd);
    const std::uint16_t next_string = PastNext(vm, strings, kStringEnd);
    if (next_word == words || next_string == strings) break;
    words = next_word;
    strings = next_string;
  }
  vm.SetRegWord(kA0, words);
  vm.SetRegWord(kA1, strings);
  vm.SetRegWord(0, 0);
}

void SetObjectTable(cpu::Vm& vm, ObjectTableState& table) {
  table.base = vm.RegWord(kA0);
  vm.line_f_routine = vm.RegWord(kA3);
}

void ObjectAddress(cpu::Vm& vm, const ObjectTableState& table) {
  const auto object = static_cast<std::uint16_t>(vm.RegWord(0) & 0x7FFF);
  vm.SetRegWord(0, object);
  vm.SetRegWord(kA0, RecordAddress(table, object));
}

}  // namespace vexal::services
