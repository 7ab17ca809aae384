// ServiceContext: what the host services work on, which the running system
// provides.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/console.h"
#include "cpu/vm.h"
#include "platform/dos.h"
#include "platform/printer_bios.h"
#include "services/game_state_services.h"
#include "services/message_decoder.h"
#include "services/object_services.h"

namespace vexal::services {

class ServiceContext {
 public:
  virtual ~ServiceContext() = default;
  virtual cpu::Vm& vm() = 0;
  virtual console::Console& console() = 0;
  virtual MessageDecoderState& message_state() = 0;
  virtual MessageFiles message_files() = 0;
  virtual platform::PrinterBios& printer_bios() = 0;
  virtual platform::Dos& dos() = 0;
  // Where saved games go, as a DOS name prefix (empty: the current directory).
  virtual std::string_view save_directory() = 0;
  virtual ObjectTableState& object_table() = 0;
  virtual std::uint16_t& random_seed() = 0;  // RandomSeed
  virtual std::span<const std::uint8_t, kRestartBytes> restart_copy() = 0;
  // PrinterFailed: set when the printer failed during an echo; reading it
  // clears it.
  virtual bool TakePrinterFailed() = 0;
  // Quit: the video mode restored, memory overwritten, the process ended.
  [[noreturn]] virtual void Quit() = 0;
  // PictureCommand: D0.b picture, D1.b show, D2.b sub-command.
  virtual void PictureCommand(std::uint8_t picture, std::uint8_t show, std::uint8_t subcommand) = 0;
};

}  // namespace vexal::services
