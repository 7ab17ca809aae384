#include "edit_line_source.h"

#include <histedit.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "stop_signals.h"

namespace vexal::frontends {
namespace {

// Lines kept for Up, Down and Ctrl-R: far more than a session types.
constexpr int kHistoryLines = 1000;

// Only there to cut the wait for a key short.
extern "C" void CutWaitShort(int) {}

// While a line is edited, the signals that matter to it are held back but
// while the editor waits for a key, so that none is missed between two
// waits: SIGCONT (the player back from Ctrl-Z, the shell having set the
// terminal for itself) and SIGWINCH (a new size), after which the editor
// sets the terminal again and redraws, and the player's stop signals
// (kStopSignals), which end the read. The actions and the mask before
// are put back after the line.
class SignalsHeldBack {
 public:
  SignalsHeldBack() {
    struct sigaction action {};
    action.sa_handler = CutWaitShort;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kRedrawSignals); ++i) {
      sigaction(kRedrawSignals[i], &action, &before_[i]);
    }
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kRedrawSignals) sigaddset(&held, signal);
    for (const auto& [signal, name] : kStopSignals) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &mask_before_);
  }
  ~SignalsHeldBack() {
    sigprocmask(SIG_SETMASK, &mask_before_, nullptr);
    for (std::size_t i = 0; i < std::size(kRedrawSignals); ++i) sigaction(kRedrawSignals[i], &before_[i], nullptr);
  }
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

  // The mask to wait for a key with: the one before, which lets them in.
  const sigset_t& waiting_mask() const { return mask_before_; }

 private:
  static constexpr int kRedrawSignals[] = {SIGCONT, SIGWINCH};
  struct sigaction before_[std::size(kRedrawSignals)] {};
  sigset_t mask_before_{};
};

}  // namespace

struct EditLineSource::Editor {
  EditLine* line = nullptr;
  History* history = nullptr;
  HistEvent event{};
  std::string prompt;
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
  std::optional<std::filesystem::path> history_file;
  std::function<bool()> stopped;
  const SignalsHeldBack* signals = nullptr;  // while a line is read
};

EditLineSource::EditLineSource(std::FILE* in, std::FILE* out, std::optional<std::filesystem::path> history_file,
                               std::function<bool()> stopped)
    : editor_(std::make_unique<Editor>()) {
  Editor& e = *editor_;
  e.in = in;
  e.out = out;
  e.history_file = std::move(history_file);
  e.stopped = std::move(stopped);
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
  // Each key read here, waiting with the signals held back let in: a stop
  // signal ends the read, any other sets the terminal again and the wait
  // goes on where it was. Bytes beyond ASCII come one by one, as in the C
  // locale the player runs in; they type nothing.
  el_set(e.line, EL_GETCFN, +[](EditLine* line, wchar_t* key) -> int {
    void* data = nullptr;
    el_get(line, EL_CLIENTDATA, &data);
    const Editor& editor = *static_cast<Editor*>(data);
    for (;;) {
      if (editor.stopped && editor.stopped()) return -1;
      pollfd ready{fileno(editor.in), POLLIN, 0};
      if (ppoll(&ready, 1, nullptr, &editor.signals->waiting_mask()) < 0) {
        if (errno != EINTR || (editor.stopped && editor.stopped())) return -1;
        // Back from Ctrl-Z, or a new size: the editor takes the terminal
        // as it finds it now, whatever the shell made of it, and sets it
        // for editing again.
        el_resize(line);
        el_set(line, EL_PREP_TERM, 0);
        el_set(line, EL_PREP_TERM, 1);
        el_set(line, EL_REFRESH);
        continue;
      }
      unsigned char byte = 0;
      const ssize_t got = read(fileno(editor.in), &byte, 1);
      if (got == 1) {
        *key = byte;
        return 1;
      }
      if (got == 0) return 0;
      if (errno != EINTR && errno != EAGAIN) return -1;
    }
  });
  el_set(e.line, EL_EDITOR, "emacs");
  // The player's own handlers notice its stop signals: libedit leaves the
  // signals alone, and the wait for a key that they cut short (above)
  // ends the read.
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
  const SignalsHeldBack signals;
  e.signals = &signals;
  const char* read = el_gets(e.line, &count);
  e.signals = nullptr;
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
