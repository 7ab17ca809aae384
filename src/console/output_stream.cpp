/*
 * Holds text back at two points, word_buffer_ until a word ends and pending_line_ until a row
 * ends, so that wrapping is settled before anything is drawn. Both streams share these buffers,
 * wrap_column_ and the filter's memory; a change of stream exchanges the drawing cursors and
 * flushes nothing. wrap_column_ is counted apart from pending_length_, because the line editor can
 * empty the row without changing the column. PagingPrompt draws straight to the host, past all the
 * stages, and so leaves the waiting row intact.
 */
#include "console/output_stream.h"

#include "console/control_codes.h"

namespace vexal::console {
namespace {

constexpr std::uint8_t kStatusTabColumn = 70;

constexpr bool IsLower(std::uint8_t c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLetter(std::uint8_t c) { return IsLower(c) || (c >= 'A' && c <= 'Z'); }
// A newline starts a sentence but wants no space after it; a comma, semicolon or colon wants the
// space but starts no sentence.
constexpr bool EndsSentence(std::uint8_t c) { return c == '?' || c == '.' || c == '!' || c == kNewline; }
constexpr bool WantsSpaceAfter(std::uint8_t c) {
  return c == ',' || c == '.' || c == ';' || c == '?' || c == ':' || c == '!';
}

}  // namespace

void OutputStream::WriteChar(std::uint8_t character, std::uint8_t suffix_switch, std::uint8_t stream_selector) {
  suffix_switch_ = suffix_switch;
  if (stream_selector != stream_selector_) {
    host_.ExchangeCursors();
    stream_selector_ = stream_selector;
  }
  if (character == kCapitalise) {
    capitalise_next_ = true;
    return;
  }
  std::uint8_t c = character & 0x7F;
  if (c == '^') {
    c = kNewline;
  } else if (c == '@') {
    if (suffix_switch_ != 0) return;
    c = StatusLine() ? ' ' : 's';
  }
  // Spaces, digits and quotes leave the flag set, so after ". " the next letter still becomes a
  // capital.
  if (StatusLine() || capitalise_next_) {
    if (IsLower(c)) {
      c = static_cast<std::uint8_t>(c - 32);
      capitalise_next_ = false;
    } else if (c >= 'A' && c <= '`') {
      capitalise_next_ = false;
    }
  }
  if (EndsSentence(c)) capitalise_next_ = true;
  if (c == previous_char_ && stream_selector_ != 255 && (c == ' ' || c == kNewline)) return;
  // Only a letter brings the space in: "3.14" stays whole, "Stop.Go" becomes "Stop. Go".
  if (WantsSpaceAfter(previous_char_) && IsLetter(c)) WordStage(' ');
  previous_char_ = c;
  if (space_swallowed_) {
    space_swallowed_ = false;
    // The backspace would erase the space that was never drawn.
    if (c == kBackspace) return;
  }
  WordStage(c);
}

void OutputStream::WordStage(std::uint8_t c) {
  word_buffer_[word_length_++] = c;
  // The flush at 16 characters keeps the index in range; a longer word is wrapped in pieces.
  if (c == ' ' || c == kNewline || c == kBackspace || word_length_ == word_buffer_.size()) FlushWord();
}

void OutputStream::FlushWord() {
  unsigned n = word_length_;
  const auto landing = static_cast<std::uint8_t>(wrap_column_ + n);  // 255 acts as -1
  // At column 76 "door " lands on 81, so its space is dropped and the row is full. At column 78 it
  // lands on 83, so the row is ended first and the word starts at column 0.
  if (landing <= 80) {
    // fits
  } else if (landing == 81 && word_buffer_[n - 1] == ' ') {
    --n;  // the word fills the row exactly; its space would start the next
    space_swallowed_ = true;
  } else {
    LineStage(kCarriageReturn);
    wrap_column_ = 0;
  }
  for (unsigned i = 0; i < n; ++i) {
    const std::uint8_t c = word_buffer_[i];
    if (c == kBackspace) {
      wrap_column_ = (wrap_column_ == 0 || wrap_column_ == 255) ? 0 : static_cast<std::uint8_t>(wrap_column_ - 1);
      LineStage(c);
    } else if (c == kNewline) {
      // At column 0 a full row has already been completed, and another carriage return would leave
      // a blank one.
      if (wrap_column_ != 0) {
        LineStage(kCarriageReturn);
        wrap_column_ = 0;
      }
    } else if (c == kTab && StatusLine()) {
      // Only defined below column 69; the bound keeps it finite above.
      while (wrap_column_ < kStatusTabColumn) {
        LineStage(' ');
        ++wrap_column_;
      }
    } else {
      LineStage(c);
      wrap_column_ = static_cast<std::uint8_t>(wrap_column_ + 1);
      if (wrap_column_ == 80) wrap_column_ = 0;
    }
  }
  word_length_ = 0;
}

void OutputStream::LineStage(std::uint8_t c) {
  if (c == '_') c = ' ';  // a hard space: one word, printed blank
  if (c == kCarriageReturn) return CompleteRow();
  pending_line_[pending_length_] = c;
  if (c == ' ' && pending_length_ == 0) return;  // no space at the start of a row
  if (c == kBackspace) {
    if (pending_length_ > 0) --pending_length_;  // drawn characters are never erased
    return;
  }
  if (++pending_length_ == pending_line_.size()) CompleteRow();
}

void OutputStream::CompleteRow() {
  // Status rows are not counted. The countdown is reloaded and the prompt shown before the row
  // that reached zero is drawn.
  if (!StatusLine() && --more_countdown_ == 0) {
    more_countdown_ = kMoreAfterPrompt;
    PagingPrompt();
  }
  if (pending_length_ == 0) {
    host_.DrawChar(kCarriageReturn);
  } else {
    for (unsigned i = 0; i < pending_length_; ++i) host_.DrawChar(pending_line_[i]);
    // The 80th character has already moved the cursor to the next row.
    if (pending_length_ != pending_line_.size()) host_.DrawChar(kCarriageReturn);
  }
  pending_length_ = 0;
}

void OutputStream::PagingPrompt() {
  for (const char c : {'<', 'M', 'O', 'R', 'E', '>'}) host_.DrawChar(static_cast<std::uint8_t>(c));
  host_.Bell();
  // Must come before the wait: keys typed earlier go to the ring, and so do not answer the prompt.
  host_.PumpKeyboard();
  host_.ShowPointer();
  host_.BeginAnyKeyWait();
  do {
    host_.PollPointer();
  } while (!host_.TakeKey());
  host_.EndAnyKeyWait();
  host_.HidePointer();
  // Six is the length of "<MORE>": back over it, blank it, and back again, so the waiting row
  // starts where the prompt stood.
  for (int i = 0; i < 6; ++i) host_.DrawChar(kBackspace);
  for (int i = 0; i < 6; ++i) host_.DrawChar(' ');
  for (int i = 0; i < 6; ++i) host_.DrawChar(kBackspace);
}

}  // namespace vexal::console
