// The console as the rest of the system sees it: the text screen and the
// output stream wired to each other and to the platform. The printer echo
// goes to DOS's standard printer handle, one write per byte; the bell to
// DOS's direct console output; the "<MORE>" prompt takes its key with DOS's
// direct console input. The line editor, the pointer and the picture window
// plug in here as they arrive; until then the window is closed and there is
// no pointer to draw.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/command_menu.h"
#include "console/line_input.h"
#include "console/output_stream.h"
#include "console/pointer.h"
#include "console/text_screen.h"
#include "platform/platform.h"
#include "platform/snapshot_stream.h"

namespace vexal::console {

// The picture window as the console sees it: its height for the text
// scroll and the pointer, and the mover for a drag of the split.
class PictureWindowHooks {
 public:
  virtual ~PictureWindowHooks() = default;
  virtual std::uint16_t WindowRows() = 0;
  virtual std::uint16_t WindowBytes() = 0;
  virtual void ClearLastDelta() = 0;
  virtual void ScrollPictureWindow(std::int8_t lines) = 0;
};

class Console final : private TextScreenHost, private OutputStreamHost, private LineInputHost, private PointerHost,
                      private MenuHost {
 public:
  Console(platform::Platform& platform, std::span<std::uint8_t, kTextStoreBytes> text_store);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  TextScreen& screen() { return screen_; }
  OutputStream& output() { return output_; }
  LineInput& line_input() { return line_input_; }
  Pointer& pointer() { return pointer_; }

  // WriteChar: the entry for game text.
  void WriteChar(std::uint8_t character, std::uint8_t suffix_switch, std::uint8_t stream_selector) {
    output_.WriteChar(character, suffix_switch, stream_selector);
  }
  // PumpKeyboard: moves waiting keys into the type-ahead ring.
  void PumpKeyboard() override { line_input_.PumpKeyboard(); }
  // NextInputChar's line: a new one is read when the last is used up.
  std::uint8_t NextInputChar(bool plain);

  // DrawChar: one cell at the active stream's cursor.
  void DrawChar(std::uint8_t code) override { screen_.DrawChar(code); }

  // The picture window, once there is one; until then it stays closed.
  void set_picture_window(PictureWindowHooks* window) { window_ = window; }

  CommandMenu& menu() { return menu_; }
  // DrawMenuBar: the menu bar below the window on the display page.
  void DrawMenuBar() override { menu_.DrawMenuBar(); }

  // Draws a "$"-terminated text at the text position: the first character
  // always, then up to the first "$".
  void PrintDollarText(std::string_view text);

  // PromptForKey: draws the text before its first "$" with the printer
  // echo off, waits for a key as below, and erases what it drew cell by
  // cell, backwards, so a prompt that wrapped goes too. The echo is put
  // back as it was.
  void PromptForKey(std::string_view text);

  // Erases the `cells` cells before the text position, walking back over
  // them: a backspace, a blank and a backspace for each, so that it also
  // takes back text that wrapped onto the row below.
  void EraseBack(std::size_t cells);

  // Discards the keys already waiting (DOS 0Ch), then polls DOS direct
  // console input until a key comes, and discards that one byte: the
  // second byte of an extended key stays for the next reader.
  void WaitForKey();


  // Its part of a snapshot of the whole machine (platform/snapshot_stream.h).
  void SaveState(platform::SnapshotWriter& out) const;
  void LoadState(platform::SnapshotReader& in);

 private:
  // TextScreenHost
  std::uint8_t StreamSelector() override { return output_.stream_selector(); }
  bool PrinterEcho() override { return output_.printer_echo(); }
  void SetPrinterEcho(bool on) override { output_.set_printer_echo(on); }
  void Print(std::uint8_t byte) override;
  std::uint16_t WindowRows() override { return window_ ? window_->WindowRows() : 0; }
  std::uint16_t WindowBytes() override { return window_ ? window_->WindowBytes() : 0; }
  void ClearLastDelta() override {
    if (window_) window_->ClearLastDelta();
  }
  void CharacterDrawn(std::uint8_t code, bool status_line) override {
    platform_.text_mirror.CharacterDrawn(code, status_line);
  }

  // OutputStreamHost
  void ExchangeCursors() override { screen_.ExchangeCursors(); }
  void Bell() override;
  void ShowPointer() override {
    pointer_.set_visible(true);
    pointer_.DrawPointer();
  }
  void PollPointer() override { pointer_.PointerPoll(); }
  void HidePointer() override {
    pointer_.ErasePointer();
    pointer_.set_visible(false);
  }
  bool TakeKey() override;
  void BeginAnyKeyWait() override { platform_.hints.SetKeyWait(platform::KeyWait::kAnyKey); }
  void EndAnyKeyWait() override { platform_.hints.SetKeyWait(platform::KeyWait::kNone); }

  // LineInputHost
  void DrawCharBothPages(std::uint8_t code) override { screen_.DrawCharBothPages(code); }
  std::optional<std::uint8_t> ConsoleRead() override { return platform_.dos.DirectConsoleInput(); }
  std::uint8_t ConsoleWait() override { return platform_.dos.DirectInputNoEcho(); }
  std::optional<platform::BiosKey> KeyStatus() override { return platform_.keyboard_bios.KeyStatus(); }
  void WaitRetrace() override { screen_.WaitRetrace(); }
  void ToggleUnderline() override;
  void PrintLine(std::span<const std::uint8_t> line) override;
  void SetPointerVisible(bool on) override { pointer_.set_visible(on); }
  void DrawPointer() override { pointer_.DrawPointer(); }
  void ErasePointer() override { pointer_.ErasePointer(); }
  void PointerPoll() override { pointer_.PointerPoll(); }
  void ClearKeyClick() override { pointer_.set_key_click(0); }
  bool MenuPoll() override { return menu_.MenuPoll(); }
  void MenuAndPointerLook() override { platform_.hints.MenuAndPointerLook(); }

  // PointerHost
  std::uint8_t PeekKey() override { return line_input_.PeekKey(); }
  void TakeExtendedKey() override { line_input_.TakeExtendedKey(); }
  std::uint16_t DisplayPage() override { return screen_.display_page(); }
  // Without a window a drag only puts the mouse back.
  void ScrollPictureWindow(std::int8_t lines) override {
    if (window_) {
      window_->ScrollPictureWindow(lines);
    } else {
      pointer_.SyncMousePosition();
    }
  }

  platform::Platform& platform_;
  TextScreen screen_;
  OutputStream output_;
  LineInput line_input_;
  Pointer pointer_;
  CommandMenu menu_;
  PictureWindowHooks* window_ = nullptr;
};

}  // namespace vexal::console
