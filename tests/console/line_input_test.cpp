// The line editor through the keys a player presses: what the line holds,
// what the screen row shows, and what recall remembers.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "console/line_input.h"

namespace vexal::console {
namespace {

// One screen row as the editor draws it, and a keyboard as DOS delivers it.
class FakeConsole final : public LineInputHost, public OutputStreamHost {
 public:
  // Dots mark cells the editor has not drawn on. DrawChar does no bounds check, so the row is
  // longer than the 191 characters a line can hold.
  std::string row = std::string(240, '.');
  int column = 0;
  std::deque<std::uint8_t> bios;  // bytes still with the BIOS and DOS
  std::string printed;

  void Type(std::string_view keys) {
    for (const char c : keys) bios.push_back(static_cast<std::uint8_t>(c));
  }
  // An extended key arrives as two bytes, a zero and then its scan code.
  void Extended(std::uint8_t scan) {
    bios.push_back(0);
    bios.push_back(scan);
  }
  std::string Shown(std::size_t length) const { return row.substr(0, length); }

  // Codes 8 and 9 only move the column and leave the cells as they are; other codes overwrite a
  // cell and advance. Text taken out of the line therefore stays in the row until something is
  // drawn over it.
  void DrawChar(std::uint8_t code) override {
    if (code == 8) --column;
    else if (code == 9) ++column;
    else row[column++] = static_cast<char>(code);
  }
  void DrawCharBothPages(std::uint8_t code) override { DrawChar(code); }
  std::optional<std::uint8_t> ConsoleRead() override {
    // Throwing ends a test whose script is too short, where returning no key could leave the
    // editor polling forever.
    if (bios.empty()) throw std::runtime_error("the editor waits for a key nobody types");
    const std::uint8_t b = bios.front();
    bios.pop_front();
    return b;
  }
  // The dereference always finds a value, since ConsoleRead either returns a byte or throws.
  std::uint8_t ConsoleWait() override { return *ConsoleRead(); }
  // Looks without removing. For an ordinary key the scan field is just the next queued byte, or 0
  // if there is none; for an extended key it is the real scan code.
  std::optional<platform::BiosKey> KeyStatus() override {
    if (bios.empty()) return std::nullopt;
    return platform::BiosKey{bios.front(), bios.size() > 1 ? bios[1] : std::uint8_t{0}};
  }
  void WaitRetrace() override {}
  void ToggleUnderline() override {}
  void PrintLine(std::span<const std::uint8_t> line) override { printed.append(line.begin(), line.end()); }
  void ExchangeCursors() override {}
  void Bell() override {}
  void PumpKeyboard() override {}
  void ShowPointer() override {}
  void PollPointer() override {}
  void HidePointer() override {}
  bool TakeKey() override { return true; }
};

constexpr std::uint8_t kLeft = 0x4B, kRight = 0x4D, kUp = 0x48, kHome = 0x47, kDel = 0x53, kF3 = 0x3D;
constexpr std::uint8_t kCtrlLeft = 0x73, kCtrlRight = 0x74;

// The member order matters: output is built from console, and input from both, so console has to
// be declared first.
struct Editor {
  FakeConsole console;
  OutputStream output{console};
  LineInput input{console, output};

  std::string Read() {
    input.ReadLine();
    const auto line = input.input_line();
    return std::string(line.begin(), line.end());
  }
};

TEST(LineInput, TypedLineEndsWithItsCarriageReturn) {
  Editor e;
  e.console.Type("take the lamp\r");
  EXPECT_EQ(e.Read(), "take the lamp\r");
  // The fourteenth cell is still a dot, so the carriage return ended the line without being drawn.
  EXPECT_EQ(e.console.Shown(14), "take the lamp.");
  const auto recall = e.input.recall_line();
  EXPECT_EQ(std::string(recall.begin(), recall.begin() + 14), "take the lamp\r");

  e.console.Type("\r");  // an empty line is not remembered
  EXPECT_EQ(e.Read(), "\r");
  EXPECT_EQ(e.input.recall_line()[0], 't');
}

TEST(LineInput, EditingKeys) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*keys)(FakeConsole&);
    const char* line;
  };
  const Case cases[] = {
      {"insert in the middle",
       [](FakeConsole& c) {
         // Home then Right puts the cursor at 1, between "t" and "ke", so the "a" pushes "ke"
         // along instead of overwriting it.
         c.Type("tke");
         c.Extended(kHome);
         c.Extended(kRight);
         c.Type("a\r");
       },
       "take\r"},
      {"backspace and delete",
       [](FakeConsole& c) {
         // The backspace leaves "tabk" with the cursor at 4; two Lefts bring it to 2, on the "b"
         // that Del removes.
         c.Type("tabke\b");
         c.Extended(kLeft);
         c.Extended(kLeft);
         c.Extended(kDel);
         c.Type("\r");
       },
       "tak\r"},
      {"ctrl-left deletes the word and the space before it",
       [](FakeConsole& c) {
         c.Type("take the lamp");
         c.Extended(kCtrlLeft);
         c.Type("\r");
       },
       "take the\r"},
      {"ctrl-right at the start stops before the space",
       [](FakeConsole& c) {
         c.Type("take the lamp");
         c.Extended(kHome);
         c.Extended(kCtrlRight);
         c.Type("\r");
       },
       " the lamp\r"},
      {"up stops on the space before the last word",
       [](FakeConsole& c) {
         c.Type("take the lamp");
         c.Extended(kUp);
         // The cursor is at 8, on the space after "the", so the X goes in before that space.
         c.Type("X\r");
       },
       "take theX lamp\r"},
      {"keys outside the editor's range are ignored",
       [](FakeConsole& c) {
         // The escape ends at "z", which is not a hex digit, so the bytes are a control code 1 and
         // then a letter.
         c.Type("a{|}~\x01z\r");
       },
       "az\r"},
  };
  for (const Case& c : cases) {
    // A fresh editor for each case, so that no recalled line or cursor position carries over.
    Editor e;
    c.keys(e.console);
    const std::string line = e.Read();
    EXPECT_EQ(line, c.line) << c.name;
    // The row has to match the edited line too, which catches an edit that changes the buffer but
    // does not redraw the shifted text.
    EXPECT_EQ(e.console.Shown(line.size() - 1), line.substr(0, line.size() - 1)) << c.name;
  }
}

