// LoadPicture: finds the picture's file on one of the two disks, asks for a
// disk when neither file opens, reads the record, and decodes it with the
// notice "Thinking about picture..." on the screen (window mode), or shows
// it full screen on the second page until a key is pressed (title mode).
//
// The file choice, for a picture on disk 1 only: PicturePath1, then
// "A:\DISK1.PIX"; on disk 2 only the same with 2. On both disks the two
// configured paths go first, the one whose first byte is greater first (ties
// to disk 1), then "A:\DISK2.PIX" and "A:\DISK1.PIX". Each file is read with
// its own disk's entry. When nothing opens, "Please insert disk X and press
// a key" names the disk (2 for a picture on both), and after the key the
// choice starts again. As with the game files, a link to a picture file is
// followed and a FIFO, a device or a directory does not open.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "pictures/picture_areas.h"
#include "pictures/picture_decoder.h"
#include "platform/platform.h"
#include "platform/snapshot_stream.h"

namespace vexal::pictures {

inline constexpr std::string_view kThinkingNotice = "Thinking about picture...$";
inline constexpr std::size_t kThinkingNoticeLength = 25;
inline constexpr std::string_view kDiskPromptText = "Please insert disk X and press a key$";
inline constexpr std::size_t kDiskDigitAt = kDiskPromptText.find('X');
inline constexpr std::string_view kFloppyPath1 = "A:\\DISK1.PIX";
inline constexpr std::string_view kFloppyPath2 = "A:\\DISK2.PIX";

// What the loader needs of the system around it.
class PictureLoaderHost {
 public:
  virtual ~PictureLoaderHost() = default;
  virtual std::string_view picture_path1() = 0;  // PicturePath1; may be empty
  virtual std::string_view picture_path2() = 0;  // PicturePath2
  virtual std::span<const std::uint8_t, kPictureIndexBytes> picture_index() = 0;
  virtual PictureWorkAreas picture_areas() = 0;
  // Disk prompts for one picture, in a row, after which nobody is expected
  // to change a disk (a run without a person at the keyboard); none for no
  // limit.
  virtual std::optional<unsigned> disk_prompt_limit() = 0;
  // Ends the run, with status 1, when the limit is reached: `files` are the
  // DOS names that were tried.
  [[noreturn]] virtual void NoDiskComing(unsigned picture, const std::vector<std::string>& files) = 0;
  // Says that a picture the game asked for is on neither disk.
  virtual void PictureMissing(unsigned picture) = 0;
};

class PictureLoader {
 public:
  PictureLoader(platform::Platform& platform, console::Console& console, PictureLoaderHost& host);

  // Window mode: returns with the picture in PlaneBuffers, its palette
  // loaded, the notice erased and the file still open; false when the
  // picture is on neither disk (numbers above 31 included): then nothing is
  // read, shown or changed.
  bool LoadPicture(std::uint8_t number);
  // Title mode: shows the picture on the second page until a key, then
  // clears that page and closes the file. False as above.
  bool ShowTitle(std::uint8_t number = kTitlePicture);
  // Whether the index puts the picture on either disk; when it does not,
  // the host is told the picture is missing.
  bool IsOnADisk(std::uint8_t number);
  // Closes the file a window-mode load left open.
  void ClosePictureFile();

  const PictureHeader& header() const { return header_; }  // PictureLines, the band
  std::string_view disk_prompt() const { return prompt_; }


  // Its part of a snapshot of the whole machine (platform/snapshot_stream.h).
  void SaveState(platform::SnapshotWriter& out) const;
  void LoadState(platform::SnapshotReader& in);

 private:
  struct Choice {
    std::string_view path;
    unsigned disk;
  };
  bool Load(std::uint8_t number, PictureMode mode);
  bool OpenPictureFile(std::uint8_t number, std::vector<std::string>& tried);
  void ReadRecordAndDecode(std::uint32_t offset, PictureMode mode);
  void DisplayTitle();

  platform::Platform& platform_;
  console::Console& console_;
  PictureLoaderHost& host_;
  PictureDecoder decoder_;
  PictureHeader header_;
  std::optional<platform::FileHandle> file_;  // the open picture file
  std::uint32_t entry_offset_ = 0;            // its disk's entry
  std::string prompt_{kDiskPromptText};
};

}  // namespace vexal::pictures
