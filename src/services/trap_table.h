// TrapTable: the twenty host services, one row each: its number, its name,
// its routine and its contract. A service takes its arguments from the low
// bytes and words of the virtual registers and leaves its results there, in
// VmMemory or in the CCR bits it names; everything else keeps its value.
// "in" names what a service reads, "out" what it leaves.
//
// The rows are the one place the services are described: the names the
// disassembler shows, the assembler include vexal.inc that programs call
// the services through (written by `vexal-make include`) and the service
// reference of the authors' guide (written by `vexal-make reference`)
// come from them. service_numbers.h says which opcode calls which row.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "cpu/host_service_opcode.h"

namespace vexal::services {

class ServiceContext;  // services/service_context.h

using ServiceRoutine = void(ServiceContext& context);

struct ServiceEntry {
  unsigned number;
  std::string_view name;
  ServiceRoutine& routine;  // a reference: a row without a routine does not compile
  std::string_view in;
  std::string_view out;
  std::string_view ccr;  // "none" when the CCR keeps its value
};

void QuitService(ServiceContext& context);
void RestartService(ServiceContext& context);
void SetPrinterService(ServiceContext& context);
void PictureCommandService(ServiceContext& context);
void SkipStringsService(ServiceContext& context);
void ScanObjectsDownService(ServiceContext& context);
void PutCharService(ServiceContext& context);
void SaveGameService(ServiceContext& context);
void LoadGameService(ServiceContext& context);
void RandomBelowService(ServiceContext& context);
void RandomByteService(ServiceContext& context);
void PrintMessageService(ServiceContext& context);
void FindReachableObjectService(ServiceContext& context);
void SearchObjectFieldService(ServiceContext& context);
void SkipWordsService(ServiceContext& context);
void SkipWordsAndStringsService(ServiceContext& context);
void SetObjectTableService(ServiceContext& context);
void ObjectAddressService(ServiceContext& context);
void MatchWordsService(ServiceContext& context);
void NextInputCharService(ServiceContext& context);

inline constexpr unsigned kServiceCount = cpu::kHostServiceCount;

inline constexpr std::array<ServiceEntry, kServiceCount> TrapTable{{
    {0, "Quit", QuitService,
     "none",
     "does not return: the video mode restored, memory overwritten, the process ended",
     "none"},
    {1, "Restart", RestartService,
     "none",
     "VmMemory 0x0040..0x65CF rewritten from the restart copy",
     "none"},
    {2, "SetPrinter", SetPrinterService,
     "D0.b 0 turns the printer echo off, other values on",
     "D7.b 0 done, 0xFF failed; the printer echo",
     "none"},
    {3, "PictureCommand", PictureCommandService,
     "D2.b sub-command, D0.b picture, D1.b show",
     "the picture window as the sub-command says",
     "C cleared"},
    {4, "SkipStrings", SkipStringsService,
     "D0.w count, A1.w string list",
     "A1.w after the count-th string",
     "none"},
    {5, "ScanObjectsDown", ScanObjectsDownService,
     "D2.w first object, D4.w object that stops the scan",
     "D2.w the object found (1 for none)",
     "C set when an object was found, clear when none was"},
    {6, "PutChar", PutCharService,
     "D1.b character, D2.b suffix switch, D3.b stream selector",
     "the character to the console: the main text, or the status line",
     "none"},
    {7, "SaveGame", SaveGameService,
     "A0.w file name, A1.w data, D1.w length",
     "D7.b 0 all written, 0xFF failed; D0.w the count written; the name gets the extension .GAM",
     "none"},
    {8, "LoadGame", LoadGameService,
     "A0.w file name, A1.w destination, D1.w maximum length",
     "D7.b 0 done, 0xFF failed; D0.w the count read; the bytes at A1.w; the name gets the extension .GAM",
     "none"},
    {9, "RandomBelow", RandomBelowService,
     "D1.b range (0 for 256)",
     "D1.b a random number below the range",
     "none"},
    {10, "RandomByte", RandomByteService,
     "none",
     "D0.b a random byte",
     "none"},
    {11, "PrintMessage", PrintMessageService,
     "D0.w message, C set to go on after a placeholder, D2.b and D3.b as for PutChar",
     "the message's characters to the console, as PutChar writes them",
     "C set when the message stopped at a placeholder, clear at its end"},
    {12, "FindReachableObject", FindReachableObjectService,
     "D0.w first object (bit 15 ignored)",
     "D0.w the object found (1 for none)",
     "Z set when an object was found, clear when none was"},
    {13, "SearchObjectField", SearchObjectFieldService,
     "A0.w the field in record D3.w, D4.w last record, D2.b or D2.w value, "
     "D5.b 0 for a byte field, other for a word field",
     "D3.w and A0.w the record after a find, or record D4.w",
     "C set when the value was found, clear when it was not"},
    {14, "SkipWords", SkipWordsService,
     "D2.w count (0 for 65,536), A1.w word list",
     "A1.w after the count-th word, D2.w = 0",
     "none"},
    {15, "SkipWordsAndStrings", SkipWordsAndStringsService,
     "D0.w count (0 for 65,536), A0.w word list, A1.w string list",
     "A0.w and A1.w after the count-th word and string, D0.w = 0",
     "none"},
    {16, "SetObjectTable", SetObjectTableService,
     "A0.w object table, A3.w line-F routine",
     "no register: the object services and the line-F opcodes use the two addresses",
     "none"},
    {17, "ObjectAddress", ObjectAddressService,
     "D0.w object",
     "D0.w the object (bit 15 cleared), A0.w its record; then waiting keys go to the type-ahead",
     "none"},
    {18, "MatchWords", MatchWordsService,
     "A6.w input word, A3.w dictionary, A2.w result list, D6.w first section, "
     "D2.b starting longest match count, A5.w synonyms, A0.w filter strings, A1.w required values",
     "the records (section.w, entry.w) from the old A2.w to the new, A5.w, A6.w, D0.w, D1.w",
     "none"},
    {19, "NextInputChar", NextInputCharService,
     "D1.b plain input",
     "D1.b the next character of the input line",
     "none"},
}};

// Entry i is service i, for every i: each number once, in order.
constexpr bool NumberedInOrder(std::span<const ServiceEntry> entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].number != i) return false;
  }
  return true;
}

// Every name is a word of letters that starts with a capital (the assembler
// names are made from its words) and no two are the same; every contract is
// written.
constexpr bool NamedAndDescribed(std::span<const ServiceEntry> entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view name = entries[i].name;
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
    for (const char c : name) {
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    if (entries[i].in.empty() || entries[i].out.empty() || entries[i].ccr.empty()) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (entries[j].name == name) return false;
    }
  }
  return true;
}

static_assert(NumberedInOrder(TrapTable), "the rows of TrapTable must be services 0 to 19 in order");
static_assert(NamedAndDescribed(TrapTable), "every service needs its own name and its contract");

inline constexpr std::array<std::string_view, kServiceCount> kServiceNames = [] {
  std::array<std::string_view, kServiceCount> names{};
  for (std::size_t n = 0; n < kServiceCount; ++n) names[n] = TrapTable[n].name;
  return names;
}();

}  // namespace vexal::services
