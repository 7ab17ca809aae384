#include "edit_line_source.h"

#include <histedit.h>

#include <string>

namespace vexal::frontends {
namespace {

// Lines kept for Up, Down and Ctrl-R: far more than a session types.
constexpr int kHistoryLines = 1000;

}  // namespace

struct EditLineSource::Editor {
  EditLine* line = nullptr;
  History* history = nullptr;
  HistEvent event{};
  std::string prompt;
  std::FILE* out = nullptr;
  std::optional<std::filesystem::path> history_file;
};

EditLineSource::EditLineSource(std::FILE* in, std::FILE* out, std::optional<std::filesystem::path> history_file)
    : editor_(std::make_unique<Editor>()) {
  Editor& e = *editor_;
  e.out = out;
  e.history_file = std::move(history_file);
  e.line = el_init("vexal", in, out, stderr);
  e.history = history_init();
  history(e.history, &e.event, H_SETSIZE, kHistoryLines);
  history(e.history, &e.event, H_SETUNIQUE, 1);
  // A missing or unreadable file is a history that starts empty.
  if (e.history_file) history(e.history, &e.event, H_LOAD, e.history_file->c_str());
  el_set(e.line, EL_CLIENTDATA, &e);
  el_set(e.line, EL_PROMPT, +[](EditLine* line) -> char* {
    void* data = nullptr;
    el_get(line, EL_CLIENTDATA, &data);
    return static_cast<Editor*>(data)->prompt.data();
  });
  el_set(e.line, EL_EDITOR, "emacs");
  // The player's own handlers notice Ctrl-C and SIGTERM: libedit leaves the
  // signals alone, and the read they cut short returns.
  el_set(e.line, EL_SIGNAL, 0);
  el_set(e.line, EL_HIST, history, e.history);
  // As readline binds it: Ctrl-R searches back through the lines typed.
  el_set(e.line, EL_BIND, "^R", "em-inc-search-prev", nullptr);
  el_source(e.line, nullptr);  // ~/.editrc, where the user keeps bindings
}

EditLineSource::~EditLineSource() {
  el_end(editor_->line);
  history_end(editor_->history);
}

std::optional<TypedInput> EditLineSource::ReadLine(std::string_view prompt) {
  Editor& e = *editor_;
  e.prompt = std::string(prompt);
  int count = 0;
  const char* read = el_gets(e.line, &count);
  if (read == nullptr || count <= 0) {
    // Ctrl-D on an empty line, or a signal: the output goes on on a line
    // of its own.
    std::fputc('\n', e.out);
    std::fflush(e.out);
    return std::nullopt;
  }
  std::string line(read, static_cast<std::size_t>(count));
  if (!line.empty() && line.back() == '\n') {
    line.pop_back();
  } else {
    std::fputc('\n', e.out);
    std::fflush(e.out);
  }
  if (!line.empty()) {
    history(e.history, &e.event, H_ENTER, line.c_str());
    // Written at once, so that a run that ends in any way keeps its lines;
    // a file that cannot be written only costs the next run its history.
    if (e.history_file) history(e.history, &e.event, H_SAVE, e.history_file->c_str());
  }
  return TypedInput{.line = std::move(line), .keys = std::nullopt};
}

}  // namespace vexal::frontends
