// The object-service workload: the memories a hostile game can craft to make
// the object and list services slowest, and the time of one call on each.
// - every chain of links runs into a record that links to itself, so that
//   no object is reachable and every chain test meets a loop;
// - lists with only two ends in the whole 64 KiB, walked for the largest
//   count, so that each entry is half a lap away from the last.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench.h"
#include "cpu/vm.h"
#include "services/object_services.h"

namespace vexal::bench {
namespace {

// Calls `call` on a fresh copy of `vm` until a fifth of a second has gone,
// at least once, and prints the best time of one call.
void Time(const char* name, const cpu::Vm& vm, const std::function<void(cpu::Vm&)>& call) {
  auto scratch = std::make_unique<cpu::Vm>();
  double best_ms = 1e12;
  double total_ms = 0;
  unsigned calls = 0;
  while (calls == 0 || total_ms < 200) {
    *scratch = vm;
    const auto start = std::chrono::steady_clock::now();
    call(*scratch);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    best_ms = std::min(best_ms, ms);
    total_ms += ms;
    ++calls;
  }
  std::printf("objects: %-58s %12.3f ms a call (best of %u)\n", name, best_ms, calls);
}

}  // namespace

int RunObjectBench() {
  using namespace services;
  auto vm = std::make_unique<cpu::Vm>();

  // Every byte 0x12: bytes 5 and 6 exclude nothing and every link is object
  // 0x1212, whose record links to itself. The odd base puts every link word
  // at an odd address, so none of them is the count of 0 in D0.w.
  vm->memory.fill(0x12);
  const ObjectTableState table{.base = 1};
  vm->SetRegWord(0, 0x7FFF);
  Time("FindReachableObject from 32,767, every chain a loop", *vm,
       [&](cpu::Vm& v) { FindReachableObject(v, table); });
  vm->SetRegWord(0, 0);
  Time("FindReachableObject from 0 (all 65,536), every chain a loop", *vm,
       [&](cpu::Vm& v) { FindReachableObject(v, table); });

  // Two ends in the whole space, half of it apart, and the registers hold
  // none but the count's.
  vm->memory.fill(0x41);
  vm->memory[0x8000] = vm->memory[0xC000] = 0x00;
  vm->SetRegWord(0, 0xFFFF);
  Time("SkipStrings, 65,535 strings, two bytes 0 in memory", *vm, [](cpu::Vm& v) { SkipStrings(v); });

  vm->memory.fill(0x41);
  vm->memory[0x8000] = vm->memory[0xC000] = 0x80;
  vm->SetRegWord(2, 0);  // 65,536
  Time("SkipWords, 65,536 words, two word ends in memory", *vm, [](cpu::Vm& v) { SkipWords(v); });

  // The count of 0 in D0.w is itself the string list's two bytes 0.
  vm->memory.fill(0x41);
  vm->memory[0x8000] = vm->memory[0xC000] = 0x80;
  vm->SetRegWord(0, 0);  // 65,536
  Time("SkipWordsAndStrings, 65,536 of each, two ends of each", *vm, [](cpu::Vm& v) { SkipWordsAndStrings(v); });
  return 0;
}

}  // namespace vexal::bench
