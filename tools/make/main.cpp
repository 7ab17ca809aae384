// vexal-make messages SOURCE -o DIR
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "message_writer.h"

namespace {

constexpr std::string_view kUsage =
    "usage: vexal-make messages SOURCE -o DIR\n"
    "Compiles a message source into DIR/VEXAL2 (tree and message starts) and\n"
    "DIR/VEXAL3 (coded text). Exit status: 0 done, 1 the source was refused or\n"
    "could not be read or written, 2 a bad command line.\n";

int UsageError(std::string_view message) {
  std::cerr << "vexal-make: " << message << '\n' << kUsage;
  return 2;
}

int Messages(int argc, char** argv) {
  std::string source_path;
  std::string output;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "-o" || arg == "--output") {
      if (i + 1 >= argc) return UsageError(std::string(arg) + " needs a directory");
      output = argv[++i];
    } else if (arg.starts_with("--output=")) {
      output = arg.substr(9);
    } else if (arg.starts_with("-") && arg.size() > 1) {
      return UsageError("unknown option '" + std::string(arg) + "'");
    } else if (source_path.empty()) {
      source_path = arg;
    } else {
      return UsageError("only one SOURCE may be given");
    }
  }
  if (source_path.empty()) return UsageError("no SOURCE given");
  if (output.empty()) return UsageError("no output directory given (-o DIR)");

  std::ifstream file(source_path, std::ios::binary);
  if (!file) {
    std::cerr << "vexal-make: cannot read " << source_path << ": " << std::strerror(errno) << '\n';
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    std::cerr << "vexal-make: cannot read " << source_path << '\n';
    return 1;
  }

  const vexal::make::CompiledMessages compiled = vexal::make::CompileMessageSource(text);
  if (compiled.error) {
    std::cerr << source_path << ':' << compiled.error->line << ": " << compiled.error->message << '\n';
    return 1;
  }
  if (const auto failure = vexal::make::WriteMessageFiles(output, compiled.files)) {
    std::cerr << "vexal-make: " << *failure << '\n';
    return 1;
  }
  std::cout << "VEXAL2: " << compiled.files.index.size() << " bytes, VEXAL3: " << compiled.files.text.size()
            << " bytes\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return UsageError("no command given");
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "messages") return Messages(argc, argv);
  return UsageError("unknown command '" + std::string(command) + "'");
}
