#include "console/console.h"

#include <algorithm>

#include "console/control_codes.h"

namespace vexal::console {
Console::Console(platform::Platform& platform, std::span<std::uint8_t, kTextStoreBytes> text_store)
    : platform_(platform),
      screen_(platform.ega, *this, text_store),
      output_(*this),
      line_input_(static_cast<LineInputHost&>(*this), output_),
      pointer_(platform.ega, platform.mouse_driver, static_cast<PointerHost&>(*this)),
      menu_(platform.ega, screen_, pointer_, line_input_, static_cast<MenuHost&>(*this)) {}

// Only a call that finds the line used up waits for the keys of a new one.
std::uint8_t Console::NextInputChar(bool plain) {
  if (line_input_.input_count() != 0) return line_input_.NextInputChar(plain);
  platform_.hints.SetKeyWait(platform::KeyWait::kLine);
  const std::uint8_t c = line_input_.NextInputChar(plain);
  platform_.hints.SetKeyWait(platform::KeyWait::kNone);
  return c;
}

// The underline is the cell's two lowest pixel lines, inverted: a read
// loads plane 0, and the write sets all four planes to its complement.
void Console::ToggleUnderline() {
  constexpr std::uint16_t kFirstLine = 12 * 80;
  for (const std::uint16_t line : {kFirstLine, static_cast<std::uint16_t>(kFirstLine + 80)}) {
    const auto offset = static_cast<std::uint16_t>(screen_.display_page() + screen_.text_cursor() + line);
    const std::uint8_t byte = platform_.ega.ReadVideoMemory(offset);
    platform_.ega.WriteVideoMemory(offset, static_cast<std::uint8_t>(~byte));
  }
}

void Console::PrintLine(std::span<const std::uint8_t> line) {
  platform_.dos.WriteFile(platform::kStandardPrinter, line);
}

void Console::Print(std::uint8_t byte) {
  platform_.dos.WriteFile(platform::kStandardPrinter, std::span<const std::uint8_t>(&byte, 1));
}

void Console::Bell() { platform_.dos.DirectConsoleOutput(kBell); }

void Console::PrintDollarText(std::string_view text) {
  if (text.empty()) return;
  DrawChar(static_cast<std::uint8_t>(text[0]));
  for (std::size_t i = 1; i < text.size() && text[i] != '$'; ++i) DrawChar(static_cast<std::uint8_t>(text[i]));
}

void Console::PromptForKey(std::string_view text) {
  const bool echo = output_.printer_echo();
  output_.set_printer_echo(false);
  const std::size_t shown = std::min(text.find('$'), text.size());
  for (std::size_t i = 0; i < shown; ++i) DrawChar(static_cast<std::uint8_t>(text[i]));
  WaitForKey();
  EraseBack(shown);
  output_.set_printer_echo(echo);
}

void Console::EraseBack(std::size_t cells) {
  for (std::size_t i = 0; i < cells; ++i) {
    DrawChar(kBackspace);
    DrawChar(' ');
    DrawChar(kBackspace);
  }
}

void Console::WaitForKey() {
  platform_.hints.SetKeyWait(platform::KeyWait::kAnyKey);
  std::optional<std::uint8_t> key = platform_.dos.FlushKeyboardThenInput(platform::ConsoleInput::kDirectConsoleInput);
  while (!key) key = platform_.dos.DirectConsoleInput();
  platform_.hints.SetKeyWait(platform::KeyWait::kNone);
}

// An extended key comes as a 0 and then its scan code; both are thrown away,
// or the scan code would be typed into the next line (a "K" after the left
// arrow).
bool Console::TakeKey() {
  const std::optional<std::uint8_t> key = platform_.dos.DirectConsoleInput();
  if (!key) return false;
  if (*key == 0) platform_.dos.DirectConsoleInput();
  return true;
}

}  // namespace vexal::console
