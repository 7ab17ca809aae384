// TrapTable: the twenty host services, by number. A service takes its
// arguments from the low bytes and words of the virtual registers and
// leaves its results there, in VmMemory or in the CCR bits it names;
// everything else keeps its value. Services of later parts of the system
// are entries that say so when called.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "cpu/vm.h"
#include "platform/printer_bios.h"
#include "services/message_decoder.h"
#include "services/service_numbers.h"

namespace vexal::services {

// What the services work on.
class ServiceContext {
 public:
  virtual ~ServiceContext() = default;
  virtual cpu::Vm& vm() = 0;
  virtual console::Console& console() = 0;
  virtual MessageDecoderState& message_state() = 0;
  virtual MessageFiles message_files() = 0;
  virtual platform::PrinterBios& printer_bios() = 0;
  // PrinterFailed: set when the printer failed during an echo; reading it
  // clears it.
  virtual bool TakePrinterFailed() = 0;
  // Quit: the video mode restored, memory overwritten, the process ended.
  [[noreturn]] virtual void Quit() = 0;
  // A service whose part of the system is not there yet.
  [[noreturn]] virtual void Unavailable(unsigned number) = 0;
};

using ServiceRoutine = void (*)(ServiceContext& context);

struct ServiceEntry {
  std::string_view name;
  ServiceRoutine routine;
};

// 0 Quit: no arguments; does not return.
void QuitService(ServiceContext& context);
// 2 SetPrinter: D0.b 0 turns the printer echo off, anything else on after
// checking the printer. Out: D7.b 0 for success, 0xFF for failure.
void SetPrinterService(ServiceContext& context);
// 6 PutChar: D1.b character, D2.b suffix switch, D3.b stream selector.
void PutCharService(ServiceContext& context);
// 11 PrintMessage: D0.w message, C set to go on from the last placeholder,
// D2.b and D3.b as for PutChar. Out: C set when it stopped at a placeholder.
void PrintMessageService(ServiceContext& context);

template <unsigned kNumber>
void UnavailableService(ServiceContext& context) {
  context.Unavailable(kNumber);
}

inline constexpr std::array<ServiceEntry, kServiceCount> TrapTable = [] {
  std::array<ServiceEntry, kServiceCount> table{};
  [&]<std::size_t... N>(std::index_sequence<N...>) {
    ((table[N] = ServiceEntry{kServiceNames[N], &UnavailableService<N>}), ...);
  }(std::make_index_sequence<kServiceCount>{});
  table[0].routine = &QuitService;
  table[2].routine = &SetPrinterService;
  table[6].routine = &PutCharService;
  table[11].routine = &PrintMessageService;
  return table;
}();

}  // namespace vexal::services
