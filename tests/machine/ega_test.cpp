/*
 * Drives the software EGA through its ports and video memory and checks planes, palette, start
 * address and display state. Each test starts from a fresh mode set, and the helpers then change
 * single registers. Reading video memory also loads the latches, which a later write in mode 1
 * stores, so some reads are made only for that effect. The attribute port takes index and data in
 * turn, and reading the input status sets it back to index, which is why the palette tests begin
 * with that read.
 */
#include <gtest/gtest.h>

#include "machine/soft_ega.h"
#include "support/test_front_end.h"

namespace vexal::machine {
namespace {

using namespace platform::ega_port;
using namespace platform::ega_register;

class EgaTest : public ::testing::Test {
 protected:
  EgaTest() { ega.SetMode(0x10, true); }

  // A word sent to an index port has the index in its low byte and the value in its high byte:
  // mask 0x0A for the map mask, index 2, goes out as 0x0A02.
  void SetMapMask(std::uint8_t mask) { ega.OutWord(kSequencerIndex, static_cast<std::uint16_t>(mask << 8 | kMapMask)); }
  void SetWriteMode(std::uint8_t mode) { ega.OutWord(kGraphicsIndex, static_cast<std::uint16_t>(mode << 8 | kGraphicsMode)); }
  void SetReadMap(std::uint8_t plane) { ega.OutWord(kGraphicsIndex, static_cast<std::uint16_t>(plane << 8 | kReadMapSelect)); }
  // Has to work past the map mask: the loop over masks refills the planes while the mask of the
  // row before is still set.
  void SetPlanes(std::uint16_t offset, std::array<std::uint8_t, 4> bytes) {
    for (unsigned plane = 0; plane < 4; ++plane) ega.SetPlaneByte(plane, offset, bytes[plane]);
  }
  std::array<std::uint8_t, 4> Planes(std::uint16_t offset) const {
    return {ega.PlaneByte(0, offset), ega.PlaneByte(1, offset), ega.PlaneByte(2, offset), ega.PlaneByte(3, offset)};
  }

