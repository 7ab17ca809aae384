#include "services/object_services.h"

#include <bitset>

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

// One lap of the address space from `from`, counting the bytes for which
// `is_end` holds until the `wanted`-th: `ends` of them were found, and `past`
// is the address after the `wanted`-th (`from` when it is not in the lap).
struct Lap {
  std::uint32_t ends = 0;
  std::uint16_t past = 0;
};

template <class IsEnd>
Lap WalkLap(const cpu::Vm& vm, std::uint16_t from, std::uint32_t wanted, IsEnd is_end) {
  Lap lap{0, from};
  for (std::uint32_t step = 0; step < kAddressSpace; ++step) {
    const auto at = static_cast<std::uint16_t>(from + step);
    if (is_end(vm.memory[at]) && ++lap.ends == wanted) {
      lap.past = static_cast<std::uint16_t>(at + 1);
      break;
    }
  }
  return lap;
}

// The address just after the `count`-th (1 to 65,536) end from `from`,
// counting round and round the space; `from` when no byte is an end. A walk
// past all the ends of a lap is back at `from`, so after one lap that
// counts them only the count left over whole laps is walked.
template <class IsEnd>
std::uint16_t PastNth(const cpu::Vm& vm, std::uint16_t from, std::uint32_t count, IsEnd is_end) {
  const Lap first = WalkLap(vm, from, count, is_end);
  if (first.ends == count || first.ends == 0) return first.past;
  return WalkLap(vm, from, (count - 1) % first.ends + 1, is_end).past;
}

constexpr auto kStringEnd = [](std::uint8_t byte) { return byte == 0; };
constexpr auto kWordEnd = [](std::uint8_t byte) { return (byte & 0x80) != 0; };

// Objects known, in one call of FindReachableObject, to fail the chain test.
using FailingObjects = std::bitset<kAddressSpace>;

// Whether `object` and its chain of links are reachable: nothing on the
// chain excluded by bytes 5 and 6, a non-zero byte 6 on every object before
// the last, and a link of 0 at the end. A record is looked at through A0,
// so A0.w holds its address while its fields are read: a record that lies
// over A0 in the register file reads that address there.
//
// Only A0.w changes during the call, and it holds the address of the record
// being looked at, so the test of an object is the test of the next object
// on its chain: every object on a failing chain fails. Each object looked
// at is marked in `failing` before it is tested; a chain that meets a
// marked object, an earlier failure or a loop back into itself, fails
// without going on. A pass ends the call, so the marks it leaves are never
// read. No object is looked at twice in a call.
bool Reachable(cpu::Vm& vm, const ObjectTableState& table, std::uint16_t object, FailingObjects& failing) {
  for (std::uint16_t j = object; !failing[j];) {
    failing.set(j);
    const std::uint16_t record = RecordAddress(table, j);
    vm.SetRegWord(kA0, record);
    const std::uint8_t flags = vm.memory[static_cast<std::uint16_t>(record + 5)];
    const std::uint8_t kind = vm.memory[static_cast<std::uint16_t>(record + 6)];
    if ((flags & 0x01) || (kind & 0xCC)) return false;
    const std::uint16_t link = vm.Read16(static_cast<std::uint16_t>(record + 8));
    if (link == 0) return true;
    if (kind == 0) return false;
    j = link;
  }
  return false;
}

}  // namespace

void SkipStrings(cpu::Vm& vm) {
  const std::uint16_t count = vm.RegWord(0);
  if (count != 0) vm.SetRegWord(kA1, PastNth(vm, vm.RegWord(kA1), count, kStringEnd));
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
  const std::uint16_t caller_a0 = vm.RegWord(kA0);
  auto i = static_cast<std::uint16_t>(vm.RegWord(0) & 0x7FFF);
  FailingObjects failing;
  bool found;
  for (;;) {
    found = Reachable(vm, table, i, failing);
    if (found) break;
    i = static_cast<std::uint16_t>(i - 1);
    if (i == 0) {
      i = 1;  // none found
      break;
    }
  }
  SetFlag(vm, cpu::ccr::Z, found);
  vm.SetRegWord(0, i);
  vm.SetRegWord(kA0, caller_a0);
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
  const std::uint32_t count = vm.RegWord(2) == 0 ? kAddressSpace : vm.RegWord(2);
  vm.SetRegWord(kA1, PastNth(vm, vm.RegWord(kA1), count, kWordEnd));
  vm.SetRegWord(2, 0);
}

void SkipWordsAndStrings(cpu::Vm& vm) {
  const std::uint32_t count = vm.RegWord(0) == 0 ? kAddressSpace : vm.RegWord(0);
  const std::uint16_t words = vm.RegWord(kA0);
  const std::uint16_t strings = vm.RegWord(kA1);
  // A list without an end would never let a round finish: neither moves.
  if (WalkLap(vm, words, 1, kWordEnd).ends != 0 && WalkLap(vm, strings, 1, kStringEnd).ends != 0) {
    // Both walks read the memory as it was at the call, A0 included.
    const std::uint16_t past_words = PastNth(vm, words, count, kWordEnd);
    vm.SetRegWord(kA1, PastNth(vm, strings, count, kStringEnd));
    vm.SetRegWord(kA0, past_words);
  }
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
