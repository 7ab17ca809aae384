// The picture window: it opens downwards from scan line 14 like a blind,
// always showing the bottom rows of the picture, with the menu bar hanging
// from its lower edge and the text behind both. Every step of its edge is
// built on the hidden page and shown whole at a retrace; what the window
// and the bar uncover comes back from TextStore, the moved picture rows
// are copied through the latches from the page on display, and new rows
// roll in from PlaneBuffers.
//
// PictureCommand (host service 3) loads and shows pictures, opens, halves
// and closes the window with animations that accelerate through StepTable
// and decelerate through it again, and sets their speed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "console/console.h"
#include "pictures/picture_areas.h"
#include "pictures/picture_loader.h"
#include "platform/ega.h"
#include "platform/snapshot_stream.h"

namespace vexal::pictures {

// Step sizes in scan lines at speed 0; StepTable[0] ends the walk back.
inline constexpr std::array<std::uint8_t, 28> kStepTable = {
    0, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 9, 15};
inline constexpr unsigned kLastStep = kStepTable.size() - 1;

inline constexpr std::uint16_t kWindowTop = 14;       // the first line below the status row
inline constexpr std::uint16_t kBottomRowsLine = 308; // the last three text rows: never covered
inline constexpr std::uint16_t kMenuBarLines = 21;

// PictureCommand's sub-commands (D2.b).
enum class PictureSubcommand : std::uint8_t {
  kShow = 0,      // D1.b non-zero: load picture D0.b and open; 0: close and hide
  kClose = 1,
  kHalve = 2,
  kOpenFull = 3,
  kOpenHalfway = 4,
  kFaster = 5,
  kSlower = 6,
};

// What a picture command did to the window, for a front end that reports
// it (a driving program's events): the picture loaded into it, the window
// closed, or its height changed.
struct PictureReport {
  enum class Change { kShown, kHidden, kResized };
  Change change;
  std::uint8_t picture;      // the picture last loaded into the window
  std::uint16_t window_rows;  // its height now, in scan lines
};

class PictureWindow final : public console::PictureWindowHooks {
 public:
  PictureWindow(platform::Ega& ega, console::Console& console, PictureLoader& loader, const PictureWorkAreas& areas);

  // Host service 3: D0.b picture, D1.b show or hide (sub-command 0), D2.b
  // the sub-command. Ends, whatever the sub-command, with the pointer back
  // in its column and no higher than the line below the window.
  void PictureCommand(std::uint8_t picture, std::uint8_t show, std::uint8_t subcommand);

  // Moves the window's lower edge by `lines` (positive grows it), clamped
  // to 0 and the picture's height; on return the new state is on display.
  void ScrollPictureWindow(std::int8_t lines) override;

  // console::PictureWindowHooks
  std::uint16_t WindowRows() override { return window_rows_; }
  std::uint16_t WindowBytes() override { return window_bytes_; }
  void ClearLastDelta() override { last_delta_ = 0; }

  // Called at the end of each picture command that loaded a picture or
  // changed the window's height.
  void set_observer(std::function<void(const PictureReport&)> observer) { observer_ = std::move(observer); }

  std::uint16_t picture_lines() const { return picture_lines_; }
  std::uint16_t picture_bytes() const { return picture_bytes_; }
  std::uint8_t scroll_speed() const { return scroll_speed_; }


  // Its part of a snapshot of the whole machine (platform/snapshot_stream.h).
  void SaveState(platform::SnapshotWriter& out) const;
  void LoadState(platform::SnapshotReader& in);

 private:
  // The fields of its snapshot part (see SaveState), for both streams.
  template <class Self, class Stream>
  static void Transfer(Self& self, Stream& stream);
  int Step(unsigned k) const { return kStepTable[k] << scroll_speed_; }
  void Close(int midpoint);
  void Open(int midpoint);
  void Scroll(int lines);
  bool ShowPicture(std::uint8_t picture);  // false: the picture is on no disk

  void CopyPages(std::uint16_t from, std::uint16_t to, std::uint16_t bytes);
  void CopyFromTextStore(std::uint16_t store_offset, std::uint16_t to, std::uint16_t bytes);
  void SetMapMask(std::uint8_t planes);

  platform::Ega& ega_;
  console::Console& console_;
  PictureLoader& loader_;
  PictureWorkAreas areas_;

  std::uint16_t window_rows_ = 0;    // WindowRows
  std::uint16_t window_bytes_ = 0;   // WindowBytes
  std::uint16_t picture_lines_ = 0;  // PictureLines
  std::uint16_t picture_bytes_ = 0;  // PictureBytes
  std::uint8_t scroll_speed_ = 1;    // ScrollSpeed
  std::int16_t last_delta_ = 0;      // LastDelta
  std::int16_t previous_delta_ = 0;  // PreviousDelta
  std::uint8_t loaded_picture_ = 0;
  std::function<void(const PictureReport&)> observer_;
};

}  // namespace vexal::pictures
