// TrapTable: the twenty host services, by number. A service takes its
// arguments from the low bytes and words of the virtual registers and
// leaves its results there, in VmMemory or in the CCR bits it names;
// everything else keeps its value.
//
//  no  second byte  service              in                              out
//   0  0xED   Quit                 -                               does not return
//   1  0xEE   Restart              -                               0x0040..0x65CF from RestartCopy
//   2  0xEF   SetPrinter           D0.b 0 off, else on             D7.b 0 ok / 0xFF; PrinterEcho
//   3  0xF0   PictureCommand       D2.b command, D0.b, D1.b        C cleared
//   4  0xF1   SkipStrings          D0.w count, A1.w                A1.w
//   5  0xF2   ScanObjectsDown      D2.w first, D4.w stop           D2.w, C
//   6  0xF3   PutChar              D1.b char, D2.b, D3.b           -
//   7  0xF4   SaveGame             A0.w name, A1.w data, D1.w      D7.b, D0.w; name gets ".GAM"
//   8  0xF5   LoadGame             A0.w name, A1.w dest, D1.w      D7.b, D0.w, bytes; ".GAM"
//   9  0xF6   RandomBelow          D1.b range                      D1.b
//  10  0xF7   RandomByte           -                               D0.b
//  11  0xF8   PrintMessage         D0.w, C go on, D2.b, D3.b       C stopped at a placeholder
//  12  0xF9   FindReachableObject  D0.w first (bit 15 ignored)     D0.w, Z
//  13  0xFA   SearchObjectField    A0.w, D3.w, D4.w, D2, D5.b      D3.w, A0.w, C
//  14  0xFB   SkipWords            D2.w count, A1.w                A1.w, D2.w
//  15  0xFC   SkipWordsAndStrings  D0.w, A0.w words, A1.w strings  A0.w, A1.w, D0.w
//  16  0xFD   SetObjectTable       A0.w table, A3.w line-F routine -
//  17  0xFE   ObjectAddress        D0.w object                     D0.w, A0.w
//  18  0xFF   MatchWords           A6.w, A3.w, A2.w, D6.w, D2.b,   the results at A2.w, A2.w, A5.w,
//                                  A5.w, A0.w, A1.w                A6.w, D0.w, D1.w
//  19  0x00   NextInputChar        D1.b plain input                D1.b the next character
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "cpu/vm.h"
#include "platform/printer_bios.h"
#include "services/dictionary_matcher.h"
#include "services/game_state_services.h"
#include "services/message_decoder.h"
#include "services/object_services.h"
#include "services/saved_games.h"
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
// 17 ObjectAddress, then the keyboard is pumped into the type-ahead ring.
void ObjectAddressService(ServiceContext& context);
// 6 PutChar: D1.b character, D2.b suffix switch, D3.b stream selector.
void PutCharService(ServiceContext& context);
// 11 PrintMessage: D0.w message, C set to go on from the last placeholder,
// D2.b and D3.b as for PutChar. Out: C set when it stopped at a placeholder.
void PrintMessageService(ServiceContext& context);

inline constexpr std::array<ServiceEntry, kServiceCount> TrapTable = [] {
  std::array<ServiceEntry, kServiceCount> table{};
  for (std::size_t n = 0; n < kServiceCount; ++n) table[n].name = kServiceNames[n];
  table[0].routine = &QuitService;
  table[1].routine = [](ServiceContext& c) { Restart(c.vm(), c.restart_copy()); };
  table[2].routine = &SetPrinterService;
  table[3].routine = [](ServiceContext& c) {
    cpu::Vm& vm = c.vm();
    c.PictureCommand(vm.RegByte(0), vm.RegByte(1), vm.RegByte(2));
    vm.ccr = static_cast<std::uint8_t>(vm.ccr & ~cpu::ccr::C);
  };
  table[4].routine = [](ServiceContext& c) { SkipStrings(c.vm()); };
  table[5].routine = [](ServiceContext& c) { ScanObjectsDown(c.vm(), c.object_table()); };
  table[6].routine = &PutCharService;
  table[7].routine = [](ServiceContext& c) { SaveGame(c.vm(), c.dos(), c.save_directory()); };
  table[8].routine = [](ServiceContext& c) { LoadGame(c.vm(), c.dos(), c.save_directory()); };
  table[9].routine = [](ServiceContext& c) { RandomBelow(c.vm(), c.random_seed()); };
  table[10].routine = [](ServiceContext& c) { RandomByte(c.vm(), c.random_seed()); };
  table[11].routine = &PrintMessageService;
  table[12].routine = [](ServiceContext& c) { FindReachableObject(c.vm(), c.object_table()); };
  table[13].routine = [](ServiceContext& c) { SearchObjectField(c.vm()); };
  table[14].routine = [](ServiceContext& c) { SkipWords(c.vm()); };
  table[15].routine = [](ServiceContext& c) { SkipWordsAndStrings(c.vm()); };
  table[16].routine = [](ServiceContext& c) { SetObjectTable(c.vm(), c.object_table()); };
  table[17].routine = &ObjectAddressService;
  table[18].routine = [](ServiceContext& c) { MatchWords(c.vm()); };
  table[19].routine = [](ServiceContext& c) {
    c.vm().SetRegByte(1, c.console().NextInputChar(c.vm().RegByte(1) != 0));
  };
  // Every number has its service: a gap does not compile.
  for (const ServiceEntry& entry : table) {
    if (entry.routine == nullptr) throw "a host service without a routine";
  }
  return table;
}();

}  // namespace vexal::services
