/*
 * Follows text written to the DOS printer handle until it reaches an output stream or becomes a
 * critical error, and checks the status byte the BIOS shows meanwhile. The stream and the
 * printer's condition come from MachineConfig; without a stream there is no printer. When a write
 * can't be done, DOS calls the installed handler, and its answer decides whether the write is
 * tried again, passed off as done or failed. CriticalErrors supplies such a handler from a script,
 * and has to be installed before the write it is to answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <vector>

#include "support/full_disk.h"
#include "support/test_machine.h"

namespace vexal::machine {

using platform::CriticalErrorAction;
using platform::CriticalErrorReport;
using platform::Dos;
using platform::DosError;
using platform::kStandardPrinter;

namespace {

using namespace platform::printer_status;

// A view only: the text must outlive the call it is passed to. The length comes from the view, so
// zero bytes are kept.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Records the critical errors DOS reports and answers each with the next
// action of a script (the last one repeats).
struct CriticalErrors {
  // The script needs at least one action, since the handler always picks one.
  explicit CriticalErrors(std::vector<CriticalErrorAction> answers) : answers(std::move(answers)) {}

  // The handler keeps a pointer to this object, which must stay alive and in place for as long as
  // DOS may call it.
  Dos::CriticalErrorHandler Handler() {
    return [this](const CriticalErrorReport& report) {
      reports.push_back(report);
      // The report is stored first, so the size is at least 1. With two answers, report 1 takes
      // index 0, report 2 index 1, and report 3 again min(3, 2) - 1 = 1.
      return answers[std::min(reports.size(), answers.size()) - 1];
    };
  }

  std::vector<CriticalErrorAction> answers;
  std::vector<CriticalErrorReport> reports;
};

TEST(PrinterAbsent, TheBiosReportsATimeOut) {
  test::TestMachine t;
  EXPECT_EQ(t.machine.printer_bios().Status(), kTimeOut | kIoError);
  EXPECT_EQ(t.machine.printer_bios().Initialise(), kTimeOut | kIoError);
}

TEST(PrinterAbsent, AWriteToHandleFourIsACriticalErrorOfACharacterDevice) {
  test::TestMachine t;
  CriticalErrors errors({CriticalErrorAction::kIgnore});
  t.machine.dos().SetCriticalErrorHandler(errors.Handler());
  const auto written = t.machine.dos().WriteFile(kStandardPrinter, Bytes("take the lamp\r"));
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(written.value, 14) << "ignored: the call returns as if it had printed";
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_FALSE(errors.reports[0].IsDiskError());
  EXPECT_EQ(errors.reports[0].device_flags, CriticalErrorReport::kNotDiskDevice | CriticalErrorReport::kWriting);
  EXPECT_EQ(errors.reports[0].error_code, CriticalErrorReport::kDriveNotReady);
}

TEST(PrinterAbsent, WithNoHandlerTheWriteFails) {
  test::TestMachine t;
  // Without a handler the write ends in the same error as an answer of kFail.
  EXPECT_EQ(t.machine.dos().WriteFile(kStandardPrinter, Bytes("x")).error, DosError::kFailedByCriticalErrorHandler);
}

TEST(PrinterAttached, AReadyPrinterGetsTheExactBytes) {
  std::ostringstream paper;
  // The machine writes through this pointer, so the paper is declared first and destroyed last.
  test::TestMachine t{MachineConfig{.printer = &paper}};
  CriticalErrors errors({CriticalErrorAction::kRetry});
  t.machine.dos().SetCriticalErrorHandler(errors.Handler());
  EXPECT_EQ(t.machine.printer_bios().Status(), kNotBusy | kSelected);
  EXPECT_EQ(t.machine.printer_bios().Initialise(), kNotBusy | kSelected);
  // The explicit length is needed because the text holds a zero byte, where a view made from the
  // bare literal would stop: 12 characters, CR, LF, 0 and 0x80 make 16.
  const std::string_view text("Pondering...\r\n\0\x80", 16);
  EXPECT_EQ(t.machine.dos().WriteFile(kStandardPrinter, Bytes(text)).value, 16);
  EXPECT_EQ(paper.str(), text);
  EXPECT_TRUE(errors.reports.empty());
}

TEST(PrinterAttached, TheStatusShowsWhatThePrinterIsDoing) {
  struct Case {
    PrinterCondition condition;
    std::uint8_t status;
  };
  const Case cases[] = {
      {PrinterCondition::kReady, kNotBusy | kSelected},
      {PrinterCondition::kOffLine, kIoError},
      {PrinterCondition::kOutOfPaper, kOutOfPaper | kIoError},
  };
  std::ostringstream paper;
  for (const Case& c : cases) {
    // The lambda refers to the loop's case, which is fine because the machine goes away in the
    // same iteration.
    test::TestMachine t{MachineConfig{.printer = &paper, .printer_condition = [&] { return c.condition; }}};
    EXPECT_EQ(t.machine.printer_bios().Status(), c.status) << static_cast<int>(c.condition);
  }
}

TEST(PrinterAttached, RetryWritesOnceThePrinterComesBack) {
  std::ostringstream paper;
  int asked = 0;
  // The condition counts how often it is asked. Requests 1 to 3 find no paper, and each brings a
  // report answered with a retry; the fourth finds the printer ready and the text is printed once.
  // Another status request before the write would use up one of the three.
  test::TestMachine t{MachineConfig{
      .printer = &paper,
      .printer_condition = [&] { return ++asked <= 3 ? PrinterCondition::kOutOfPaper : PrinterCondition::kReady; },
  }};
  CriticalErrors errors({CriticalErrorAction::kRetry});
  t.machine.dos().SetCriticalErrorHandler(errors.Handler());
  EXPECT_EQ(t.machine.dos().WriteFile(kStandardPrinter, Bytes("text")).value, 4);
  EXPECT_EQ(paper.str(), "text");
  ASSERT_EQ(errors.reports.size(), 3u);
  EXPECT_EQ(errors.reports[0].error_code, CriticalErrorReport::kPrinterOutOfPaper);
}

TEST(PrinterAttached, IgnoreDropsTheTextAndFailFailsTheCall) {
  std::ostringstream paper;
  test::TestMachine t{MachineConfig{.printer = &paper, .printer_condition = [] { return PrinterCondition::kOffLine; }}};
  // The first report is answered with a retry, the second with ignore: two reports, nothing on
  // paper, and still the full count of 4 returned.
  CriticalErrors errors({CriticalErrorAction::kRetry, CriticalErrorAction::kIgnore});
  t.machine.dos().SetCriticalErrorHandler(errors.Handler());
  EXPECT_EQ(t.machine.dos().WriteFile(kStandardPrinter, Bytes("lost")).value, 4);
  EXPECT_EQ(errors.reports.size(), 2u);
  EXPECT_EQ(paper.str(), "");

  CriticalErrors failing({CriticalErrorAction::kFail});
  t.machine.dos().SetCriticalErrorHandler(failing.Handler());
  EXPECT_EQ(t.machine.dos().WriteFile(kStandardPrinter, Bytes("x")).error, DosError::kFailedByCriticalErrorHandler);
}

TEST(PrinterAttached, AFailedWriteBreaksThePrinterAndSaysWhyOnce) {
  // Room for five bytes: "look\r" fits exactly, and the next write finds the disk full.
  test::FullDisk disk(5);
  std::ostream paper(&disk);
  std::vector<std::string> causes;
  test::TestMachine t{MachineConfig{.printer = &paper,
                                    .printer_broke = [&](const std::string& cause) { causes.push_back(cause); }}};
  CriticalErrors errors({CriticalErrorAction::kIgnore});
  t.machine.dos().SetCriticalErrorHandler(errors.Handler());
  EXPECT_EQ(t.machine.dos().WriteFile(kStandardPrinter, Bytes("look\r")).value, 5);
  EXPECT_TRUE(errors.reports.empty());
  EXPECT_EQ(t.machine.printer_bios().Status(), kNotBusy | kSelected);

  // The disk fills: a printer-class critical error, ignored, the call
  // returning as if it had printed.
  EXPECT_EQ(t.machine.dos().WriteFile(kStandardPrinter, Bytes("north\r")).value, 6);
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_FALSE(errors.reports[0].IsDiskError());
  EXPECT_EQ(errors.reports[0].device_flags, CriticalErrorReport::kNotDiskDevice | CriticalErrorReport::kWriting);
  EXPECT_EQ(errors.reports[0].error_code, CriticalErrorReport::kWriteFault);
  EXPECT_EQ(causes, std::vector<std::string>{"No space left on device"});
  // Nothing of the second text was kept, although the call returned 6.
  EXPECT_EQ(disk.kept(), "look\r");

  // Broken for good: the port shows an I/O error, and a write fails again
  // without a word more.
  EXPECT_EQ(t.machine.printer_bios().Status(), kIoError);
  EXPECT_EQ(t.machine.printer_bios().Initialise(), kIoError);
  // The script's only answer repeats, so this write is ignored too; what counts is the second
  // report and that the cause is not given again.
  t.machine.dos().WriteFile(kStandardPrinter, Bytes("x"));
  EXPECT_EQ(errors.reports.size(), 2u);
  EXPECT_EQ(errors.reports[1].error_code, CriticalErrorReport::kWriteFault);
  EXPECT_EQ(causes.size(), 1u);
  EXPECT_EQ(disk.kept(), "look\r");
}

}  // namespace
}  // namespace vexal::machine
