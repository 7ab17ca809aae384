/*
 * Chooses once, at construction, how a run without a window reads lines and writes text, and hands
 * the matching source and sink to the front end. JSON is tested first and wins over plain text.
 * The picture callback holds a bare pointer to the session owned here, so this object must outlive
 * any picture report.
 */
#include "text_play.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "plain_text.h"
#include "stop_signals.h"
#if VEXAL_HAVE_LIBEDIT
#include "edit_line_source.h"
#include "line_history.h"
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
  // Line editing needs a terminal at both ends: with output sent to a file, typed lines go through
  // the plain source below.
  if (terminal && isatty(STDOUT_FILENO) != 0) {
    std::optional<std::filesystem::path> history =
        LineHistoryFile(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"), options.GameFolderName());
    std::error_code error;
    // A directory that already exists also gives false here, so only the error code tells a
    // failure.
    if (history && !std::filesystem::create_directories(history->parent_path(), error) && error) {
      std::cerr << "vexal: cannot keep the lines typed in " << history->parent_path().string() << ": "
                << error.message() << '\n';
      history.reset();
    }
    lines_ = std::make_unique<EditLineSource>(stdin, stdout, std::move(history), [] { return StopSignal() != 0; });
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
