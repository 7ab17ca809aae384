// How a run without a window talks to whoever is at the other end: a
// person at a terminal (--text; lines edited with history when libedit is
// there), a pipe or a file read line by line, or a program (--json).
#pragma once

#include <memory>

#include "headless_front_end.h"
#include "json_session.h"
#include "player_options.h"

namespace vexal::frontends {

class TextPlay {
 public:
  // Wires `front_end` to standard input and output as `options` ask
  // (--json, --text); with neither, does nothing.
  TextPlay(HeadlessFrontEnd& front_end, const PlayerOptions& options);

  // The run has ended with exit status `status`: --json says so.
  void End(int status);

 private:
  std::unique_ptr<JsonSession> json_;
  std::unique_ptr<LineSource> lines_;
  std::unique_ptr<TextSink> sink_;
};

}  // namespace vexal::frontends
