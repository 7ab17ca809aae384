// The picture window on the software machine: the animations' steps, the
// sub-commands, dragging, and what each step leaves on the screen.
#include "pictures/picture_window.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "support/picture_records.h"
#include "support/picture_rig.h"
#include "support/temp_directory.h"

namespace vexal::pictures {
namespace {

class PictureWindowTest : public ::testing::Test {
 protected:
  PictureWindowTest() {
    rig_.prompt_limit = 0;
    // Text behind the window: a pattern that tells the stored lines apart.
    for (std::size_t i = 0; i < rig_.text_store.size(); ++i) {
      rig_.text_store[i] = static_cast<std::uint8_t>(i * 13 + i / 80);
    }
    rig_.StartKeyboardPointer();
    rig_.console.set_picture_window(&window_);
    // Pictures 1 (266 lines), 2 (100 lines), 3 (40 lines) on disk 1.
    std::string file;
    for (auto [number, lines] : {std::pair{1u, 266u}, {2u, 100u}, {3u, 40u}}) {
      const auto offset = static_cast<std::uint32_t>(file.size());
      for (unsigned b = 0; b < 4; ++b) rig_.index[4 * number + b] = static_cast<std::uint8_t>(offset >> (8 * b));
      const std::vector<std::uint8_t> record = test::PlainPicture(320, lines);
      file.append(record.begin(), record.end());
    }
    dir_.Write("DISK1.PIX", file);
    rig_.front_end.on_present = [this](const machine::Frame&) {
      if (heights_.empty() || heights_.back() != window_.WindowRows()) heights_.push_back(window_.WindowRows());
    };
  }

  // The steps the window took since the last call, as signed line counts.
  std::vector<int> Steps() {
    std::vector<int> steps;
    for (std::size_t i = 1; i < heights_.size(); ++i) steps.push_back(int(heights_[i]) - int(heights_[i - 1]));
    heights_ = {window_.WindowRows()};
    return steps;
  }
  void Command(std::uint8_t sub, std::uint8_t picture = 0, std::uint8_t show = 1) {
    heights_ = {window_.WindowRows()};
    window_.PictureCommand(picture, show, sub);
  }

  std::uint8_t Screen(unsigned plane, unsigned line, unsigned byte) {
    const auto offset = static_cast<std::uint16_t>(rig_.console.screen().display_page() + 80 * line + byte);
    return rig_.machine.ega().PlaneByte(plane, offset);
  }

  // Drive A and the current directory: the test's directory.
  machine::MachineConfig Config() {
    machine::MachineConfig config;
    config.current_directory = dir_.path();
    config.drive_directories['A'] = dir_.path();
    return config;
  }

