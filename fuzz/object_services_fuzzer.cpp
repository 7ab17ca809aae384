// The object and list services over any memory (see vm_memory.h). The first
// byte also chooses the service (bits 1-3) and the table's base comes from
// the second and third. The services read memory and never write it, so
// only the register file may change, and only as each service says.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "check.h"
#include "services/object_services.h"
#include "vm_memory.h"

namespace {

using namespace vexal::services;
using vexal::cpu::kA0;
using vexal::fuzz::Check;

constexpr unsigned kA1 = kA0 + 1;
constexpr std::size_t kRegisterBytes = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const unsigned service = data[0] >> 1 & 7;
  ObjectTableState table{.base = static_cast<std::uint16_t>(data[1] << 8 | data[2])};
  const auto vm = vexal::fuzz::VmFromInput({data + 3, size - 3}, (data[0] & 1) != 0);
  const auto before = std::make_unique<vexal::cpu::Vm>(*vm);

  switch (service) {
    case 0:
      SkipStrings(*vm);
      if (before->RegWord(0) == 0) Check(vm->RegWord(kA1) == before->RegWord(kA1), "no strings skipped, A1 stays");
      break;
    case 1:
      ScanObjectsDown(*vm, table);
      break;
    case 2:
      FindReachableObject(*vm, table);
      Check(vm->RegWord(kA0) == before->RegWord(kA0), "A0.w is given back its value");
      break;
    case 3:
      SearchObjectField(*vm);
      break;
    case 4:
      SkipWords(*vm);
      Check(vm->RegWord(2) == 0, "SkipWords leaves D2.w 0");
      break;
    case 5:
      SkipWordsAndStrings(*vm);
      Check(vm->RegWord(0) == 0, "SkipWordsAndStrings leaves D0.w 0");
      break;
    case 6:
      SetObjectTable(*vm, table);
      Check(table.base == before->RegWord(kA0) && vm->line_f_routine == before->RegWord(kA0 + 3),
            "SetObjectTable takes A0.w and A3.w");
      Check(vm->memory == before->memory, "SetObjectTable changes no register");
      break;
    default:
      ObjectAddress(*vm, table);
      Check(vm->RegWord(0) == (before->RegWord(0) & 0x7FFF), "ObjectAddress clears bit 15 of D0.w");
      Check(vm->RegWord(kA0) == static_cast<std::uint16_t>(table.base + kObjectRecordBytes * vm->RegWord(0)),
            "A0.w is the record's address");
      break;
  }
  Check(std::equal(vm->memory.begin() + kRegisterBytes, vm->memory.end(), before->memory.begin() + kRegisterBytes),
        "the services never write memory beyond the registers");
  Check(vm->pc == before->pc, "the services keep the PC");
  return 0;
}
