// The player's window ended from outside, on an X server of the test's own:
// destroyed (as xdotool windowclose does, or a window manager taking its
// frame away), its connection killed (xkill), the server gone (the desktop
// session over), also while a picture rolls open. Each ends the run as
// closing the window does: exit status 0, nothing on standard error, the
// snapshot to resume from and the screenshot written; and while the player
// asks whether to resume, the snapshot stays as it was.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/own_x_server.h"
#include "support/temp_directory.h"

namespace vexal::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The window player in a process of its own, on `display`, its standard
// output and error in files of `dir`.
class PlayerProcess {
 public:
  PlayerProcess(const std::vector<std::string>& args, const std::string& display, const fs::path& dir)
      : err_(dir / "err.txt") {
    const fs::path out = dir / "out.txt";
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    // What LeakSanitizer says of the leaks it was told to pass over (SDL's
    // D-Bus, in a sanitizer build) is no message of the player's.
    if (const char* leak_options = std::getenv("LSAN_OPTIONS")) {
      ::setenv("LSAN_OPTIONS", (std::string(leak_options) + ":print_suppressions=0").c_str(), 1);
    }
    const int in = ::open("/dev/null", O_RDONLY);
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out_fd, STDOUT_FILENO);
    ::dup2(err_fd, STDERR_FILENO);
    std::vector<const char*> argv = {VEXAL_PLAYER_BINARY};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    ::execv(VEXAL_PLAYER_BINARY, const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;
  ~PlayerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // The exit status; -1 when the player did not end by itself within
  // `seconds` (it is then killed) or was ended by a signal.
  int Wait(int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    int raw = 0;
    while (::waitpid(pid_, &raw, WNOHANG) == 0) {
      if (Clock::now() > deadline) return -1;  // the destructor kills it
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = 0;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

 private:
  pid_t pid_ = -1;
  fs::path err_;
};

// The test's own connection to the server: to find the player's window, to
// type into it and to destroy it.
class Desktop {
 public:
  explicit Desktop(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    // The windows come and go while the test looks at them: a window gone
    // between the listing and the look is no failure of the test's.
    previous_handler_ = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
  ~Desktop() {
    Close();
    XSetErrorHandler(previous_handler_);
  }

  bool ok() const { return display_ != nullptr; }

  // Before the server goes: Xlib would end the test with it.
  void Close() {
    if (display_ != nullptr) XCloseDisplay(display_);
    display_ = nullptr;
  }

  // The top-level window whose title holds `part`, once there is one; 0
  // when none has come within `seconds`.
  Window WaitForWindow(const std::string& part, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
      Window root = 0;
      Window parent = 0;
      Window* children = nullptr;
      unsigned count = 0;
      Window found = 0;
      if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && found == 0; ++i) {
          if (Title(children[i]).find(part) != std::string::npos) found = children[i];
        }
        if (children != nullptr) XFree(children);
      }
      if (found != 0) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }

  // Keys as the desktop sends them to the window; '\r' is Enter.
  void Type(Window window, const std::string& text) {
    for (const char c : text) {
      const KeySym sym = c == '\r' ? XK_Return : static_cast<KeySym>(static_cast<unsigned char>(c));
      XKeyEvent key{};
      key.display = display_;
      key.window = window;
      key.root = DefaultRootWindow(display_);
      key.time = CurrentTime;
      key.same_screen = True;
      key.keycode = XKeysymToKeycode(display_, sym);
      for (const int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XEvent event{};
        event.xkey = key;
        XSendEvent(display_, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
      }
      XSync(display_, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  }

  void Destroy(Window window) {
    XDestroyWindow(display_, window);
    XSync(display_, False);
  }

  // Puts the window in a frame, as a window manager does, and destroys the
  // frame, and the window with it, as one does that takes the frame away.
  void DestroyWithFrame(Window window) {
    const Window frame = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 800, 600, 0, 0, 0);
    XMapWindow(display_, frame);
    XReparentWindow(display_, window, frame, 0, 0);
    XMapWindow(display_, window);
    XSync(display_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XDestroyWindow(display_, frame);
    XSync(display_, False);
  }

  // Closes the connection of the window's client, as xkill does.
  void KillClient(Window window) {
    XKillClient(display_, window);
    XSync(display_, False);
  }

 private:
  std::string Title(Window window) {
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display_, window, name, 0, 1024, False, utf8, &type, &format, &items, &left, &data) ==
            Success &&
        data != nullptr) {
      title.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data != nullptr) XFree(data);
    return title;
  }

  Display* display_;
  XErrorHandler previous_handler_ = nullptr;
};

enum class Ending { kDestroyWindow, kDestroyFrame, kKillClient, kEndServer };

struct Case {
  const char* name;
  Ending ending;
  // A command whose picture rolls open as the window ends: the game is
  // drawing rather than waiting for a line.
  const char* typed_before = "";
  // The window ends while it asks whether to resume: nothing has started.
  bool at_question = false;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class WindowEndTest : public ::testing::TestWithParam<Case> {
 protected:
  fs::path Snapshot() const { return dir_.path() / "saves" / "resume.vexal-snapshot"; }

  std::vector<std::string> GameArgs() const {
    return {"--game", VEXAL_DEMO_GAME_DIR, "--save-dir", (dir_.path() / "saves").string(), "--seed", "5"};
  }

  // A snapshot at the demo's first prompt, as a key script's run leaves it.
  void MakeSnapshot() {
    dir_.Write("first.keys", "look\n");
    std::string command = std::string(VEXAL_PLAYER_BINARY) + " --headless --keys '" +
                          (dir_.path() / "first.keys").string() + "' --autosave";
    for (const std::string& arg : GameArgs()) command += " '" + arg + "'";
    command += " >/dev/null 2>&1 </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(fs::exists(Snapshot()));
  }

  TempDirectory dir_;
};

TEST_P(WindowEndTest, EndsAsAClosedWindowDoes) {
  const Case& c = GetParam();
  OwnXServer server;
  if (!server.ok()) GTEST_SKIP() << server.error();
  fs::create_directories(dir_.path() / "saves");
  MakeSnapshot();
  const std::string before = dir_.Read("saves/resume.vexal-snapshot");

  std::vector<std::string> args = GameArgs();
  if (!c.at_question) {
    args.insert(args.end(), {"--resume", "--screenshot", (dir_.path() / "end.png").string()});
  }
  PlayerProcess player(args, server.display(), dir_.path());
  Desktop desktop(server.display());
  ASSERT_TRUE(desktop.ok());
  const Window window = desktop.WaitForWindow(c.at_question ? "Resume where you left off?" : "resumed where", 60);
  ASSERT_NE(window, 0u) << "no window; the player says: " << dir_.Read("err.txt");
  // The run has read its snapshot: the one there at its end is its own.
  if (!c.at_question) fs::remove(Snapshot());
  if (*c.typed_before != '\0') {
    desktop.Type(window, c.typed_before);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
  switch (c.ending) {
    case Ending::kDestroyWindow: desktop.Destroy(window); break;
    case Ending::kDestroyFrame: desktop.DestroyWithFrame(window); break;
    case Ending::kKillClient: desktop.KillClient(window); break;
    case Ending::kEndServer:
      desktop.Close();
      server.Kill();
      break;
  }

  EXPECT_EQ(player.Wait(30), 0);
  EXPECT_EQ(dir_.Read("err.txt"), "");
  ASSERT_TRUE(fs::exists(Snapshot()));
  EXPECT_GT(fs::file_size(Snapshot()), 0u);
  if (c.at_question) {
    EXPECT_EQ(dir_.Read("saves/resume.vexal-snapshot"), before);
  } else {
    // The run's other outputs are written at its end as well.
    EXPECT_TRUE(fs::exists(dir_.path() / "end.png"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, WindowEndTest,
    ::testing::Values(Case{.name = "Destroyed", .ending = Ending::kDestroyWindow},
                      Case{.name = "DestroyedWithItsFrame", .ending = Ending::kDestroyFrame},
                      Case{.name = "ClientKilled", .ending = Ending::kKillClient},
                      Case{.name = "ServerGone", .ending = Ending::kEndServer},
                      Case{.name = "DestroyedDuringAPicture", .ending = Ending::kDestroyWindow, .typed_before = "title\r"},
                      Case{.name = "ServerGoneDuringAPicture", .ending = Ending::kEndServer, .typed_before = "title\r"},
                      Case{.name = "DestroyedAtTheQuestion", .ending = Ending::kDestroyWindow, .at_question = true},
                      Case{.name = "ServerGoneAtTheQuestion", .ending = Ending::kEndServer, .at_question = true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexal::test