  test::TestFrontEnd front_end;
  SoftEga ega{front_end};
};

TEST_F(EgaTest, WriteModeZeroStoresTheByteInTheEnabledPlanesOnly) {
  struct Case {
    std::uint8_t map_mask;
    std::array<std::uint8_t, 4> expected;
  };
  // Bit n of the mask enables plane n. 0x0A is binary 1010, so planes 1 and 3 take 0x5A and the
  // others keep 0x00 and 0x22; 0xF4 counts as 0x04, plane 2 alone.
  const Case cases[] = {
      {0x0F, {0x5A, 0x5A, 0x5A, 0x5A}},
      {0x01, {0x5A, 0x11, 0x22, 0x33}},
      {0x0A, {0x00, 0x5A, 0x22, 0x5A}},
      {0x00, {0x00, 0x11, 0x22, 0x33}},
      {0xF4, {0x00, 0x11, 0x5A, 0x33}},  // only the low four bits are planes
  };
  for (const Case& c : cases) {
    SetPlanes(0x1234, {0x00, 0x11, 0x22, 0x33});
    SetMapMask(c.map_mask);
    ega.WriteVideoMemory(0x1234, 0x5A);
    EXPECT_EQ(Planes(0x1234), c.expected) << "map mask " << int{c.map_mask};
  }
}

TEST_F(EgaTest, ReadLoadsAllLatchesAndReturnsTheSelectedPlane) {
  SetPlanes(0x0100, {0xA1, 0xB2, 0xC3, 0xD4});
  EXPECT_EQ(ega.ReadVideoMemory(0x0100), 0xA1);  // plane 0 after the mode set
  SetReadMap(2);
  EXPECT_EQ(ega.ReadVideoMemory(0x0100), 0xC3);
}

TEST_F(EgaTest, WriteModeOneCopiesTheLatchesWhateverTheCpuByte) {
  SetPlanes(0x8000, {0xA1, 0xB2, 0xC3, 0xD4});
  SetPlanes(0x0000, {0x01, 0x02, 0x03, 0x04});
  SetWriteMode(1);
  // Made for the latches, so the result is dropped. The write below stores the four latched bytes
  // and ignores its own 0x00.
  ega.ReadVideoMemory(0x8000);
  ega.WriteVideoMemory(0x0000, 0x00);
  EXPECT_EQ(Planes(0x0000), (std::array<std::uint8_t, 4>{0xA1, 0xB2, 0xC3, 0xD4}));

  // The map mask still chooses the planes, and the latches keep their value
  // until the next read.
  SetMapMask(0x06);
  // Mask 0x06 is planes 1 and 2, so B2 and C3 arrive from the latches and planes 0 and 3 keep
  // their zeros.
  ega.WriteVideoMemory(0x0001, 0xFF);
  EXPECT_EQ(Planes(0x0001), (std::array<std::uint8_t, 4>{0x00, 0xB2, 0xC3, 0x00}));
}

TEST_F(EgaTest, LatchedCopyMovesAWholeBlockOfAllFourPlanes) {
  // The four planes get different bytes at each offset, so a copy that mixed up planes would not
  // pass.
  for (std::uint16_t i = 0; i < 80; ++i) {
    SetPlanes(static_cast<std::uint16_t>(0x8000 + i), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i + 1),
                                                       static_cast<std::uint8_t>(i + 2), static_cast<std::uint8_t>(i + 3)});
  }
  SetWriteMode(1);
  // The read is an argument of the write and so runs first, leaving the source's four bytes in the
  // latches.
  for (std::uint16_t i = 0; i < 80; ++i) ega.WriteVideoMemory(i, ega.ReadVideoMemory(static_cast<std::uint16_t>(0x8000 + i)));
  SetWriteMode(0);
  for (std::uint16_t i = 0; i < 80; ++i) ASSERT_EQ(Planes(i), Planes(static_cast<std::uint16_t>(0x8000 + i))) << i;
  // Back in write mode 0 a write is the CPU byte again.
  ega.WriteVideoMemory(0, 0xEE);
  EXPECT_EQ(Planes(0), (std::array<std::uint8_t, 4>{0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST_F(EgaTest, IndexRegistersDecodeOnlyTheirLowBits) {
  ega.OutWord(kSequencerIndex, 0x0112);  // index 12h reaches the map mask (index 2)
  ega.WriteVideoMemory(0x10, 0x77);
  EXPECT_EQ(Planes(0x10), (std::array<std::uint8_t, 4>{0x77, 0x00, 0x00, 0x00}));
}

TEST_F(EgaTest, StartAddressComesFromTheCrtcHighAndLowRegisters) {
  // Register 0Ch is the high byte and 0Dh the low one, and each write leaves the other half alone:
  // 0x8000, then 0x8050, then 0x0050.
  ega.OutWord(kCrtcIndex, 0x800C);
  EXPECT_EQ(ega.start_offset(), 0x8000);
  ega.OutWord(kCrtcIndex, 0x500D);
  EXPECT_EQ(ega.start_offset(), 0x8050);
  ega.OutWord(kCrtcIndex, 0x000C);
  EXPECT_EQ(ega.start_offset(), 0x0050);
  ega.OutWord(kCrtcIndex, 0x770E);  // the cursor location is not the start
  EXPECT_EQ(ega.start_offset(), 0x0050);
}

TEST_F(EgaTest, PaletteLoadBlanksTheDisplayUntilTheIndexHandsItBack) {
  ega.InByte(kInputStatus);
  // An index without kPaletteAddressSource gives the palette to the CPU and blanks the display.
  // Each round sends an index and its data, so the port expects an index again when the loop ends.
  for (std::uint8_t i = 0; i < 16; ++i) {
    ega.OutByte(kAttribute, i);
    EXPECT_FALSE(ega.display_enabled()) << int{i};
    ega.OutByte(kAttribute, static_cast<std::uint8_t>(0x3F - i));
  }
  ega.OutByte(kAttribute, kPaletteAddressSource);
  EXPECT_TRUE(ega.display_enabled());
  for (std::uint8_t i = 0; i < 16; ++i) EXPECT_EQ(ega.palette()[i], 0x3F - i) << int{i};
}

TEST_F(EgaTest, PaletteCannotChangeWhileTheDisplayOwnsIt) {
  ega.InByte(kInputStatus);
  ega.OutByte(kAttribute, kPaletteAddressSource | 3);
  ega.OutByte(kAttribute, 0x3F);
  // The data was dropped, so the register still has its default value, equal to its number.
  EXPECT_EQ(ega.palette()[3], 0x03);
  EXPECT_TRUE(ega.display_enabled());
}

TEST_F(EgaTest, ReadingTheInputStatusPutsTheFlipFlopBackToIndex) {
  ega.InByte(kInputStatus);
  ega.OutByte(kAttribute, 5);        // index
  ega.InByte(kInputStatus);          // the data write never comes
  ega.OutByte(kAttribute, 6);        // so this is an index again
  ega.OutByte(kAttribute, 0x2A);     // and this the data for register 6
  ega.OutByte(kAttribute, kPaletteAddressSource);
  // Without the second status read, the 6 would have been taken as data and stored in register 5.
  EXPECT_EQ(ega.palette()[5], 0x05);
  EXPECT_EQ(ega.palette()[6], 0x2A);
}

TEST_F(EgaTest, AttributeRegistersAboveThePaletteDoNotTouchIt) {
  ega.InByte(kInputStatus);
  ega.OutByte(kAttribute, 0x11);  // overscan
  ega.OutByte(kAttribute, 0x3F);
  ega.OutByte(kAttribute, kPaletteAddressSource);
  // Index 0x11 is past the sixteen palette registers. Decoding only its low four bits would have
  // put 0x3F into register 1.
  EXPECT_EQ(ega.palette()[1], 0x01);
  EXPECT_TRUE(ega.display_enabled());
}

TEST_F(EgaTest, OnlyTheInputStatusRegisterCanBeRead) {
  for (std::uint16_t port : {kAttribute, kSequencerIndex, kSequencerData, kGraphicsIndex, kGraphicsData, kCrtcIndex,
                             kCrtcData, std::uint16_t{0x3BA}, std::uint16_t{0x0060}, std::uint16_t{0xFFFF}}) {
    EXPECT_EQ(ega.InByte(port), 0xFF) << std::hex << port;
  }
  // The retrace bit and bit 0 may be either way at the moment of reading; the other bits must be
  // clear.
  EXPECT_EQ(ega.InByte(kInputStatus) & ~(platform::kVerticalRetrace | 0x01), 0);
}

TEST_F(EgaTest, WritesToOtherPortsChangeNothing) {
  const Frame before = ega.CurrentFrame();
  ega.OutByte(0x3B4, 0x0C);
  ega.OutByte(0x3B5, 0x80);  // a monochrome CRT controller is not there
  // This is port 0x4C4. If the extra 0x100 were ignored, the pair would clear the map mask and the
  // write below would store nothing.
  ega.OutByte(0x3C4 + 0x100, kMapMask);
  ega.OutByte(0x3C5 + 0x100, 0x00);
  ega.WriteVideoMemory(0x20, 0x99);
  EXPECT_EQ(Planes(0x20), (std::array<std::uint8_t, 4>{0x99, 0x99, 0x99, 0x99}));
  EXPECT_EQ(ega.start_offset(), before.start_offset);
}

TEST_F(EgaTest, ModeSetRestoresTheRegisterDefaults) {
  SetMapMask(0x01);
  SetWriteMode(1);
  SetReadMap(3);
  ega.OutWord(kCrtcIndex, 0x800C);
  ega.OutByte(kAttribute, 0x00);  // palette handed to the CPU, display blank
  ega.SetMode(0x10, false);
  EXPECT_EQ(ega.start_offset(), 0);
  EXPECT_TRUE(ega.display_enabled());
  SetPlanes(0x40, {0x01, 0x02, 0x03, 0x04});
  // The read map is back at plane 0, hence 0x01. The read also loads the latches with 01 to 04, so
  // if write mode 1 had survived, the next write would store those and not 0x42; if the mask had
  // survived, only plane 0 would take it.
  EXPECT_EQ(ega.ReadVideoMemory(0x40), 0x01);
  ega.WriteVideoMemory(0x41, 0x42);
  EXPECT_EQ(Planes(0x41), (std::array<std::uint8_t, 4>{0x42, 0x42, 0x42, 0x42}));
}

}  // namespace
}  // namespace vexal::machine
