#include "services/trap_table.h"

namespace vexal::services {

void QuitService(ServiceContext& context) { context.Quit(); }

void SetPrinterService(ServiceContext& context) {
  cpu::Vm& vm = context.vm();
  console::OutputStream& output = context.console().output();
  const auto fail = [&] {
    output.set_printer_echo(false);
    vm.SetRegByte(7, 0xFF);
  };
  if (vm.RegByte(0) == 0) {
    output.set_printer_echo(false);
    vm.SetRegByte(7, 0);
    return;
  }
  // Only a time-out or an I/O error counts; out of paper is not looked at.
  const std::uint8_t status = context.printer_bios().Status();
  if (status & (platform::printer_status::kTimeOut | platform::printer_status::kIoError)) return fail();
  if (context.TakePrinterFailed()) return fail();
  context.printer_bios().Initialise();
  if (context.TakePrinterFailed()) return fail();
  output.set_printer_echo(true);
  vm.SetRegByte(7, 0);
}

void ObjectAddressService(ServiceContext& context) {
  ObjectAddress(context.vm(), context.object_table());
  context.console().PumpKeyboard();
}

void PutCharService(ServiceContext& context) {
  cpu::Vm& vm = context.vm();
  context.console().WriteChar(vm.RegByte(1), vm.RegByte(2), vm.RegByte(3));
}

void PrintMessageService(ServiceContext& context) {
  cpu::Vm& vm = context.vm();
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

}  // namespace vexal::services
