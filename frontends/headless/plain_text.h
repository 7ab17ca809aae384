// Text-only play over plain streams: lines read one by one from a pipe, a
// file or a terminal without line editing, and the text written as rows.
#pragma once

#include <istream>
#include <ostream>

#include "line_source.h"
#include "text_sink.h"

namespace vexal::frontends {

// Reads each line from `in` after writing the prompt to `out`. With
// `echo_input` (input that is not a terminal) the line read is written
// after the prompt, so the output reads as a transcript. A last line
// without its end is typed like any other; the end of the input after it
// ends the run.
class PlainLineSource final : public LineSource {
 public:
  PlainLineSource(std::istream& in, std::ostream& out, bool echo_input) : in_(in), out_(out), echo_input_(echo_input) {}
  std::optional<TypedInput> ReadLine(std::string_view prompt) override;

 private:
  std::istream& in_;
  std::ostream& out_;
  bool echo_input_;
};

// Each row on a line of its own, the status line marked "[status] ".
class PlainTextSink final : public TextSink {
 public:
  explicit PlainTextSink(std::ostream& out) : out_(out) {}
  void Row(std::string_view text) override;
  void Status(std::string_view text) override;

 private:
  std::ostream& out_;
};

}  // namespace vexal::frontends
