// vexal-vm IMAGE [--max-instructions N] [--trace]
#include <charconv>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bare_run.h"
#include "files/whole_file.h"

namespace {

// The room from the load address to the top of a 64K memory: 0x10000 - 0x40 = 0xFFC0.
constexpr std::size_t kMaxImageBytes = 0xFFC0;

constexpr std::string_view kUsage =
    "usage: vexal-vm IMAGE [--max-instructions N] [--trace]\n"
    "Runs a bare program image loaded at 0x40 and prints the final state.\n";

int UsageError(std::string_view message) {
  std::cerr << "vexal-vm: " << message << '\n' << kUsage;
  // BareRunEnd has no value 2, so a script can tell a usage or load failure from the way a run
  // ended.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vexal;
  std::string_view image_path;
  tools::BareRunOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--max-instructions" || arg.starts_with("--max-instructions=")) {
      std::string_view value;
      // The option name is 18 characters long, so an equals sign sits at index 18 and the number
      // starts at 19. Otherwise the next argument is consumed as the number.
      if (arg.size() > 18 && arg[18] == '=') {
        value = arg.substr(19);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        return UsageError("--max-instructions needs a number");
      }
      std::uint64_t n = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
      // The whole text must be digits that fit 64 bits: 10x stops early and fails the end check,
      // while -5, an empty value or an overflow is refused too.
      if (error != std::errc() || end != value.data() + value.size() || value.empty()) {
        return UsageError("--max-instructions needs a whole number, not '" + std::string(value) + "'");
      }
      // If the option is repeated, the last number wins.
      options.max_instructions = n;
    } else if (arg.starts_with("-") && arg.size() > 1) {
      return UsageError("unknown option '" + std::string(arg) + "'");
    } else if (image_path.empty()) {
      // A lone dash also arrives here and is taken as a file name.
      image_path = arg;
    } else {
      return UsageError("only one IMAGE may be given");
    }
  }
  if (image_path.empty()) return UsageError("no IMAGE given");

  std::string bytes;
  // An empty string from ReadWholeFile means success; otherwise it is the reason to print.
  if (const std::string why = files::ReadWholeFile(std::string(image_path), kMaxImageBytes, bytes); !why.empty()) {
    std::cerr << "vexal-vm: cannot load " << image_path << ": " << why << '\n';
    return 2;
  }
  // Nothing but zeros would run for ever.
  if (bytes.empty()) {
    std::cerr << "vexal-vm: cannot load " << image_path << ": it is empty: there is no program\n";
    return 2;
  }
  const std::vector<std::uint8_t> image(bytes.begin(), bytes.end());

  auto vm = std::make_unique<cpu::Vm>();
  const tools::BareRunEnd end = tools::RunBareImage(*vm, image, options, std::cerr);
  // Printed for every ending that RunBareImage returns, aborts included. Messages and the trace go
  // to standard error, so standard output carries only the final state.
  std::cout << tools::FormatFinalState(*vm) << std::flush;
  // The enum values are the exit codes, so renumbering them changes what callers of the tool see.
  return static_cast<int>(end);
}
