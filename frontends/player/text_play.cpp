#include "text_play.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "plain_text.h"
#if VEXAL_HAVE_LIBEDIT
#include "edit_line_source.h"
#endif

namespace vexal::frontends {

TextPlay::TextPlay(HeadlessFrontEnd& front_end, const PlayerOptions& options) {
  if (options.json) {
    json_ = std::make_unique<JsonSession>(std::cin, std::cout);
    front_end.EnableTextMode(*json_, *json_);
    front_end.on_picture = [json = json_.get()](const pictures::PictureReport& report) { json->Picture(report); };
    return;
  }
  if (!options.text) return;
  const bool terminal = isatty(STDIN_FILENO) != 0;
  sink_ = std::make_unique<PlainTextSink>(std::cout);
#if VEXAL_HAVE_LIBEDIT
  if (terminal && isatty(STDOUT_FILENO) != 0) {
    lines_ = std::make_unique<EditLineSource>(stdin, stdout);
    front_end.EnableTextMode(*lines_, *sink_);
    return;
  }
#endif
  // Input that is not a terminal is written after the prompt, so that the
  // output reads as a transcript.
  lines_ = std::make_unique<PlainLineSource>(std::cin, std::cout, !terminal);
  front_end.EnableTextMode(*lines_, *sink_);
}

void TextPlay::End(int status) {
  if (json_) json_->End(status);
}

}  // namespace vexal::frontends
