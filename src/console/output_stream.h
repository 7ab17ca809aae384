// The text output stream: every character of game text enters through
// WriteChar and passes three stages. The filter applies the stream's
// typography (automatic capitals, a space after punctuation, repeated spaces
// and newlines dropped, the suffix marker "@", the newline marker "^"); the
// word stage collects words of up to 16 characters and wraps them at 80
// columns; the line stage collects a screen row and hands it to the
// character drawer when it is complete, after the "<MORE>" prompt when a
// page of main text has gone by. Two streams share the stages: the main text
// (selector 0) and the status line (any other selector; 255 keeps repeats).
#pragma once

#include <array>
#include <cstdint>

#include "platform/snapshot_stream.h"

namespace vexal::console {

// What the stream needs from the rest of the console.
class OutputStreamHost {
 public:
  virtual ~OutputStreamHost() = default;
  // Draws one code at the active stream's cursor (13, 8 and 9 interpreted).
  virtual void DrawChar(std::uint8_t code) = 0;
  // Exchanges the cursors of the two streams.
  virtual void ExchangeCursors() = 0;
  // The bell, through DOS direct console output.
  virtual void Bell() = 0;
  // Moves keys already typed into the type-ahead ring, where they wait for
  // the next input line.
  virtual void PumpKeyboard() = 0;
  // The pointer during the "<MORE>" prompt: shown, polled (the pointer keys
  // move it), hidden again.
  virtual void ShowPointer() = 0;
  virtual void PollPointer() = 0;
  virtual void HidePointer() = 0;
  // A non-blocking DOS direct console read: true when it took a key, both
  // bytes of an extended key.
  virtual bool TakeKey() = 0;
  // Around the prompt's wait for any key.
  virtual void BeginAnyKeyWait() {}
  virtual void EndAnyKeyWait() {}
};

class OutputStream {
 public:
  explicit OutputStream(OutputStreamHost& host) : host_(host) {}

  // The character, the suffix switch and the stream selector (D1.b or the
  // decoded character, D2.b, D3.b). May wait at the "<MORE>" prompt.
  void WriteChar(std::uint8_t character, std::uint8_t suffix_switch, std::uint8_t stream_selector);

  // What the line editor reads and sets.
  std::uint8_t stream_selector() const { return stream_selector_; }
  bool printer_echo() const { return printer_echo_; }
  void set_printer_echo(bool on) { printer_echo_ = on; }
  std::uint8_t more_countdown() const { return more_countdown_; }
  void set_more_countdown(std::uint8_t rows) { more_countdown_ = rows; }
  std::uint8_t wrap_column() const { return wrap_column_; }
  void set_wrap_column(std::uint8_t column) { wrap_column_ = column; }
  bool capitalise_next() const { return capitalise_next_; }
  // The unfinished row (normally the prompt), which the line editor draws
  // and empties.
  const std::uint8_t* pending_line() const { return pending_line_.data(); }
  std::uint8_t pending_length() const { return pending_length_; }
  void ClearPendingLine() { pending_length_ = 0; }

  static constexpr std::uint8_t kMoreAfterInput = 23;
  static constexpr std::uint8_t kMoreAfterPrompt = 22;


  // Its part of a snapshot of the whole machine (platform/snapshot_stream.h).
  void SaveState(platform::SnapshotWriter& out) const;
  void LoadState(platform::SnapshotReader& in);

 private:
  // The fields of its snapshot part (see SaveState), for both streams.
  template <class Self, class Stream>
  static void Transfer(Self& self, Stream& stream);
  void WordStage(std::uint8_t c);
  void FlushWord();
  void LineStage(std::uint8_t c);
  void CompleteRow();
  void PagingPrompt();
  bool StatusLine() const { return stream_selector_ != 0; }

  OutputStreamHost& host_;
  std::uint8_t stream_selector_ = 0;   // StreamSelector
  std::uint8_t suffix_switch_ = 0;     // SuffixSwitch
  bool capitalise_next_ = false;       // CapitaliseNext
  std::uint8_t previous_char_ = 255;   // PreviousChar
  bool space_swallowed_ = false;       // SpaceSwallowed
  std::array<std::uint8_t, 16> word_buffer_{};  // WordBuffer
  std::uint8_t word_length_ = 0;       // WordLength
  std::uint8_t wrap_column_ = 0;       // WrapColumn; 255 after an echoed input line
  std::array<std::uint8_t, 80> pending_line_{};  // PendingLine
  std::uint8_t pending_length_ = 0;    // PendingLength
  std::uint8_t more_countdown_ = kMoreAfterInput;  // MoreCountdown
  bool printer_echo_ = false;          // PrinterEcho
};

}  // namespace vexal::console
