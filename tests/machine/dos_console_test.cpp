/*
 * Exercises the DOS calls of a test machine: console input and output, memory block size, time of
 * day and break handling. Keys arrive by two ways: PushKey puts one straight into the BIOS buffer,
 * while the front end's queue is drawn on when a call finds no key and polls. The polls are
 * counted by kind, so the tests can tell a call that looked from one that did not need to. Output
 * is collected in a string stream named in the machine's configuration.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/test_machine.h"

namespace vexal::machine {

using platform::BiosKey;
using platform::ConsoleInput;
using platform::Dos;
using platform::DosError;
using platform::DosTime;
using platform::EndCause;
using platform::KeyboardBios;
using platform::Links;
using platform::OpenMode;
using platform::ProcessEnded;
using platform::kStandardOutput;

namespace {

// A zero ascii marks an extended key, which DOS input hands over as two bytes; a letter takes one
// call.
constexpr BiosKey kF1{.ascii = 0, .scan = 0x3B};
constexpr BiosKey kLetterA{.ascii = 'a', .scan = 0x1E};

class DosConsoleTest : public ::testing::Test {
 protected:
  Dos& dos() { return t.machine.dos(); }

  // Declared before the machine, which is given its address, so that the stream is built first and
  // destroyed last.
  std::ostringstream out;
  test::TestMachine t{MachineConfig{.standard_output = &out}};
};

TEST_F(DosConsoleTest, DirectInputGivesAnExtendedKeyAsZeroThenItsScanCode) {
  t.machine.PushKey(kF1);
  t.machine.PushKey(kLetterA);
  EXPECT_EQ(dos().DirectConsoleInput(), 0);
  EXPECT_EQ(dos().DirectConsoleInput(), 0x3B);
  EXPECT_EQ(dos().DirectConsoleInput(), 'a');
  // An empty optional means no key, which keeps it apart from the 0 that begins an extended key.
  EXPECT_EQ(dos().DirectConsoleInput(), std::nullopt);
}

TEST_F(DosConsoleTest, AnEmptyPollLetsTheFrontEndTypeAKey) {
  EXPECT_EQ(dos().DirectConsoleInput(), std::nullopt);
  EXPECT_EQ(t.front_end.polls(InputPoll::kConsoleInput), 1u);
  t.front_end.QueueText("y");
  EXPECT_EQ(dos().DirectConsoleInput(), 'y');
  // A key already waiting needs no poll.
  t.machine.PushKey(kLetterA);
  dos().DirectConsoleInput();
  // The count stays at 2: one poll found nothing, one fetched the 'y', and the waiting 'a' caused
  // none.
  EXPECT_EQ(t.front_end.polls(InputPoll::kConsoleInput), 2u);
}

TEST_F(DosConsoleTest, InputWithoutEchoWaitsForTheFrontEnd) {
  t.front_end.QueueMouseMove(10, 10);  // not a key: the wait goes on
  t.front_end.QueueText("k");
  EXPECT_EQ(dos().DirectInputNoEcho(), 'k');
  // One poll took the mouse move and one the key. With the queue empty, the test front end throws,
  // so a wait without end cannot hang the test.
  EXPECT_EQ(t.front_end.polls(InputPoll::kConsoleWait), 2u);
  EXPECT_TRUE(out.str().empty()) << "no echo";
  EXPECT_THROW(dos().DirectInputNoEcho(), test::InputExhausted);
}

TEST_F(DosConsoleTest, FlushDiscardsWaitingKeysBeforeTheInput) {
  t.machine.PushKey(kLetterA);
  t.machine.PushKey(kLetterA);
  EXPECT_EQ(dos().FlushKeyboardThenInput(ConsoleInput::kDirectConsoleInput), std::nullopt);

  // DOS holds the second byte of an extended key; the flush drops it too.
  t.machine.PushKey(kF1);
  // Takes the 0 and leaves 0x3B held by DOS. The next key is queued at the front end, not pushed,
  // because the flush would discard a pushed one.
  dos().DirectConsoleInput();
  t.front_end.QueueKey(kF1);
  EXPECT_EQ(dos().FlushKeyboardThenInput(ConsoleInput::kDirectInputNoEcho), 0);
  // Only the first byte of the new key is taken; the scan code waits.
  EXPECT_EQ(dos().DirectConsoleInput(), 0x3B);
}

// An empty status call polls the front end too. Peeking twice gives the same key, and the first
// DOS read then removes it whole from the BIOS buffer.
TEST_F(DosConsoleTest, KeyStatusPeeksWithoutTaking) {
  KeyboardBios& keyboard = t.machine.keyboard_bios();
  EXPECT_EQ(keyboard.KeyStatus(), std::nullopt);
  EXPECT_EQ(t.front_end.polls(InputPoll::kKeyStatus), 1u);
  t.machine.PushKey(kF1);
  EXPECT_EQ(keyboard.KeyStatus(), kF1);
  EXPECT_EQ(keyboard.KeyStatus(), kF1);
  EXPECT_EQ(dos().DirectConsoleInput(), 0);
  EXPECT_EQ(keyboard.KeyStatus(), std::nullopt) << "the scan code DOS holds is no longer the BIOS's";
}

TEST_F(DosConsoleTest, TheBiosBufferHoldsFifteenKeys) {
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(t.machine.PushKey(kLetterA)) << i;
  EXPECT_FALSE(t.machine.PushKey(kF1));
  // Each letter is one byte, so fifteen calls empty the buffer; a stored F1 would show as a 0 on
  // the next call.
  for (int i = 0; i < 15; ++i) dos().DirectConsoleInput();
  EXPECT_EQ(dos().DirectConsoleInput(), std::nullopt) << "the sixteenth key was lost";
}

TEST_F(DosConsoleTest, PrintStringStopsBeforeTheFirstDollar) {
  struct Case {
    std::string_view text;
    std::string printed;
  };
  const Case cases[] = {
      {"Insufficient memory available from DOS\r\n$", "Insufficient memory available from DOS\r\n"},
      {"$", ""},
      {"two$dollars$", "two"},
      {"Input file absent/corrupt.\r\r$junk", "Input file absent/corrupt.\r\r"},
  };
  for (const Case& c : cases) {
    // The stream is shared by the cases, so it is emptied before each.
    out.str("");
    dos().PrintString(c.text);
    EXPECT_EQ(out.str(), c.printed) << c.text;
  }
}

// A CR already followed by LF is not doubled: "\r\r" becomes two CR LF pairs, but "line\r\n" stays
// as it is. A single CR from DirectConsoleOutput gets its LF as well.
TEST(DosConsoleTranslation, ATerminalGetsCrLfForEachLoneCr) {
  std::ostringstream out;
  test::TestMachine t{MachineConfig{.standard_output = &out, .translate_cr_for_terminal = true}};
  t.machine.dos().PrintString("Input file absent/corrupt.\r\r$");
  t.machine.dos().PrintString("line\r\n$");
  t.machine.dos().DirectConsoleOutput('\r');
  EXPECT_EQ(out.str(), "Input file absent/corrupt.\r\n\r\nline\r\n\r\n");
}

TEST_F(DosConsoleTest, ConsoleHandlesWriteToStandardOutput) {
  const std::string_view text = "to the console";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  EXPECT_EQ(dos().WriteFile(kStandardOutput, bytes).value, text.size());
  dos().DirectConsoleOutput('!');
  EXPECT_EQ(out.str(), "to the console!");
}

TEST_F(DosConsoleTest, MemoryBlockUpTo640KiB) {
  EXPECT_TRUE(dos().ResizeMemoryBlock(25'315));
  // Sizes are in paragraphs of 16 bytes: 0xA000 is 40,960 of them, or 655,360 bytes, the last size
  // granted. The smaller machine refuses a request just one paragraph over its own limit.
  EXPECT_TRUE(dos().ResizeMemoryBlock(0xA000));
  EXPECT_FALSE(dos().ResizeMemoryBlock(0xA001));
  test::TestMachine small{MachineConfig{.memory_limit_paragraphs = 25'314}};
  EXPECT_FALSE(small.machine.dos().ResizeMemoryBlock(25'315));
}

TEST_F(DosConsoleTest, TimeOfDayRunsFromTheConfiguredStartOnTheFrontEndsClock) {
  struct Case {
    DosTime start;
    std::uint64_t elapsed_us;
    DosTime expected;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 0, {0, 0, 0, 0}},
      {{9, 30, 15, 50}, 1'239'999, {9, 30, 16, 73}},
      {{23, 59, 59, 99}, 10'000, {0, 0, 0, 0}},  // past midnight
      {{12, 0, 0, 0}, 3'600'000'000, {13, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The start time belongs to the configuration, so each case builds its own machine. Hundredths
    // are cut, not rounded: 15.50 s plus 1.239999 s is 16.739999 s, giving 73.
    test::TestMachine m{MachineConfig{.start_time = c.start}};
    m.front_end.clock().Advance(c.elapsed_us);
    const DosTime now = m.machine.dos().GetTimeOfDay();
    EXPECT_EQ(now.hours, c.expected.hours);
    EXPECT_EQ(now.minutes, c.expected.minutes);
    EXPECT_EQ(now.seconds, c.expected.seconds);
    EXPECT_EQ(now.hundredths, c.expected.hundredths);
  }
}

TEST_F(DosConsoleTest, CtrlBreakCallsTheHandlerAndTheCallGoesOn) {
  int breaks = 0;
  dos().SetBreakHandler([&] { ++breaks; });
  t.machine.PressCtrlBreak();
  EXPECT_EQ(dos().DirectConsoleInput(), 0) << "direct input does not look for breaks";
  EXPECT_EQ(dos().DirectConsoleInput(), 0) << "the BIOS stores Ctrl-Break as an empty key";
  EXPECT_EQ(breaks, 0);
  // This call looks for the pending break, runs the handler once and then prints its text. The
  // later call finds nothing pending.
  dos().PrintString("still printed$");
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(out.str(), "still printed");
  dos().PrintString("$");
  EXPECT_EQ(breaks, 1);
}

TEST_F(DosConsoleTest, CtrlCWaitingAtTheHeadOfTheBufferIsABreak) {
  int breaks = 0;
  dos().SetBreakHandler([&] { ++breaks; });
  // Here the break comes from the key's ascii 3 alone, without PressCtrlBreak. Printing just "$"
  // writes nothing but still makes the check.
  t.machine.PushKey({.ascii = 3, .scan = 0x2E});
  t.machine.PushKey(kLetterA);
  dos().PrintString("$");
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(dos().DirectConsoleInput(), 'a') << "the Ctrl-C was taken";
}

TEST_F(DosConsoleTest, WithoutAHandlerABreakEndsTheProcess) {
  t.machine.PressCtrlBreak();
  try {
    // The break is noticed before any output, so the "x" never reaches the stream.
    dos().PrintString("x$");
    FAIL() << "the break was not noticed";
  } catch (const ProcessEnded& ended) {
    EXPECT_EQ(ended.cause(), EndCause::kBreak);
  }
  EXPECT_EQ(out.str(), "");
}

TEST(DosBreakChecking, WhenOnEveryCallButDirectConsoleIoLooks) {
  test::TestMachine t{MachineConfig{.break_checking = true}};
  Dos& dos = t.machine.dos();
  int breaks = 0;
  dos.SetBreakHandler([&] { ++breaks; });
  t.machine.PressCtrlBreak();
  dos.FlushKeyboardThenInput(ConsoleInput::kDirectConsoleInput);
  EXPECT_EQ(breaks, 0);
  t.machine.PressCtrlBreak();
  // The check runs even though the open itself fails. Two presses have gone by since the handler
  // was set, yet it is called once.
  EXPECT_EQ(dos.OpenFile("NO SUCH FILE", OpenMode::kReadOnly, Links::kFollow).error, DosError::kFileNotFound);
  EXPECT_EQ(breaks, 1);
  // Off, the same call does not look.
  test::TestMachine quiet;
  // The handler adds to the same counter, so a count still at 1 shows that this machine's open did
  // not look.
  quiet.machine.dos().SetBreakHandler([&] { ++breaks; });
  quiet.machine.PressCtrlBreak();
  quiet.machine.dos().OpenFile("NO SUCH FILE", OpenMode::kReadOnly, Links::kFollow);
  EXPECT_EQ(breaks, 1);
}

}  // namespace
}  // namespace vexal::machine
