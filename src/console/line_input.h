// Line input: ReadLine and its editor, the type-ahead ring, the blinking
// underline cursor and the recall of the previous command line.
//
// Keys reach the editor as bytes: an ordinary key as its character, Esc as
// 189, an extended key as its scan code plus 128 (the extended code 52
// becomes a backspace). The ring holds keys read ahead of the editor, as DOS
// delivers them, an extended key as 0 and its scan code; both bytes of an
// extended key are always taken into the ring together.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "console/output_stream.h"
#include "platform/keyboard_bios.h"
#include "platform/snapshot_stream.h"

namespace vexal::console {

class LineInputHost {
 public:
  virtual ~LineInputHost() = default;
  virtual void DrawChar(std::uint8_t code) = 0;
  virtual void DrawCharBothPages(std::uint8_t code) = 0;
  // DOS 06h: a key byte if one is waiting, without waiting.
  virtual std::optional<std::uint8_t> ConsoleRead() = 0;
  // DOS 07h: the next key byte, waiting for it.
  virtual std::uint8_t ConsoleWait() = 0;
  // BIOS 01h: the key waiting in the BIOS buffer, left there.
  virtual std::optional<platform::BiosKey> KeyStatus() = 0;
  virtual void WaitRetrace() = 0;
  // Inverts the two lowest lines of the cell at the cursor on the page shown.
  virtual void ToggleUnderline() = 0;
  // The entered line to the printer, in one write.
  virtual void PrintLine(std::span<const std::uint8_t> line) = 0;

  // The pointer while a line is typed, and the menu: none by default.
  virtual void SetPointerVisible(bool on) { static_cast<void>(on); }
  virtual void DrawPointer() {}
  virtual void ErasePointer() {}
  virtual void PointerPoll() {}
  virtual void ClearKeyClick() {}
  // MenuPoll: true when the player chose a word from the menu.
  virtual bool MenuPoll() { return false; }
  // Said after each retrace of the key wait, before the menu and the pointer
  // look at the keys (see platform/input_hints.h).
  virtual void MenuAndPointerLook() {}
  virtual std::uint16_t WindowRows() { return 0; }
};

class LineInput {
 public:
  static constexpr std::size_t kLineBytes = 192;
  static constexpr std::uint8_t kMaxTyped = 191;
  static constexpr std::uint8_t kCarriageReturnCode = 13;

  LineInput(LineInputHost& host, OutputStream& output);

  // Reads and edits one line; on return InputLine holds it with its carriage
  // return and InputCount counts it, the carriage return included.
  void ReadLine();
  // The next character of the input line for the game, reading a new line
  // when it is used up; `plain` is PlainInput for that line.
  std::uint8_t NextInputChar(bool plain);

  // Moves the keys waiting in the BIOS buffer into the ring while there is
  // room.
  void PumpKeyboard();
  // The next key without taking it: from the ring, else the BIOS (0: none).
  std::uint8_t PeekKey();
  // Takes the extended key PeekKey reported, both its bytes: from the ring,
  // or with two console reads.
  void TakeExtendedKey();

  std::span<const std::uint8_t> input_line() const { return {input_line_.data(), input_count_}; }
  std::uint8_t input_count() const { return input_count_; }
  std::span<const std::uint8_t> recall_line() const { return recall_line_; }
  // The line read last as the game was given it, without its carriage
  // return (a word chosen from the menu included).
  std::span<const std::uint8_t> last_line() const {
    const auto end = std::find(input_line_.begin(), input_line_.end() - 1, kCarriageReturnCode);
    return {input_line_.begin(), end};
  }
  std::uint8_t menu_injected() const { return menu_injected_; }

  // Forgets the keys read ahead of the editor (an undo puts the game back
  // at a line read, not the keys typed before it).
  void DiscardTypeAhead() { ring_read_ = ring_write_; }

  // A word chosen from the menu becomes the line: what was typed goes to
  // RecallLine, to come back on the next line, and MenuInjected counts it
  // plus one, which ends the key wait with Enter.
  void ChooseMenuWord(std::string_view word);


  // Its part of a snapshot of the whole machine (platform/snapshot_stream.h).
  void SaveState(platform::SnapshotWriter& out) const;
  void LoadState(platform::SnapshotReader& in);

 private:
  // The fields of its snapshot part (see SaveState), for both streams.
  template <class Self, class Stream>
  static void Transfer(Self& self, Stream& stream);
  std::uint8_t NextKey();
  std::uint8_t NextRawByte();
  void BlinkPhase();
  void Edit();
  void Insert(std::uint8_t key);
  void DeleteLeft();
  void DeleteAtCursor();
  void Left();
  void Right();
  void Recall();
  void Redraw(std::uint8_t from, std::uint8_t blanks);
  bool RingEmpty() const { return ring_read_ == ring_write_; }
  unsigned RingFree() const { return static_cast<std::uint8_t>(ring_read_ - ring_write_ - 1); }

  LineInputHost& host_;
  OutputStream& output_;
  std::array<std::uint8_t, kLineBytes> input_line_{};  // InputLine
  std::uint8_t input_count_ = 0;                       // InputCount
  std::uint16_t input_read_pos_ = 0;                   // InputReadPos
  std::array<std::uint8_t, kLineBytes> recall_line_{13};  // RecallLine
  bool plain_input_ = false;                           // PlainInput
  std::uint8_t menu_injected_ = 0;                     // MenuInjected
  std::array<std::uint8_t, 256> ring_{};               // TypeAheadRing
  std::uint8_t ring_read_ = 0;                         // RingRead
  std::uint8_t ring_write_ = 0;                        // RingWrite
  std::uint8_t cursor_ = 0;
  bool underline_shows_ = false;
};

}  // namespace vexal::console
