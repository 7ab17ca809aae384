#include <gtest/gtest.h>

#include "machine/retrace_timing.h"
#include "support/test_machine.h"

namespace vexal::machine {
namespace {

TEST(SoftMachine, TheBundleReachesTheMachinesOwnParts) {
  test::TestMachine t;
  const platform::Platform platform = t.machine.platform();
  EXPECT_EQ(&platform.ega, &t.machine.ega());
  EXPECT_EQ(&platform.dos, &t.machine.dos());
  EXPECT_EQ(&platform.video_bios, &t.machine.video_bios());
  EXPECT_EQ(&platform.keyboard_bios, &t.machine.keyboard_bios());
  EXPECT_EQ(&platform.printer_bios, &t.machine.printer_bios());
  EXPECT_EQ(&platform.mouse_driver, &t.machine.mouse_driver());
}

TEST(SoftMachine, TwoMachinesRunSideBySide) {
  test::TestMachine first;
  test::TestMachine second;
  platform::Platform a = first.machine.platform();
  platform::Platform b = second.machine.platform();
  a.video_bios.SetVideoMode(platform::kEgaGraphicsMode);
  b.video_bios.SetVideoMode(platform::kEgaGraphicsMode);
  a.video_bios.WritePixel(0, 639, 255, 15);
  a.ega.OutWord(platform::ega_port::kCrtcIndex, 0x800C);
  first.machine.PushKey({.ascii = 'x', .scan = 0x2D});
  first.front_end.clock().Advance(RetraceStart(5));

  EXPECT_EQ(a.video_bios.ReadPixel(0, 639, 255), 15);
  EXPECT_EQ(b.video_bios.ReadPixel(0, 639, 255), 0);
  EXPECT_EQ(second.machine.CurrentFrame().start_offset, 0);
  EXPECT_EQ(b.keyboard_bios.KeyStatus(), std::nullopt);
  EXPECT_EQ(a.keyboard_bios.KeyStatus()->ascii, 'x');
  EXPECT_EQ(first.machine.CurrentFrame().retrace, 5u);
  EXPECT_EQ(second.machine.CurrentFrame().retrace, 0u);
}

TEST(SoftMachine, AProgramWaitingForAKeyStillShowsFrames) {
  test::TestMachine t;
  t.machine.video_bios().SetVideoMode(platform::kEgaGraphicsMode);
  t.machine.dos().DirectConsoleInput();
  ASSERT_EQ(t.front_end.frames().size(), 1u);
  t.front_end.clock().Advance(RetraceStart(2) + 5);
  t.machine.dos().DirectConsoleInput();
  t.machine.dos().DirectConsoleInput();  // same retrace: no second frame
  ASSERT_EQ(t.front_end.frames().size(), 2u);
  EXPECT_EQ(t.front_end.frames().back().retrace, 2u);
  EXPECT_EQ(t.front_end.frames().back().video_mode, platform::kEgaGraphicsMode);
}

TEST(SoftMachine, PresentedFramesShowThePlanesAsTheyStandAtTheRetrace) {
  test::TestMachine t;
  platform::Platform platform = t.machine.platform();
  platform.video_bios.SetVideoMode(platform::kEgaGraphicsMode);
  std::vector<Rgb> pixels(kScreenPixels);
  t.front_end.on_present = [&](const Frame& frame) {
    RenderFrame(frame, std::span<Rgb, kScreenPixels>(pixels.data(), kScreenPixels));
  };
  platform.video_bios.WritePixel(1, 3, 2, 14);  // on page 1, not shown yet
  platform.ega.OutWord(platform::ega_port::kCrtcIndex, 0x800C);
  while (!(platform.ega.InByte(platform::ega_port::kInputStatus) & platform::kVerticalRetrace)) {
  }
  EXPECT_EQ(pixels[2 * kScreenWidth + 3], EgaColourToRgb(0x3E));
  EXPECT_EQ(pixels[2 * kScreenWidth + 4], Rgb{});
}

}  // namespace
}  // namespace vexal::machine
