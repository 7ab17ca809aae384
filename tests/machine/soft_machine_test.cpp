/*
 * Runs the assembled machine and checks that its parts work together: the platform bundle, the
 * separation of two machines, and the frames handed to the front end. Time comes from each front
 * end's own clock, which the tests advance by hand. Frames are presented from inside calls the
 * program makes anyway, such as a key request or a read of the status port, at most once per
 * retrace. The last test follows the screenshot, which falls back on the last graphics screen
 * while a text mode is set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/retrace_timing.h"
#include "platform/video_bios.h"
#include "support/test_machine.h"

namespace vexal::machine {
namespace {

TEST(SoftMachine, TheBundleReachesTheMachinesOwnParts) {
  test::TestMachine t;
  const platform::Platform platform = t.machine.platform();
  // Addresses are compared, not values: what a program does through the bundle must happen to the
  // machine's own parts.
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
  // From here to the clock, only the first machine is touched: a pixel, the page, a key and the
  // time. Each must then be missing from the second.
  a.video_bios.WritePixel(0, 639, 255, 15);
  // The low byte selects CRTC register 0x0C, the high half of the start address, and the high byte
  // 0x80 is its value: the display starts at 0x8000, page 1.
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
  // Retrace 1 passes without a call, so it gets no frame: the next one is number 2 and the total
  // is 2, not 3.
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
  // Rendering inside the callback catches the planes at the moment of presentation, not as they
  // are when the test ends.
  t.front_end.on_present = [&](const Frame& frame) {
    RenderFrame(frame, std::span<Rgb, kScreenPixels>(pixels.data(), kScreenPixels));
  };
  platform.video_bios.WritePixel(1, 3, 2, 14);  // on page 1, not shown yet
  platform.ega.OutWord(platform::ega_port::kCrtcIndex, 0x800C);
  // The body is empty because reading the port does the work: it lets time go on and presents the
  // frame when a retrace is due.
  while (!(platform.ega.InByte(platform::ega_port::kInputStatus) & platform::kVerticalRetrace)) {
  }
  // Colour 14 goes through the default palette, whose entry 14 is 0x3E.
  EXPECT_EQ(pixels[2 * kScreenWidth + 3], EgaColourToRgb(0x3E));
  EXPECT_EQ(pixels[2 * kScreenWidth + 4], Rgb{});
}

// A run that ends by restoring the text mode still has its final picture:
// the graphics screen as the last mode set found it, page and palette
// included, while later drawing in the text mode does not reach it.
TEST(SoftMachine, TheScreenshotOfATextModeIsTheLastGraphicsScreen) {
  test::TestMachine t;
  platform::Platform platform = t.machine.platform();
  std::vector<Rgb> pixels(kScreenPixels);
  const auto render = [&](const Frame& frame) {
    RenderFrame(frame, std::span<Rgb, kScreenPixels>(pixels.data(), kScreenPixels));
    return pixels[2 * kScreenWidth + 3];
  };
  EXPECT_EQ(t.machine.ScreenshotFrame().video_mode, platform::kTextMode);  // no graphics shown yet
  EXPECT_EQ(render(t.machine.ScreenshotFrame()), Rgb{});

  platform.video_bios.SetVideoMode(platform::kEgaGraphicsMode);
  platform.video_bios.WritePixel(1, 3, 2, 14);
  platform.ega.OutWord(platform::ega_port::kCrtcIndex, 0x800C);  // page 1 on display
  EXPECT_EQ(render(t.machine.ScreenshotFrame()), EgaColourToRgb(0x3E));

  platform.video_bios.SetVideoMode(platform::kTextMode);
  t.machine.ega().SetPlaneByte(0, 0x8000 + 2 * 80, 0xFF);
  EXPECT_EQ(t.machine.CurrentFrame().video_mode, platform::kTextMode);
  const Frame shot = t.machine.ScreenshotFrame();
  EXPECT_EQ(shot.video_mode, platform::kEgaGraphicsMode);
  EXPECT_EQ(shot.start_offset, 0x8000);
  EXPECT_EQ(render(shot), EgaColourToRgb(0x3E));
  EXPECT_EQ(pixels[2 * kScreenWidth], Rgb{});

  // Back in graphics, the display as it stands again.
  platform.video_bios.SetVideoMode(platform::kEgaGraphicsMode);
  // Setting the mode has put the display back on page 0 and cleared the planes, so the saved
  // picture is no longer used.
  EXPECT_EQ(t.machine.ScreenshotFrame().start_offset, 0);
  EXPECT_EQ(render(t.machine.ScreenshotFrame()), Rgb{});
}

}  // namespace
}  // namespace vexal::machine
