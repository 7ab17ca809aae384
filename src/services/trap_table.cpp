/*
 * Adapts the host services to the one signature that TrapTable's rows need. Each routine takes
 * from the context just the state its service works on and passes it on, so the service functions
 * themselves need not know ServiceContext. Arguments and results travel in the virtual registers
 * and the CCR. State that must outlast a call, such as the object table, the random seed and the
 * message state, belongs to the context and is handed over by reference.
 */
#include "services/trap_table.h"

#include <cstdint>

#include "cpu/vm.h"
#include "services/dictionary_matcher.h"
#include "services/game_state_services.h"
#include "services/message_decoder.h"
#include "services/object_services.h"
#include "services/saved_games.h"
#include "services/service_context.h"

namespace vexal::services {

void QuitService(ServiceContext& context) { context.Quit(); }

void RestartService(ServiceContext& context) { Restart(context.vm(), context.restart_copy()); }

void SetPrinterService(ServiceContext& context) {
  cpu::Vm& vm = context.vm();
  console::OutputStream& output = context.console().output();
  const auto fail = [&] {
    output.set_printer_echo(false);
    vm.SetRegByte(7, 0xFF);
  };
  // Turning the echo off succeeds without asking the printer, and a failure still pending stays
  // pending until the next request to turn it on.
  if (vm.RegByte(0) == 0) {
    output.set_printer_echo(false);
    vm.SetRegByte(7, 0);
    return;
  }
  // Only a time-out or an I/O error counts; out of paper is not looked at.
  const std::uint8_t status = context.printer_bios().Status();
  if (status & (platform::printer_status::kTimeOut | platform::printer_status::kIoError)) return fail();
  // Reading the failure clears it, so an echo that failed earlier refuses this one request and
  // does not by itself refuse the next.
  if (context.TakePrinterFailed()) return fail();
  context.printer_bios().Initialise();
  // Asked again after the initialisation, so that a failure recorded since the first test keeps
  // the echo off.
  if (context.TakePrinterFailed()) return fail();
  output.set_printer_echo(true);
  vm.SetRegByte(7, 0);
}

void PictureCommandService(ServiceContext& context) {
  cpu::Vm& vm = context.vm();
  context.PictureCommand(vm.RegByte(0), vm.RegByte(1), vm.RegByte(2));
  vm.ccr = static_cast<std::uint8_t>(vm.ccr & ~cpu::ccr::C);
}

void SkipStringsService(ServiceContext& context) { SkipStrings(context.vm()); }

void ScanObjectsDownService(ServiceContext& context) { ScanObjectsDown(context.vm(), context.object_table()); }

void PutCharService(ServiceContext& context) {
  cpu::Vm& vm = context.vm();
  context.console().WriteChar(vm.RegByte(1), vm.RegByte(2), vm.RegByte(3));
}

void SaveGameService(ServiceContext& context) { SaveGame(context.vm(), context.dos(), context.save_directory()); }

void LoadGameService(ServiceContext& context) { LoadGame(context.vm(), context.dos(), context.save_directory()); }

void RandomBelowService(ServiceContext& context) { RandomBelow(context.vm(), context.random_seed()); }

void RandomByteService(ServiceContext& context) { RandomByte(context.vm(), context.random_seed()); }

void PrintMessageService(ServiceContext& context) {
  cpu::Vm& vm = context.vm();
  // C is copied here because the same bit carries the answer back below.
  const PrintMessageArgs args{.message = vm.RegWord(0),
                              .carry = (vm.ccr & cpu::ccr::C) != 0,
                              .suffix_switch = vm.RegByte(2),
                              .stream_selector = vm.RegByte(3)};
  console::Console& console = context.console();
  auto write_char = [&console](std::uint8_t c, std::uint8_t suffix, std::uint8_t stream) {
    console.WriteChar(c, suffix, stream);
  };
  const bool stopped = PrintMessage(context.message_state(), context.message_files(), args, write_char);
  vm.ccr = static_cast<std::uint8_t>((vm.ccr & ~cpu::ccr::C) | (stopped ? cpu::ccr::C : 0));
}

void FindReachableObjectService(ServiceContext& context) {
  FindReachableObject(context.vm(), context.object_table());
}

void SearchObjectFieldService(ServiceContext& context) { SearchObjectField(context.vm()); }

void SkipWordsService(ServiceContext& context) { SkipWords(context.vm()); }

void SkipWordsAndStringsService(ServiceContext& context) { SkipWordsAndStrings(context.vm()); }

// The base stored here is what the other object-table services count from; until it is set they
// count from address 0.
void SetObjectTableService(ServiceContext& context) { SetObjectTable(context.vm(), context.object_table()); }

// Games look objects up all through their work, so this is where keys typed
// during a long stretch of it move to the type-ahead ring instead of being
// lost.
void ObjectAddressService(ServiceContext& context) {
  // With a base of 0x1000, D0.w = 0x8003 becomes 0x0003 and A0.w becomes 0x1000 + 14 * 3 = 0x102A.
  ObjectAddress(context.vm(), context.object_table());
  context.console().PumpKeyboard();
}

void MatchWordsService(ServiceContext& context) { MatchWords(context.vm()); }

void NextInputCharService(ServiceContext& context) {
  cpu::Vm& vm = context.vm();
  // D1.b is read before the character replaces it, so a caller must load the flag again for each
  // call.
  vm.SetRegByte(1, context.console().NextInputChar(vm.RegByte(1) != 0));
}

}  // namespace vexal::services