TEST(LineInput, RecallBringsBackThePreviousLine) {
  Editor e;
  e.console.Type("look\r");
  e.Read();
  e.console.Type("xy\x1b\r");  // Esc replaces what was typed
  EXPECT_EQ(e.Read(), "look\r");
  e.console.Type("zz");
  e.console.Extended(kF3);
  // The "!" lands after "look", so recall drops the typed "zz" and leaves the cursor at the end of
  // the line.
  e.console.Type("!\r");
  EXPECT_EQ(e.Read(), "look!\r");

}

TEST(LineInput, APlainLineIsNotRemembered) {
  Editor e;
  const auto read_through_the_service = [&e](bool plain) {
    std::string line;
    do line += static_cast<char>(e.input.NextInputChar(plain));
    while (line.back() != '\r');
    return line;
  };
  e.console.Type("look\r");
  EXPECT_EQ(read_through_the_service(false), "look\r");
  e.console.Type("secret\r");
  EXPECT_EQ(read_through_the_service(true), "secret\r");
  // Esc brings back "look" and not "secret": the plain line in between left the recall buffer
  // alone.
  e.console.Type("\x1b\r");
  EXPECT_EQ(read_through_the_service(false), "look\r");
}

TEST(LineInput, ALineHoldsAtMost191Characters) {
  Editor e;
  // The 192nd "a" is refused, the backspace cuts 191 to 190, and "b" makes 191 again. With the
  // carriage return that is 192 characters, and index 189 onward reads "ab\r".
  e.console.Type(std::string(192, 'a') + "\bb\r");
  const std::string line = e.Read();
  ASSERT_EQ(line.size(), 192u);
  EXPECT_EQ(line.substr(189), "ab\r");
}

TEST(LineInput, CharactersReachTheGameOneByOne) {
  Editor e;
  e.console.Type("GO\rNEXT\r");
  EXPECT_EQ(e.input.NextInputChar(false), 'G');
  EXPECT_EQ(e.input.NextInputChar(false), 'O');
  EXPECT_EQ(e.input.NextInputChar(false), '\r');
  // Once the carriage return has been handed out, the next call reads a new line and starts at its
  // first character.
  EXPECT_EQ(e.input.NextInputChar(false), 'N');
}

TEST(LineInput, TypeAheadKeysComeFirstAndExtendedKeysStayWhole) {
  Editor e;
  e.console.Type("ab");
  e.console.Extended(kLeft);
  // Moves all four waiting bytes into the editor's own ring, including both bytes of the left
  // arrow. Split up, its scan code 0x4B would be typed as a "K".
  e.input.PumpKeyboard();
  EXPECT_TRUE(e.console.bios.empty());
  EXPECT_EQ(e.input.PeekKey(), 'a');
  e.console.Type("X\r");  // typed later: after the ring's keys
  // The Left from the ring acts before the X is read, so X goes in between "a" and "b".
  EXPECT_EQ(e.Read(), "aXb\r");
}

TEST(LineInput, EchoedToThePrinterAsOneLine) {
  Editor e;
  e.output.set_printer_echo(true);
  e.console.Type("north\r");
  e.Read();
  // The editing itself must not reach the printer; the finished line does, once and with its
  // carriage return.
  EXPECT_EQ(e.console.printed, "north\r");
  EXPECT_TRUE(e.output.printer_echo());
  EXPECT_EQ(e.output.more_countdown(), OutputStream::kMoreAfterInput);
  EXPECT_EQ(e.output.wrap_column(), 255);
}

}  // namespace
}  // namespace vexal::console
