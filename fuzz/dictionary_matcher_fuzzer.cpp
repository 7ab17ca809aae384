// The dictionary matcher over any memory (see vm_memory.h): the registers
// that point at the word, the dictionary, the list and the tables are the
// input's first 64 bytes. The matcher must end and keep inside the one
// memory whatever the tables hold.
#include <cstdint>

#include "check.h"
#include "services/dictionary_matcher.h"
#include "vm_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto vm = vexal::fuzz::VmFromInput({data + 1, size - 1}, (data[0] & 1) != 0);
  vm->ccr = data[0] >> 1;
  const std::uint8_t ccr = vm->ccr;
  const std::uint16_t pc = vm->pc;
  vexal::services::MatchWords(*vm);
  vexal::fuzz::Check(vm->ccr == ccr && vm->pc == pc, "the matcher keeps the CCR and the PC");
  return 0;
}
