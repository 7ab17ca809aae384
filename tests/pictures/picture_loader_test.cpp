// Loading pictures on the software machine: which file is opened and with
// which disk's entry, the disk prompt and its retry, the notice, the title
// page, and the prompt routine the loader and the error handler share.
#include "pictures/picture_loader.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/not_a_file.h"
#include "support/picture_records.h"
#include "support/picture_rig.h"
#include "support/temp_directory.h"

namespace vexal::pictures {
namespace {

using namespace std::string_literals;
using test::NoDisk;

constexpr std::uint32_t kDisk2Offset = 7;  // disk 2 records sit after 7 bytes of filler

class PictureLoaderTest : public ::testing::Test {
 protected:
  PictureLoaderTest() { rig_.front_end.AnswerAnyKeyWaits({.ascii = ' ', .scan = 0x39}); }

  // Drives A, C and D in folders of the test's directory, and a printer.
  machine::MachineConfig Config() {
    machine::MachineConfig config;
    config.current_directory = dir_.path();
    config.printer = &printer_;
    for (char drive : {'A', 'C', 'D'}) config.drive_directories[drive] = dir_.path() / std::string(1, drive);
    return config;
  }

  // Picture `number` on the disks asked for.
  void Place(unsigned number, bool disk1, bool disk2) {
    if (disk1) std::fill_n(rig_.index.begin() + 4 * number, 4, 0);
    if (disk2) {
      std::fill_n(rig_.index.begin() + 128 + 4 * number, 4, 0);
      rig_.index[128 + 4 * number] = kDisk2Offset;
    }
  }
  // A picture file whose pictures have palette register 1 = `marker`.
  void WriteFile(const std::string& relative, unsigned disk, std::uint8_t marker) {
    const std::vector<std::uint8_t> record = test::PlainPicture(160, 10, marker);
    std::string bytes = disk == 2 ? std::string(kDisk2Offset, '\x7F') : "";
    bytes.append(record.begin(), record.end());
    dir_.Write(relative, bytes);
  }
  // The marker of the file the last load read.
  unsigned Loaded() const {
    for (unsigned marker = 0; marker < 64; ++marker) {
      if (ToPaletteRegister(static_cast<std::uint8_t>(marker)) == rig_.loader.header().palette[1]) return marker;
    }
    return 99;
  }

