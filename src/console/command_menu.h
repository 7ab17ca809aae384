// The command-word menu: a bar with four column titles hangs below the
// picture window; during line input a click on a title unrolls a
// scroll-shaped drop-down with three command words, and a click on one
// enters it as if it had been typed. What had been typed comes back on the
// next line.
//
// Images are (mask, image) byte pairs, one pair per 8 pixels: a screen byte
// becomes (screen AND mask) OR image. The words are drawn into the images
// once, black on the white fields.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/line_input.h"
#include "console/pointer.h"
#include "console/text_screen.h"
#include "platform/ega.h"
#include "platform/snapshot_stream.h"

namespace vexal::console {

inline constexpr unsigned kMenuColumns = 4;
inline constexpr unsigned kMenuBarLines = 21;
inline constexpr unsigned kDropDownLines = 69;
inline constexpr unsigned kDropDownPairs = 12;  // 96 pixels
inline constexpr unsigned kDropDownTab = 42;     // the line where the tab begins
inline constexpr std::uint8_t kNoItem = 255;

// MenuWords: column c has items 4c..4c+2 and its title at 4c+3; the last
// letter of each word has bit 7 set.
inline constexpr std::string_view kMenuWords =
    "Qui\xF4Sav\xE5Restor\xE5" "File\xF3"
    "Norma\xEC" "Brie\xE6" "Verbos\xE5" "Tex\xF4"
    "Titl\xE5" "Faste\xF2Slowe\xF2Graphic\xF3"
    "Hin\xF4Printe\xF2" "Credit\xF3Goodie\xF3";

// Word `index` (0-15) of MenuWords, without the bit 7 of its last letter.
std::string_view MenuWord(unsigned index, std::array<char, 16>& buffer);

struct MenuImages {
  std::array<std::uint8_t, 2 * 80 * kMenuBarLines> bar{};  // MenuBar
  std::array<std::array<std::uint8_t, 2 * kDropDownPairs * kDropDownLines>, kMenuColumns> drop_downs{};
};

// BuildMenus: the artwork with the words drawn in.
MenuImages BuildMenus();

class MenuHost {
 public:
  virtual ~MenuHost() = default;
  virtual std::uint16_t WindowRows() = 0;
};

class CommandMenu {
 public:
  CommandMenu(platform::Ega& ega, TextScreen& screen, Pointer& pointer, LineInput& line_input, MenuHost& host);

  // DrawMenuBar: the bar at line 14 + WindowRows of the display page.
  void DrawMenuBar();
  // MenuPoll: with a click on the bar runs the menu until it closes; true
  // when a word was chosen (it is then in the line, and the key wait ends
  // the line).
  bool MenuPoll();

  const MenuImages& images() const { return images_; }
  std::uint8_t open_column() const { return open_column_; }


  // Its part of a snapshot of the whole machine (platform/snapshot_stream.h).
  void SaveState(platform::SnapshotWriter& out) const;
  void LoadState(platform::SnapshotReader& in);

 private:
  // The fields of its snapshot part (see SaveState), for both streams.
  template <class Self, class Stream>
  static void Transfer(Self& self, Stream& stream);
  std::uint16_t Top() { return static_cast<std::uint16_t>(kTextTop + host_.WindowRows()); }
  std::uint16_t DropDownAt(unsigned line) {
    return static_cast<std::uint16_t>(screen_.display_page() + 80 * (Top() + line) + 4 + 20 * open_column_);
  }
  void DrawDropDownFrame(unsigned first_image_line);
  void Highlight(std::uint8_t item);
  void Choose(unsigned item);
  void Retrace2();
  std::uint16_t Buttons(const platform::MouseStatus& status);

  static constexpr std::uint16_t kTextTop = 14;

  platform::Ega& ega_;
  TextScreen& screen_;
  Pointer& pointer_;
  LineInput& line_input_;
  MenuHost& host_;
  MenuImages images_;
  std::array<std::uint8_t, kDropDownLines * kDropDownPairs> under_{};  // DropDownUnder
  std::uint8_t open_column_ = 0;                                       // OpenColumn
  std::uint8_t highlighted_ = kNoItem;
};

}  // namespace vexal::console
