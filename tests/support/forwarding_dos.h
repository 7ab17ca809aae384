// A DOS that passes every call to another: the base of the DOSes that tests
// and fuzz targets put in front of a real one to fail some calls, so that
// each overrides only what it changes and the interface is forwarded once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/dos.h"
#include "platform/process_ended.h"

namespace vexal::test {

class ForwardingDos : public platform::Dos {
 public:
  explicit ForwardingDos(platform::Dos& real) : real_(real) {}

  bool ResizeMemoryBlock(std::uint16_t paragraphs) override { return real_.ResizeMemoryBlock(paragraphs); }
  void SetBreakHandler(BreakHandler handler) override { real_.SetBreakHandler(std::move(handler)); }
  void SetCriticalErrorHandler(CriticalErrorHandler handler) override {
    real_.SetCriticalErrorHandler(std::move(handler));
  }
  platform::DosResult<platform::FileHandle> OpenFile(std::string_view name, platform::OpenMode mode,
                                                     platform::Links links) override {
    return real_.OpenFile(name, mode, links);
  }
  platform::DosResult<platform::FileHandle> CreateFile(std::string_view name) override {
    return real_.CreateFile(name);
  }
  platform::DosResult<UniqueFile> CreateUniqueFile(std::string_view directory) override {
    return real_.CreateUniqueFile(directory);
  }
  platform::DosError CommitFile(platform::FileHandle handle) override { return real_.CommitFile(handle); }
  platform::DosResult<std::uint16_t> ReadFile(platform::FileHandle handle, std::span<std::uint8_t> buffer) override {
    return real_.ReadFile(handle, buffer);
  }
  platform::DosResult<std::uint16_t> WriteFile(platform::FileHandle handle,
                                               std::span<const std::uint8_t> data) override {
    return real_.WriteFile(handle, data);
  }
  platform::DosResult<std::uint32_t> SeekFile(platform::FileHandle handle, platform::SeekOrigin origin,
                                              std::int32_t offset) override {
    return real_.SeekFile(handle, origin, offset);
  }
  platform::DosError CloseFile(platform::FileHandle handle) override { return real_.CloseFile(handle); }
  platform::DosError DeleteFile(std::string_view name) override { return real_.DeleteFile(name); }
  platform::DosError RenameFile(std::string_view old_name, std::string_view new_name) override {
    return real_.RenameFile(old_name, new_name);
  }
  std::optional<std::uint8_t> DirectConsoleInput() override { return real_.DirectConsoleInput(); }
  void DirectConsoleOutput(std::uint8_t character) override { real_.DirectConsoleOutput(character); }
  std::uint8_t DirectInputNoEcho() override { return real_.DirectInputNoEcho(); }
  std::optional<std::uint8_t> FlushKeyboardThenInput(platform::ConsoleInput then) override {
    return real_.FlushKeyboardThenInput(then);
  }
  void PrintString(std::string_view text) override { real_.PrintString(text); }
  platform::DosTime GetTimeOfDay() override { return real_.GetTimeOfDay(); }
  [[noreturn]] void EndProcess(std::uint8_t exit_status) override {
    real_.EndProcess(exit_status);
    // The DOS beneath never returns from it either; this keeps the promise
    // should it break its own.
    throw platform::ProcessEnded(exit_status);
  }

 private:
  platform::Dos& real_;
};

}  // namespace vexal::test