  test::TempDirectory dir_;
  test::PictureRig rig_{Config()};
  PictureWindow window_{rig_.platform.ega, rig_.console, rig_.loader, rig_.buffers->areas()};
  std::vector<std::uint16_t> heights_;
};

std::vector<int> Negated(std::vector<int> steps) {
  for (int& s : steps) s = -s;
  return steps;
}

TEST_F(PictureWindowTest, OpeningAndClosingAccelerateAndDecelerate) {
  const std::vector<int> speed1 = {4, 4, 4, 6, 6, 6, 8, 8, 8, 8, 10, 10, 10, 10, 10, 12, 18,
                                   12, 10, 10, 10, 10, 10, 8, 8, 8, 8, 6, 6, 6, 4, 4, 4};
  Command(0, 1);  // load picture 1 and open it to its full height
  EXPECT_EQ(window_.WindowRows(), 266);
  EXPECT_EQ(Steps(), speed1);
  Command(1);
  EXPECT_EQ(window_.WindowRows(), 0);
  EXPECT_EQ(Steps(), Negated(speed1));

  Command(3);  // sub-command 3 from closed is the same opening
  EXPECT_EQ(Steps(), speed1);
  Command(5);
  Command(5);  // speed 3
  Command(5);  // stays 3
  EXPECT_EQ(window_.scroll_speed(), 3);
  Command(1);
  EXPECT_EQ(Steps(), Negated({16, 16, 16, 24, 24, 24, 26, 24, 24, 24, 16, 16, 16}));

  for (int i = 0; i < 4; ++i) Command(6);
  EXPECT_EQ(window_.scroll_speed(), 0);
  Command(3);
  Command(1);
  const std::vector<int> speed0 = Steps();
  EXPECT_EQ(speed0.size(), 52u);
  EXPECT_EQ(*std::min_element(speed0.begin(), speed0.end()), -9);
  EXPECT_EQ(std::count(speed0.begin(), speed0.end(), -9), 2);
  EXPECT_EQ(std::accumulate(speed0.begin(), speed0.end(), 0), -266);
}

TEST_F(PictureWindowTest, HalvingAndOpeningFromAHalf) {
  Command(0, 1);
  Command(2);
  EXPECT_EQ(window_.WindowRows(), 132);
  Command(1);
  window_.ScrollPictureWindow(127);
  window_.ScrollPictureWindow(6);
  EXPECT_EQ(window_.WindowRows(), 133);
  Command(3);
  EXPECT_EQ(window_.WindowRows(), 265);  // 266 - 133 is odd
  Command(4);
  EXPECT_EQ(window_.WindowRows(), 265);  // m = 265 + 0: nothing to do
  Command(7);
  Command(255);
  EXPECT_EQ(window_.WindowRows(), 265);
}

TEST_F(PictureWindowTest, ScrollIsClampedToThePicture) {
  Command(0, 1);
  Command(1);
  window_.ScrollPictureWindow(100);
  window_.ScrollPictureWindow(100);
  window_.ScrollPictureWindow(36);
  EXPECT_EQ(window_.WindowRows(), 236);
  window_.ScrollPictureWindow(50);  // 30 short of 266
  EXPECT_EQ(window_.WindowRows(), 266);
  window_.ScrollPictureWindow(-128);
  window_.ScrollPictureWindow(-128);
  window_.ScrollPictureWindow(-128);
  EXPECT_EQ(window_.WindowRows(), 0);
  EXPECT_EQ(window_.WindowBytes(), 0);
}

TEST_F(PictureWindowTest, ALongDragBetweenTwoPollsMovesTheWindowAllTheWay) {
  Command(0, 1);
  console::Pointer& pointer = rig_.console.pointer();
  pointer.set_mouse_in_use(true);
  rig_.machine.mouse_driver().Reset();
  pointer.Start();
  pointer.set_position(40, 14 + 266);
  pointer.SyncMousePosition();
  rig_.machine.SetMouseButtons(2);

  rig_.machine.MoveMouseTo(40, 14 + 66);  // 200 lines up
  heights_ = {window_.WindowRows()};
  pointer.PointerPoll();
  EXPECT_EQ(window_.WindowRows(), 66);
  EXPECT_EQ(Steps(), (std::vector<int>{-127, -73}));
  EXPECT_EQ(pointer.y(), 14 + 66);

  rig_.machine.MoveMouseTo(40, 14 + 216);  // 150 lines down
  pointer.PointerPoll();
  EXPECT_EQ(window_.WindowRows(), 216);
  EXPECT_EQ(Steps(), (std::vector<int>{127, 23}));
  EXPECT_EQ(pointer.y(), 14 + 216);
  EXPECT_EQ(pointer.MouseCall(3).y, 14 + 216);
}

TEST_F(PictureWindowTest, HiddenPictureStaysClosedAndANewOneKeepsTheHeight) {
  Command(0, 1);
  Command(0, 0, 0);  // hide
  EXPECT_EQ(window_.WindowRows(), 0);
  EXPECT_EQ(window_.picture_bytes(), 0);
  Command(3);
  Command(4);
  window_.ScrollPictureWindow(20);
  EXPECT_EQ(window_.WindowRows(), 0);

  Command(0, 1);
  window_.ScrollPictureWindow(-128);
  window_.ScrollPictureWindow(-38);
  EXPECT_EQ(window_.WindowRows(), 100);
  Command(0, 1);  // the same height again
  EXPECT_EQ(window_.WindowRows(), 100);
  Command(0, 3);  // a picture of 40 lines cannot reach the midpoint of 100
  EXPECT_EQ(window_.WindowRows(), 40);
  Command(0, 2);  // 100 lines, opened to the 40 the window had
  EXPECT_EQ(window_.WindowRows(), 40);
  Command(0, 9);  // on neither disk: nothing changes
  EXPECT_EQ(window_.WindowRows(), 40);
  EXPECT_EQ(window_.picture_lines(), 100);
}

TEST_F(PictureWindowTest, StepsShowThePictureBottomRowsAndBringTheTextBack) {
  Command(0, 2);  // 100 lines: plane rows 166 to 265
  ASSERT_EQ(window_.WindowRows(), 100);
  const PictureWorkAreas areas = rig_.buffers->areas();
  // The bar over the text at bar line `line`, byte `byte`.
  const console::MenuImages& menu = rig_.console.menu().images();
  auto bar = [&](unsigned line, unsigned byte, unsigned store_at) {
    return static_cast<std::uint8_t>((rig_.text_store[store_at] & menu.bar[2 * (80 * line + byte)]) |
                                     menu.bar[2 * (80 * line + byte) + 1]);
  };
  for (unsigned k = 0; k < 4; ++k) {
    for (unsigned line = 14; line < 114; ++line) {
      for (unsigned byte = 0; byte < 80; byte += 7) {
        ASSERT_EQ(Screen(k, line, byte), areas.plane(PictureMode::kWindow, k)[80 * (166 + line - 14) + byte])
            << k << " " << line << " " << byte;
      }
    }
    // Below the window the menu bar, then the text from TextStore, in
    // every plane.
    for (unsigned line = 114; line < 135; ++line) ASSERT_EQ(Screen(k, line, 5), bar(line - 114, 5, 80 * (line - 14) + 5)) << line;
    for (unsigned line = 135; line < 308; ++line) {
      ASSERT_EQ(Screen(k, line, 5), rig_.text_store[80 * (line - 14) + 5]) << line;
    }
  }
  Command(2);  // half: 50 lines, the picture's last 50 rows
  ASSERT_EQ(window_.WindowRows(), 50);
  for (unsigned line = 14; line < 64; ++line) {
    ASSERT_EQ(Screen(1, line, 40), areas.plane(PictureMode::kWindow, 1)[80 * (216 + line - 14) + 40]) << line;
  }
  Command(1);
  for (unsigned k = 0; k < 4; ++k) {
    for (unsigned line = 14; line < 308; ++line) {
      for (unsigned byte = 0; byte < 80; byte += 3) {
        const std::uint8_t text = rig_.text_store[80 * (line - 14) + byte];
        ASSERT_EQ(Screen(k, line, byte), line < 35 ? bar(line - 14, byte, 80 * (line - 14) + byte) : text)
            << k << " " << line << " " << byte;
      }
    }
  }
}

TEST_F(PictureWindowTest, PointerRidesTheEdgeAndGoesBackAfterTheCommand) {
  console::Pointer& pointer = rig_.console.pointer();
  pointer.set_position(40, 200);
  Command(0, 1);  // the window ends below the pointer's row
  EXPECT_EQ(pointer.x(), 40);
  EXPECT_EQ(pointer.y(), 280);
  EXPECT_EQ(pointer.MouseCall(3).y, 280);
  pointer.set_position(40, 300);
  Command(2);  // 132 lines: the pointer goes back to its own row
  EXPECT_EQ(pointer.y(), 300);
  EXPECT_EQ(pointer.MouseCall(3).y, 300);
}

}  // namespace
}  // namespace vexal::pictures
