// A game's program image, VEXAL1, from its assembler sources: GNU as for
// m68k (Debian's binutils-m68k-linux-gnu) assembles each source, ld links
// them to load at 0x40 in the order given, and objcopy flattens the result
// to the bytes the system loads there. Each tool is started with its
// argument vector, never through a shell, so no name in a path is ever
// read as shell syntax; their own messages (the assembler's FILE:LINE:
// errors, and the linker's FILE:LINE: for a symbol defined nowhere) go
// straight to standard error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vexal::make {

// The Debian package that holds the tools, for the messages that miss them.
inline constexpr char kM68kToolsPackage[] = "binutils-m68k-linux-gnu";

struct AssembledProgram {
  std::vector<std::uint8_t> image;  // VEXAL1
  // The program's absolute symbols (.equ and .equiv), by name: what the
  // game and the runtime numbered, messages among them.
  std::map<std::string, std::uint32_t> numbers;
  std::string error;  // set: no image; the tools' own messages came first
};

// Assembles `sources` with `include_directories` (searched in that order)
// into `work_directory`, which must exist, and links them, the first
// source's code at 0x40.
AssembledProgram AssembleProgram(const std::vector<std::filesystem::path>& sources,
                                 const std::vector<std::filesystem::path>& include_directories,
                                 const std::filesystem::path& work_directory);

}  // namespace vexal::make
