// Restart and the random numbers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "services/game_state_services.h"

namespace vexal::services {
namespace {

TEST(Random, KnownSequences) {
  std::uint16_t seed = 0;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RandomStep(seed), 0x29);
  // A seed of 0 steps to itself, so it gives the same byte on each call.
  EXPECT_EQ(seed, 0);
  seed = 1;
  EXPECT_EQ(RandomStep(seed), 0x2B);
  EXPECT_EQ(seed, 0x0101);

  auto vm = std::make_unique<cpu::Vm>();
  seed = 1;
  vm->SetReg(1, 0xAABBCC0A);
  RandomBelow(*vm, seed);
  // The output byte 0x2B is 43, and 43 modulo the range 10 is 3. Only the low byte changes; the
  // upper 24 bits stay.
  EXPECT_EQ(vm->Reg(1), 0xAABBCC03u);
  for (int i = 0; i < 20; ++i) {
    // The result replaces the range in the same byte, so the range must be set again: the 0 left
    // there would mean "no range" on the next pass.
    vm->SetRegByte(1, 1);
    RandomBelow(*vm, seed);
    EXPECT_EQ(vm->RegByte(1), 0);
  }
  seed = 1;
  vm->SetRegByte(1, 0);  // no range: the output byte itself
  RandomBelow(*vm, seed);
  EXPECT_EQ(vm->RegByte(1), 0x2B);
  seed = 1;
  RandomByte(*vm, seed);
  EXPECT_EQ(vm->RegByte(0), 0x2B);
}

TEST(Restart, RewritesTheImageAndNothingElse) {
  auto vm = std::make_unique<cpu::Vm>();
  vm->memory.fill(0x77);
  std::vector<std::uint8_t> copy(kRestartBytes);
  for (std::size_t i = 0; i < copy.size(); ++i) copy[i] = static_cast<std::uint8_t>(i);
  vm->pc = 0x1234;
  vm->ccr = 0x15;
  Restart(*vm, std::span<const std::uint8_t, kRestartBytes>(copy));
  // The bytes just outside 0x40 to 0x65CF must still hold the fill, which exposes a copy that
  // overruns either end.
  EXPECT_EQ(vm->memory[0x3F], 0x77);
  EXPECT_EQ(vm->memory[0x40], 0x00);
  EXPECT_EQ(vm->memory[0x65CF], static_cast<std::uint8_t>(kRestartBytes - 1));
  EXPECT_EQ(vm->memory[0x65D0], 0x77);
  EXPECT_EQ(vm->pc, 0x1234);
  EXPECT_EQ(vm->ccr, 0x15);
}

}  // namespace
}  // namespace vexal::services
