/*
 * Reads a line from the keyboard, with editing, and hands it out one character at a time.
 * NextInputChar calls ReadLine when nothing is left, ReadLine runs Edit, and Edit takes keys from
 * NextKey, which blinks the cursor and polls the menu and pointer while it waits. A menu choice
 * arrives during that wait through ChooseMenuWord, which swaps the line and sets menu_injected_;
 * NextKey then reports it as Enter. The cursor on the screen and cursor_ must move together,
 * because redrawing works by relative steps.
 */
#include "console/line_input.h"

#include <algorithm>

#include "console/control_codes.h"

namespace vexal::console {
namespace {

constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kRecall = 189;  // Esc, and F3 (scan code 0x3D)
constexpr std::uint8_t kExtendedBackspace = 180;
// From here on the codes are scan codes plus 128, as Edit builds them: the left arrow, 75, becomes
// 203.
constexpr std::uint8_t kLeft = 203;
constexpr std::uint8_t kRight = 205;
constexpr std::uint8_t kDelete = 211;
constexpr std::uint8_t kHome = 199;
constexpr std::uint8_t kEnd = 207;
constexpr std::uint8_t kUp = 200;
constexpr std::uint8_t kDown = 208;
constexpr std::uint8_t kCtrlLeft = 243;
constexpr std::uint8_t kCtrlRight = 244;
constexpr int kBlinkRetraces = 8;

constexpr bool IsSeparator(std::uint8_t c) { return c == ' ' || c == ',' || c == '.' || c == '?'; }

}  // namespace

LineInput::LineInput(LineInputHost& host, OutputStream& output) : host_(host), output_(output) {}

std::uint8_t LineInput::NextInputChar(bool plain) {
  if (input_count_ == 0) {
    plain_input_ = plain;
    ReadLine();
    plain_input_ = false;
  }
  // The count includes the carriage return, so "GO" gives three characters and the call after them
  // reads a new line.
  const std::uint8_t c = input_line_[input_read_pos_ % kLineBytes];
  ++input_read_pos_;
  --input_count_;
  return c;
}

void LineInput::ReadLine() {
  host_.ClearKeyClick();
  const std::uint8_t* pending = output_.pending_line();
  for (unsigned i = 0; i < output_.pending_length(); ++i) host_.DrawCharBothPages(pending[i]);
  host_.SetPointerVisible(true);
  // With the echo off the printer gets none of the editing steps, only the finished line below.
  const bool echo = output_.printer_echo();
  output_.set_printer_echo(false);
  Edit();
  output_.set_printer_echo(echo);
  if (echo) host_.PrintLine(std::span<const std::uint8_t>(input_line_.data(), input_count_));
  host_.SetPointerVisible(false);
  output_.ClearPendingLine();
  output_.set_more_countdown(OutputStream::kMoreAfterInput);
  input_read_pos_ = 0;
}

void LineInput::Edit() {
  cursor_ = 0;
  input_count_ = 0;
  // The previous line was a menu word, and recall_line_ holds what had been typed before it. The
  // flag is cleared first, or NextKey would report Enter again at once.
  if (menu_injected_ != 0) {
    menu_injected_ = 0;
    if (!plain_input_) Recall();
  }
  for (;;) {
    host_.DrawPointer();
    std::uint8_t key = NextKey();
    if (key == kEscape) key = kRecall;
    if (key == 0) {
      key = static_cast<std::uint8_t>(NextKey() + 128);
      if (key == kExtendedBackspace) key = kBackspace;
    }
    host_.ErasePointer();
    // Once the line is full, printable keys fall through to the switch and are dropped, while the
    // editing keys still work.
    if (input_count_ < kMaxTyped && key >= 32 && key <= 122) {
      Insert(key);
      continue;
    }
    switch (key) {
      case kCarriageReturn: {
        // Stored but not yet counted, so the cursor moves and drawing below stop before it.
        input_line_[input_count_] = kCarriageReturn;
        output_.set_wrap_column(255);
        if (menu_injected_ != 0) {
          // The typed text on the screen gives way to the chosen word.
          const unsigned typed = menu_injected_ - 1u;
          while (cursor_ < typed) Right();
          // menu_injected_ is the typed length plus one: after "LOOK" it is 5, and four cells are
          // erased. It stays set so that the next Edit brings the text back.
          for (unsigned i = 0; i < typed; ++i) {
            host_.DrawChar(kBackspace);
            host_.DrawCharBothPages(' ');
            host_.DrawChar(kBackspace);
          }
          for (unsigned i = 0; i < input_count_; ++i) host_.DrawCharBothPages(input_line_[i]);
          ++input_count_;
          return;
        }
        while (cursor_ < input_count_) Right();
        ++input_count_;
        const bool empty = input_count_ == 1;
        // An empty line or a plain one leaves the earlier recall text alone. The copy takes the
        // carriage return along, where Recall stops.
        if (!plain_input_ && !empty) std::copy_n(input_line_.begin(), input_count_, recall_line_.begin());
        return;
      }
      case kBackspace:
        if (cursor_ > 0) DeleteLeft();
        break;
      case kLeft:
        if (cursor_ > 0) Left();
        break;
      case kRight:
        if (cursor_ < input_count_) Right();
        break;
      case kDelete:
        if (cursor_ < input_count_) DeleteAtCursor();
        break;
      case kHome:
        while (cursor_ > 0) Left();
        break;
      case kEnd:
        while (cursor_ < input_count_) Right();
        break;
      case kUp:
        // Moves at least one place, then on to a separator: from the end of "GO NORTH" to the
        // space at 2.
        if (cursor_ > 0) {
          do Left();
          while (cursor_ > 0 && !IsSeparator(input_line_[cursor_]));
        }
        break;
      case kDown:
        if (cursor_ < input_count_) {
          do Right();
          while (cursor_ < input_count_ && !IsSeparator(input_line_[cursor_]));
        }
        break;
      case kCtrlLeft:
        while (cursor_ > 0) {
          // Read before the deletion shifts the line. The separator goes too, so "GO NORTH"
          // becomes "GO".
          const std::uint8_t deleted = input_line_[cursor_ - 1];
          DeleteLeft();
          if (IsSeparator(deleted)) break;
        }
        break;
      case kCtrlRight:
        // The separator that ends the word stays: from the start, "GO NORTH" becomes " NORTH".
        if (cursor_ < input_count_) {
          DeleteAtCursor();
          while (cursor_ < input_count_ && !IsSeparator(input_line_[cursor_])) DeleteAtCursor();
        }
        break;
      case kRecall:
        Recall();
        break;
      default:
        break;  // other control characters, 123..127, other extended keys
    }
  }
}

// Left and Right check no bounds; callers make sure that there is a character to cross.
void LineInput::Left() {
  host_.DrawChar(kBackspace);
  --cursor_;
}

void LineInput::Right() {
  host_.DrawChar(kTab);
  ++cursor_;
}

// Draws the line from `from` to its end, then `blanks` spaces, and puts the
// screen cursor back at the editing cursor.
void LineInput::Redraw(std::uint8_t from, std::uint8_t blanks) {
  // Deleting the first O of "LOOK" draws "OK" and a blank from cell 1, then takes three steps back
  // from cell 4.
  unsigned drawn = 0;
  for (unsigned i = from; i < input_count_; ++i, ++drawn) host_.DrawCharBothPages(input_line_[i]);
  for (unsigned i = 0; i < blanks; ++i, ++drawn) host_.DrawCharBothPages(' ');
  for (unsigned i = from + drawn; i > cursor_; --i) host_.DrawChar(kBackspace);
}

void LineInput::Insert(std::uint8_t key) {
  // Inside the line, the tail is first redrawn one cell to the right and the cursor brought back
  // to the gap. The ranges overlap, hence the backward copy.
  if (cursor_ != input_count_) {
    host_.DrawCharBothPages(' ');
    for (unsigned i = cursor_; i < input_count_; ++i) host_.DrawCharBothPages(input_line_[i]);
    for (unsigned i = input_count_ + 1; i > cursor_; --i) host_.DrawChar(kBackspace);
    std::copy_backward(input_line_.begin() + cursor_, input_line_.begin() + input_count_,
                       input_line_.begin() + input_count_ + 1);
  }
  host_.DrawCharBothPages(key);
  input_line_[cursor_] = key;
  ++input_count_;
  ++cursor_;
}

void LineInput::DeleteLeft() {
  Left();
  DeleteAtCursor();
}

void LineInput::DeleteAtCursor() {
  std::copy(input_line_.begin() + cursor_ + 1, input_line_.begin() + input_count_, input_line_.begin() + cursor_);
  --input_count_;
  // The line is one shorter, so one blank wipes the cell its last character left.
  Redraw(cursor_, 1);
}

// Deletes from the end until the line is empty, so the copy starts at cell 0 with a count of zero.
void LineInput::Recall() {
  while (cursor_ < input_count_) Right();
  while (cursor_ > 0) DeleteLeft();
  for (unsigned i = 0; i < kMaxTyped && recall_line_[i] != kCarriageReturn; ++i) {
    host_.DrawCharBothPages(recall_line_[i]);
    input_line_[i] = recall_line_[i];
    input_count_ = static_cast<std::uint8_t>(i + 1);
  }
  cursor_ = input_count_;
}

std::uint8_t LineInput::NextKey() {
  // Keys pumped into the ring are older than those still waiting in DOS, so they go first.
  if (!RingEmpty()) return ring_[ring_read_++];
  std::uint8_t key = 0;
  for (;;) {
    if (const auto read = host_.ConsoleRead()) {
      key = *read;
      break;
    }
    BlinkPhase();
    if (menu_injected_ != 0) {
      key = kCarriageReturn;
      break;
    }
  }
  // The underline is an inversion of the cell, so it must be off before the editor draws or moves.
  if (underline_shows_) {
    host_.ToggleUnderline();
    underline_shows_ = false;
  }
  return key;
}

// One half of the cursor's blink: eight retraces, or fewer when a key comes.
// At each retrace the underline is taken off while the menu and the pointer
// are polled, and put back on the page now on display, which a drag of the
// split may have changed; a drag also starts the count again.
void LineInput::BlinkPhase() {
  underline_shows_ = !underline_shows_;
  host_.ToggleUnderline();
  // KeyStatus only looks; the key stays for ConsoleRead in NextKey.
  for (int i = 0; i < kBlinkRetraces && !host_.KeyStatus(); ++i) {
    host_.WaitRetrace();
    if (underline_shows_) host_.ToggleUnderline();
    host_.MenuAndPointerLook();
    const bool chosen = !plain_input_ && host_.MenuPoll();
    const std::uint16_t rows = host_.WindowRows();
    host_.PointerPoll();
    if (host_.WindowRows() != rows) {
      // The loop's increment makes this 0, so eight full retraces follow, without the underline.
      i = -1;
      underline_shows_ = false;
    }
    if (underline_shows_) host_.ToggleUnderline();
    if (chosen) break;
  }
}

// Keys that don't fit stay in the keyboard buffer for a later call.
void LineInput::PumpKeyboard() {
  while (const auto key = host_.KeyStatus()) {
    // An extended key takes two bytes, which stay together.
    const unsigned needed = key->ascii == 0 ? 2 : 1;
    if (RingFree() < needed) return;
    ring_[ring_write_++] = host_.ConsoleWait();
    if (needed == 2) ring_[ring_write_++] = host_.ConsoleWait();
  }
}

void LineInput::ChooseMenuWord(std::string_view word) {
  // One more than the typed length, so that a choice on an empty line is still not zero. cursor_
  // is left in the old text, which Edit needs to erase it.
  menu_injected_ = static_cast<std::uint8_t>(input_count_ + 1);
  std::copy_n(input_line_.begin(), input_count_, recall_line_.begin());
  recall_line_[input_count_] = kCarriageReturn;
  const std::size_t length = std::min<std::size_t>(word.size(), kMaxTyped);
  std::copy_n(word.begin(), length, input_line_.begin());
  input_count_ = static_cast<std::uint8_t>(length);
}

// For a caller that has seen an extended key with PeekKey: drops both its bytes, from the same
// source PeekKey looked at.
void LineInput::TakeExtendedKey() {
  if (!RingEmpty()) {
    ring_read_ = static_cast<std::uint8_t>(ring_read_ + 2);
    return;
  }
  host_.ConsoleRead();
  host_.ConsoleRead();
}

// Returns the next key without removing it, extended ones as scan code plus 128, and 0 when none
// waits.
std::uint8_t LineInput::PeekKey() {
  if (!RingEmpty()) {
    const std::uint8_t b = ring_[ring_read_];
    return b != 0 ? b : static_cast<std::uint8_t>(ring_[static_cast<std::uint8_t>(ring_read_ + 1)] + 128);
  }
  const auto key = host_.KeyStatus();
  if (!key) return 0;
  return key->ascii != 0 ? key->ascii : static_cast<std::uint8_t>(key->scan + 128);
}

}  // namespace vexal::console
