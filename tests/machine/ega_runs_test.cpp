// The EGA's runs of moves (CopyVideoMemory, WriteVideoMemoryRun,
// MaskVideoMemory) against the byte loops they stand for: two adapters in
// the same random state, one given the run, the other the loop of single
// reads and writes, must end with the same four planes and latches.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "machine/soft_ega.h"
#include "support/test_front_end.h"

namespace vexal::machine {
namespace {

using namespace platform::ega_port;
using namespace platform::ega_register;

class EgaRunsTest : public ::testing::Test {
 protected:
  EgaRunsTest() {
    for (SoftEga* ega : {&fast, &slow}) ega->SetMode(0x10, true);
    for (unsigned plane = 0; plane < platform::kPlaneCount; ++plane) {
      for (std::uint32_t offset = 0; offset < platform::kPlaneBytes; ++offset) {
        const auto byte = static_cast<std::uint8_t>(random());
        fast.SetPlaneByte(plane, static_cast<std::uint16_t>(offset), byte);
        slow.SetPlaneByte(plane, static_cast<std::uint16_t>(offset), byte);
      }
    }
  }

  // Both adapters alike: any map mask, read map and write mode, the
  // latches loaded from anywhere.
  void RandomRegisters() {
    const auto mask = static_cast<std::uint8_t>(random() & 0x0F);
    const auto read_map = static_cast<std::uint8_t>(random() & 0x03);
    const auto mode = static_cast<std::uint8_t>(random() & 0x03);
    const auto latched = static_cast<std::uint16_t>(random());
    for (SoftEga* ega : {&fast, &slow}) {
      ega->OutWord(kSequencerIndex, static_cast<std::uint16_t>(mask << 8 | kMapMask));
      ega->OutWord(kGraphicsIndex, static_cast<std::uint16_t>(read_map << 8 | kReadMapSelect));
      ega->ReadVideoMemory(latched);
      ega->OutWord(kGraphicsIndex, static_cast<std::uint16_t>(mode << 8 | kGraphicsMode));
    }
  }

  // Offsets that meet the edges: anywhere, at the top of the planes where
  // a run wraps, and a destination just above or below the source.
  std::uint16_t RandomOffset() {
    return static_cast<std::uint16_t>(random() % 4 == 0 ? 0xFFFF - random() % 700 : random());
  }
  std::uint16_t Near(std::uint16_t from) {
    const auto shift = static_cast<int>(random() % 601) - 300;
    return random() % 2 == 0 ? static_cast<std::uint16_t>(from + shift) : RandomOffset();
  }
  std::uint16_t RandomLength() { return static_cast<std::uint16_t>(random() % 8 == 0 ? random() % 30000 : random() % 700); }
  std::vector<std::uint8_t> RandomBytes(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
  }

  void ExpectSame(const std::string& what) {
    const Frame a = fast.CurrentFrame();
    const Frame b = slow.CurrentFrame();
    for (unsigned plane = 0; plane < platform::kPlaneCount; ++plane) {
      ASSERT_TRUE(std::ranges::equal(a.planes[plane], b.planes[plane])) << what << ": plane " << plane;
    }
    ASSERT_EQ(fast.latches(), slow.latches()) << what << ": latches";
  }

  static std::string Describe(const char* run, unsigned mode_case, std::uint16_t from, std::uint16_t to, std::size_t bytes) {
    return std::string(run) + " case " + std::to_string(mode_case) + " from " + std::to_string(from) + " to " +
           std::to_string(to) + ", " + std::to_string(bytes) + " bytes";
  }

  std::mt19937 random{20261225};
  test::TestFrontEnd front_end;
  SoftEga fast{front_end};
  SoftEga slow{front_end};
};

constexpr unsigned kCases = 400;

TEST_F(EgaRunsTest, CopyGivesWhatTheLoopOfReadsAndWritesGives) {
  for (unsigned c = 0; c < kCases; ++c) {
    RandomRegisters();
    const std::uint16_t from = RandomOffset();
    const std::uint16_t to = Near(from);
    const std::uint16_t bytes = RandomLength();
    fast.CopyVideoMemory(from, to, bytes);
    slow.platform::Ega::CopyVideoMemory(from, to, bytes);
    ExpectSame(Describe("copy", c, from, to, bytes));
  }
}

TEST_F(EgaRunsTest, WriteRunGivesWhatTheLoopOfWritesGives) {
  for (unsigned c = 0; c < kCases; ++c) {
    RandomRegisters();
    const std::uint16_t to = RandomOffset();
    // Now and then longer than the planes, so that the loop wraps onto
    // what it wrote.
    const std::vector<std::uint8_t> values = RandomBytes(c % 50 == 0 ? 70000 : RandomLength());
    fast.WriteVideoMemoryRun(to, values);
    slow.platform::Ega::WriteVideoMemoryRun(to, values);
    ExpectSame(Describe("write", c, 0, to, values.size()));
  }
}

TEST_F(EgaRunsTest, MaskGivesWhatTheLoopOfReadsAndWritesGives) {
  for (unsigned c = 0; c < kCases; ++c) {
    RandomRegisters();
    const std::uint16_t at = RandomOffset();
    // An odd byte at the end has no pair and is not used.
    const std::vector<std::uint8_t> masks = RandomBytes(RandomLength());
    fast.MaskVideoMemory(at, masks);
    slow.platform::Ega::MaskVideoMemory(at, masks);
    ExpectSame(Describe("mask", c, 0, at, masks.size()));
  }
}

}  // namespace
}  // namespace vexal::machine
