#include "program_assembler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cpu/vm.h"
#include "startup/memory_plan.h"

extern char** environ;

namespace vexal::make {
namespace {

constexpr char kAssembler[] = "m68k-linux-gnu-as";
constexpr char kLinker[] = "m68k-linux-gnu-ld";
constexpr char kObjcopy[] = "m68k-linux-gnu-objcopy";
constexpr char kSymbols[] = "m68k-linux-gnu-nm";

// Runs a tool found on PATH with these arguments, its standard output
// into the file `output` and in the folder `directory` when they are
// given; empty when it ran and succeeded, else why not.
std::string Run(const std::vector<std::string>& arguments, const std::string& output = {},
                const std::string& directory = {}) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (!output.empty()) {
    ::posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  if (!directory.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned == ENOENT) {
    return arguments[0] + " is not installed: it comes with Debian's " + kM68kToolsPackage +
           " (apt-get install " + kM68kToolsPackage + ")";
  }
  if (spawned != 0) return "cannot start " + arguments[0] + ": " + std::strerror(spawned);
  int status = 0;
  pid_t waited = -1;
  do {
    waited = ::waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != pid) return "lost " + arguments[0] + ": " + std::strerror(errno);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFSIGNALED(status)) return arguments[0] + " was ended by signal " + std::to_string(WTERMSIG(status));
  return arguments[0] + " failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
}

}  // namespace

AssembledProgram AssembleProgram(const std::vector<std::filesystem::path>& sources,
                                 const std::vector<std::filesystem::path>& include_directories,
                                 const std::filesystem::path& work_directory) {
  AssembledProgram out;
  char base[8];
  std::snprintf(base, sizeof base, "0x%X", unsigned{cpu::kProgramBase});
  // The linker runs in the work folder on objects named after their
  // sources, so that its messages say "./bell.o: in function ..." rather
  // than a temporary path ("./": a name that starts with "-" is no option).
  std::vector<std::string> link = {kLinker, std::string("-Ttext=") + base, "-e", base, "-o", "program.elf"};
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const std::string object_name = "./" + sources[i].stem().string() + ".o";
    const std::string object = (work_directory / object_name).string();
    // With line information the linker names the source line of a
    // symbol that is used and defined nowhere (a label of the game's, or
    // one that the game runtime needs from it), not only the object file.
    // It stays in sections that are never loaded: the image is the same.
    std::vector<std::string> assemble = {kAssembler, "-m68000", "-g"};
    for (const std::filesystem::path& directory : include_directories) {
      assemble.push_back("-I");
      assemble.push_back(directory.string());
    }
    assemble.insert(assemble.end(), {"-o", object, sources[i].string()});
    if (std::string failure = Run(assemble); !failure.empty()) {
      out.error = std::move(failure);
      return out;
    }
    link.push_back(object_name);
  }
  const std::string binary = (work_directory / "program.bin").string();
  if (std::string failure = Run(link, {}, work_directory.string()); !failure.empty()) {
    out.error = std::move(failure);
    return out;
  }
  if (std::string failure = Run({kObjcopy, "-O", "binary", (work_directory / "program.elf").string(), binary});
      !failure.empty()) {
    out.error = std::move(failure);
    return out;
  }
  // nm lists an absolute symbol as "VALUE a NAME" ("A" when global).
  const std::string symbols = (work_directory / "program.sym").string();
  if (std::string failure = Run({kSymbols, (work_directory / "program.elf").string()}, symbols); !failure.empty()) {
    out.error = std::move(failure);
    return out;
  }
  std::ifstream listing(symbols);
  for (std::string line; std::getline(listing, line);) {
    std::istringstream fields(line);
    std::string value, kind, name;
    if (fields >> value >> kind >> name && (kind == "a" || kind == "A")) {
      out.numbers[name] = static_cast<std::uint32_t>(std::stoul(value, nullptr, 16));
    }
  }
  std::ifstream file(binary, std::ios::binary);
  out.image.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (!file && !file.eof()) out.error = "cannot read the linked program " + binary;
  else if (out.image.empty()) out.error = "the program is empty: the sources hold no code";
  else if (out.image.size() > startup::kProgramImageBytes) {
    out.error = "the program is " + std::to_string(out.image.size()) +
                " bytes; VEXAL1 is loaded at " + base + " and holds at most " +
                std::to_string(startup::kProgramImageBytes);
  }
  return out;
}

}  // namespace vexal::make
