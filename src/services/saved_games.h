// Saved games: the block of VmMemory the game names, written to and read
// from a file whose extension is forced to ".GAM".
//
// The name comes from the game, and a game may come from anywhere, so it is
// only ever a file name: one with a directory separator, a drive or "..",
// as given or as forced, is refused as a file that cannot be created
// (D7.b = 0xFF); its extension is forced all the same. It is opened in
// the save directory, which `directory` names for DOS (empty: the current
// directory).
//
// A save never destroys the previous save of that name, and a name can
// never be turned against the user: the block goes to a new file that DOS
// names itself in the save directory (5Ah), which nothing could have had
// or linked before; it is committed to the disk (68h) and then renamed
// over the save (56h), which replaces it in one step. A failed or short
// write leaves the old file as it was and removes the temporary one; two
// players saving under one name each write a file of their own, and a load
// finds one of them whole. A save whose name is held by a link, a
// directory, a FIFO or a device is refused (D7.b = 0xFF, D0.w unchanged)
// as a file that cannot be created: the link stays and nothing is written
// through it. A load opens regular files only, never through a link, and
// fails on anything else as on a missing file. A block that runs past
// 0xFFFF goes on from 0x0000, as every address does.
#pragma once

#include <string>
#include <string_view>

#include "cpu/vm.h"
#include "platform/dos.h"

namespace vexal::services {

// Scans the name at `address` for its first byte 0 or "." and writes
// ".GAM" and a 0 there; returns the name as it then stands.
std::string ForceGameExtension(cpu::Vm& vm, std::uint16_t address);

// A name that can only name a file in the save directory.
bool IsPlainFileName(std::string_view name);

// 7 SaveGame: A0.w name, A1.w data, D1.w length. Out: D7.b 0 when every byte
// was written, 0xFF otherwise; D0.w the count written when the write took
// place; the name in VmMemory gets ".GAM".
void SaveGame(cpu::Vm& vm, platform::Dos& dos, std::string_view directory);

// 8 LoadGame: A0.w name, A1.w destination, D1.w most bytes. Out: D7.b 0 or
// 0xFF; D0.w the count read (0 when the open failed, DOS's error number when
// the read failed); the bytes read; the name gets ".GAM".
void LoadGame(cpu::Vm& vm, platform::Dos& dos, std::string_view directory);

}  // namespace vexal::services