  test::TempDirectory dir_;
  std::ostringstream printer_;
  test::PictureRig rig_{Config()};
};

std::string Erase(std::size_t cells) {
  std::string out;
  for (std::size_t i = 0; i < cells; ++i) out += "\b \b";
  return out;
}

TEST_F(PictureLoaderTest, FileChoiceFollowsTheDisksAndThePathsFirstBytes) {
  // Markers: 1 the first path's file, 2 "A:\DISK1.PIX", 3 the second path's
  // file, 4 "A:\DISK2.PIX". Disk 2 files hold their record at offset 7, so
  // a file read with the other disk's entry shows as a wrong marker.
  struct Case {
    bool on1, on2;
    std::string path1, path2;
    std::set<std::string> present;  // of c1 a1 c2 d2 a2
    unsigned expected;
  };
  const Case cases[] = {
      {true, false, "C:\\GAME\\DISK1.PIX", "", {"c1", "a1"}, 1},
      {true, false, "", "", {"c1", "a1"}, 2},
      {true, false, "C:\\GAME\\DISK1.PIX", "", {"a1", "d2", "a2"}, 2},
      {false, true, "C:\\GAME\\DISK1.PIX", "D:\\DISK2.PIX", {"c1", "a1", "d2", "a2"}, 3},
      {false, true, "", "", {"c1", "a1", "a2"}, 4},
      // Both disks: D after C, so the second path first.
      {true, true, "C:\\GAME\\DISK1.PIX", "D:\\DISK2.PIX", {"c1", "a1", "d2", "a2"}, 3},
      {true, true, "C:\\GAME\\DISK1.PIX", "D:\\DISK2.PIX", {"c1", "a1", "a2"}, 1},
      // The same first byte: the first path first.
      {true, true, "C:\\GAME\\DISK1.PIX", "C:\\DISK2.PIX", {"c1", "c2", "a1", "a2"}, 1},
      // Lower case compares above upper case: c after D.
      {true, true, "c:\\game\\disk1.pix", "D:\\DISK2.PIX", {"c1", "d2"}, 1},
      {true, true, "C:\\GAME\\DISK1.PIX", "d:\\disk2.pix", {"c1", "d2"}, 3},
      // Then the floppies, disk 2 first.
      {true, true, "", "", {"a1", "a2"}, 4},
      {true, true, "C:\\GAME\\DISK1.PIX", "D:\\DISK2.PIX", {"a1", "a2"}, 4},
      {true, true, "", "", {"a1"}, 2},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_.path() / "A");
    std::filesystem::remove_all(dir_.path() / "C");
    std::filesystem::remove_all(dir_.path() / "D");
    if (c.present.count("c1")) WriteFile("C/GAME/DISK1.PIX", 1, 1);
    if (c.present.count("a1")) WriteFile("A/DISK1.PIX", 1, 2);
    if (c.present.count("c2")) WriteFile("C/DISK2.PIX", 2, 3);
    if (c.present.count("d2")) WriteFile("D/DISK2.PIX", 2, 3);
    if (c.present.count("a2")) WriteFile("A/DISK2.PIX", 2, 4);
    rig_.index.fill(0xFF);
    Place(5, c.on1, c.on2);
    rig_.path1 = c.path1;
    rig_.path2 = c.path2;
    ASSERT_TRUE(rig_.loader.LoadPicture(5));
    rig_.loader.ClosePictureFile();
    EXPECT_EQ(Loaded(), c.expected) << c.path1 << " " << c.path2 << " " << c.on1 << c.on2;
    EXPECT_EQ(rig_.front_end.any_key_waits_answered(), 0u);
  }
}

TEST_F(PictureLoaderTest, DiskPromptWaitsForAKeyAndTheChoiceStartsAgain) {
  Place(5, true, false);
  rig_.console.output().set_printer_echo(true);
  // The disk goes in while the prompt is on the screen.
  rig_.front_end.on_draw = [&](const std::string& text) {
    if (text.ends_with("press a key")) WriteFile("A/DISK1.PIX", 1, 2);
  };
  const std::uint16_t cursor = rig_.console.screen().text_cursor();
  ASSERT_TRUE(rig_.loader.LoadPicture(5));
  EXPECT_EQ(Loaded(), 2u);
  EXPECT_EQ(rig_.front_end.any_key_waits_answered(), 1u);
  EXPECT_EQ(rig_.loader.disk_prompt(), "Please insert disk 1 and press a key$");
  EXPECT_EQ(rig_.front_end.drawn_text(),
            "Please insert disk 1 and press a key" + Erase(36) + "Thinking about picture..." + Erase(25));
  EXPECT_EQ(rig_.console.screen().text_cursor(), cursor);
  EXPECT_EQ(printer_.str(), "");  // neither the prompt nor the notice is printed
  EXPECT_TRUE(rig_.console.output().printer_echo());
  rig_.loader.ClosePictureFile();
}

TEST_F(PictureLoaderTest, WithoutAPersonTheLoaderGivesUpAfterItsPrompts) {
  Place(5, true, true);
  rig_.prompt_limit = 3;
  rig_.path1 = "C:\\GAME\\DISK1.PIX";
  try {
    rig_.loader.LoadPicture(5);
    FAIL() << "loaded";
  } catch (const NoDisk& no) {
    EXPECT_EQ(no.picture, 5u);
    EXPECT_EQ(no.files, (std::vector<std::string>{"C:\\GAME\\DISK1.PIX", "A:\\DISK2.PIX", "A:\\DISK1.PIX"}));
  }
  EXPECT_EQ(rig_.front_end.any_key_waits_answered(), 3u);
  EXPECT_EQ(rig_.loader.disk_prompt(), "Please insert disk 2 and press a key$");  // on both disks: 2
}

// A picture file that is not a file (a FIFO, a device, a directory) does
// not open: the disk prompt, as for a missing disk, and never a wait on
// the FIFO.
TEST_F(PictureLoaderTest, APictureFileThatIsNoFileIsAskedForAsAMissingDisk) {
  Place(5, true, false);
  rig_.prompt_limit = 3;
  std::filesystem::create_directories(dir_.path() / "A");
  for (const test::NotAFile& c : test::kNotFiles) {
    const std::filesystem::path file = dir_.path() / "A" / "DISK1.PIX";
    c.make(file);
    // In a child with an alarm, so that a load that waits fails the test
    // instead of hanging it.
    const int status = test::RunInChild(10, [&] {
      try {
        rig_.loader.LoadPicture(5);
      } catch (const NoDisk& no) {
        const bool prompted = rig_.front_end.any_key_waits_answered() == 3;
        return no.files == std::vector<std::string>{"A:\\DISK1.PIX"} && prompted ? 0 : 2;
      }
      return 1;
    });
    EXPECT_EQ(status, 0) << c.what << " (1 loaded, 2 not the prompts expected)";
    std::filesystem::remove_all(file);
  }
}

TEST_F(PictureLoaderTest, PictureOnNeitherDiskIsNotLoaded) {
  WriteFile("A/DISK1.PIX", 1, 2);
  WriteFile("A/DISK2.PIX", 2, 4);
  for (unsigned number : {5u, 32u, 255u}) {
    EXPECT_FALSE(rig_.loader.LoadPicture(static_cast<std::uint8_t>(number)));
    EXPECT_FALSE(rig_.loader.ShowTitle(static_cast<std::uint8_t>(number)));
  }
  EXPECT_EQ(rig_.missing, (std::vector<unsigned>{5, 5, 32, 32, 255, 255}));
  EXPECT_EQ(rig_.front_end.drawn_text(), "");
  EXPECT_EQ(rig_.front_end.any_key_waits_answered(), 0u);
}

TEST_F(PictureLoaderTest, TitleShowsOnTheSecondPageUntilAKey) {
  Place(kTitlePicture, true, false);
  WriteFile("A/DISK1.PIX", 1, 0x30);
  std::vector<machine::Rgb> shown;
  rig_.front_end.on_present = [&](const machine::Frame& frame) {
    if (frame.start_offset != platform::kPageBytes || !shown.empty()) return;
    std::vector<machine::Rgb> pixels(machine::kScreenPixels);
    machine::RenderFrame(frame, std::span<machine::Rgb, machine::kScreenPixels>(pixels));
    shown = {pixels[0], pixels[160], pixels[161], pixels[9 * 640 + 479], pixels[10 * 640 + 200]};
  };
  ASSERT_TRUE(rig_.loader.ShowTitle());
  ASSERT_FALSE(shown.empty());
  const machine::Rgb black = machine::EgaColourToRgb(0);
  EXPECT_EQ(shown[0], black);                                 // outside the band
  EXPECT_EQ(shown[1], machine::EgaColourToRgb(0x24));        // colour 1: 0x30 converted
  EXPECT_EQ(shown[2], machine::EgaColourToRgb(0x38));        // colour 9: 0x15 converted
  EXPECT_EQ(shown[4], black);                                 // below the picture
  EXPECT_EQ(rig_.front_end.drawn_text(), "");  // no notice in title mode
  EXPECT_EQ(rig_.front_end.any_key_waits_answered(), 1u);
  EXPECT_EQ(rig_.front_end.frames().back().start_offset, 0);
  for (std::uint16_t at = 0x8000; at < 0x8000 + 28000; ++at) ASSERT_EQ(rig_.machine.ega().PlaneByte(0, at), 0);
}

TEST_F(PictureLoaderTest, PromptForKeyTakesOneCodeOfAnExtendedKey) {
  rig_.console.PromptForKey("$");
  EXPECT_EQ(rig_.front_end.drawn_text(), "");
  EXPECT_EQ(rig_.front_end.any_key_waits_answered(), 1u);

  rig_.front_end.QueueKey({.ascii = 0, .scan = 0x3B});  // F1: 0, then 3Bh
  rig_.console.PromptForKey("Key?$not shown");
  EXPECT_EQ(rig_.front_end.drawn_text(), "Key?" + Erase(4));
  EXPECT_EQ(rig_.platform.dos.DirectConsoleInput(), std::optional<std::uint8_t>(0x3B));
  EXPECT_EQ(rig_.front_end.any_key_waits_answered(), 1u);
}

}  // namespace
}  // namespace vexal::pictures
