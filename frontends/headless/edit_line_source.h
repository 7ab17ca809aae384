// Lines read from a terminal with line editing and history, through
// libedit: the arrows, the Emacs keys (Ctrl-A, Ctrl-E, Ctrl-K, Alt-B ...),
// Up and Down through the lines typed before, Ctrl-R to search them, and
// the user's own bindings in ~/.editrc. Built only where libedit is found
// (VEXAL_HAVE_LIBEDIT).
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "line_source.h"

namespace vexal::frontends {

class EditLineSource final : public LineSource {
 public:
  // Edits lines on the terminal of `in` and `out` (standard input and
  // output). With `history_file` the lines typed in earlier runs are read
  // from it, and it is written again after each line. `stopped` says
  // whether a signal that cut a read short was one that stops the run
  // (Ctrl-C): any other (the player back from Ctrl-Z, the terminal
  // resized) sets the terminal for editing again and redraws the line.
  EditLineSource(std::FILE* in, std::FILE* out, std::optional<std::filesystem::path> history_file,
                 std::function<bool()> stopped);
  ~EditLineSource() override;
  EditLineSource(const EditLineSource&) = delete;
  EditLineSource& operator=(const EditLineSource&) = delete;

  std::optional<TypedInput> ReadLine(std::string_view prompt) override;

 private:
  struct Editor;
  std::unique_ptr<Editor> editor_;
};

}  // namespace vexal::frontends
