// A processor's memory made from a fuzz input: the first byte says how,
// the rest is the memory from address 0, registers first (the register
// file is the first 64 bytes). With bit 0 of the first byte set the rest
// repeats up to the top of memory, so that every address sees some of it
// and a small input can lay a hostile table across the whole space;
// otherwise memory beyond it is zero.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "cpu/vm.h"

namespace vexal::fuzz {

inline std::unique_ptr<cpu::Vm> VmFromInput(std::span<const std::uint8_t> image, bool repeat) {
  auto vm = std::make_unique<cpu::Vm>();
  if (image.empty()) return vm;
  const std::size_t end = repeat ? cpu::kMemorySize : std::min<std::size_t>(image.size(), cpu::kMemorySize);
  for (std::size_t at = 0; at < end; ++at) vm->memory[at] = image[at % image.size()];
  return vm;
}

}  // namespace vexal::fuzz
