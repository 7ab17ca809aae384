// vexal-make messages SOURCE -o DIR
// vexal-make pictures MANIFEST -o DIR
// vexal-make unpack GAMEDIR N -o FILE.png [--title] [--disk 1|2]
// vexal-make include -o DIR
// vexal-make game SRCDIR -o OUTDIR [-I DIR]...
// vexal-make check GAMEDIR
// vexal-make reference [--update FILE]
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_build.h"
#include "game_check.h"
#include "message_writer.h"
#include "picture_files.h"
#include "picture_manifest.h"
#include "picture_unpack.h"
#include "png/png_writer.h"
#include "service_include.h"
#include "service_reference.h"
#include "source_file.h"

namespace {

constexpr std::string_view kUsage =
    "usage: vexal-make messages SOURCE -o DIR\n"
    "       vexal-make pictures MANIFEST -o DIR\n"
    "       vexal-make unpack GAMEDIR N -o FILE.png [--title] [--disk 1|2]\n"
    "       vexal-make include -o DIR\n"
    "       vexal-make game SRCDIR -o OUTDIR [-I DIR]...\n"
    "       vexal-make check GAMEDIR\n"
    "       vexal-make reference [--update FILE]\n"
    "messages: compiles a message source into DIR/VEXAL2 (tree and message\n"
    "  starts) and DIR/VEXAL3 (coded text).\n"
    "pictures: encodes the images a manifest names into DIR/DISK1.PIX,\n"
    "  DIR/DISK2.PIX and the picture index DIR/vexal4.\n"
    "unpack: decodes picture N (0-31) of the game in GAMEDIR and writes its\n"
    "  lines, 640 pixels wide, as a PNG in the picture's palette; --title in\n"
    "  title layout, --disk from that disk's file (by default disk 1 when the\n"
    "  picture is there).\n"
    "include: writes DIR/vexal.inc, the host services by name for programs\n"
    "  written with GNU as, each with the registers it reads and leaves.\n"
    "game: builds the game folder OUTDIR from SRCDIR: the program from every\n"
    "  *.s (GNU as for m68k, from binutils-m68k-linux-gnu), messages.txt, and\n"
    "  pictures.txt with its images when there is one; -I adds a folder to\n"
    "  the assembler's include path.\n"
    "check: reports each problem of the game folder GAMEDIR on a line of its\n"
    "  own: missing or oversized files, damaged messages and pictures, no\n"
    "  title, palettes that leave the text unreadable. Exit status 1 when\n"
    "  there is any.\n"
    "reference: writes the host services' reference in Markdown; --update\n"
    "  rewrites it between its marker lines in FILE (docs/authoring.md).\n"
    "Exit status: 0 done, 1 the input was refused or could not be read or\n"
    "written, 2 a bad command line.\n";

// Returns the status as well as printing, so that a caller can end with return UsageError(...).
int UsageError(std::string_view message) {
  std::cerr << "vexal-make: " << message << '\n' << kUsage;
  return 2;
}

// Parses its own arguments instead of calling ParseArguments. It acts on each word as it comes, so
// the first --help or error met decides the run, and nothing is read until the whole line has
// passed. The source is compiled in full before the files are written.
int Messages(int argc, char** argv) {
  std::string source_path;
  std::string output;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "-o" || arg == "--output") {
      // The word after -o is taken whatever it looks like, and a later -o replaces an earlier one.
      if (i + 1 >= argc) return UsageError(std::string(arg) + " needs a directory");
      output = argv[++i];
    } else if (arg.starts_with("--output=")) {
      // 9 is the length of "--output="; an empty rest is caught after the loop as a missing
      // directory.
      output = arg.substr(9);
    } else if (arg.starts_with("-") && arg.size() > 1) {
      // A lone "-" has size 1, so it is not refused here but goes on to be taken as SOURCE.
      return UsageError("unknown option '" + std::string(arg) + "'");
    } else if (source_path.empty()) {
      source_path = arg;
    } else {
      return UsageError("only one SOURCE may be given");
    }
  }
  if (source_path.empty()) return UsageError("no SOURCE given");
  if (output.empty()) return UsageError("no output directory given (-o DIR)");

  std::string error;
  const std::optional<std::string> text = vexal::make::ReadSourceFile(source_path, error);
  if (!text) {
    std::cerr << "vexal-make: " << error << '\n';
    return 1;
  }

  const vexal::make::CompiledMessages compiled = vexal::make::CompileMessageSource(*text);
  if (compiled.error) {
    // Faults in the source are printed as file:line: message, without the program's name that
    // starts the other errors.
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


// The arguments of a command: words that are not options, and -o.
struct Arguments {
  std::vector<std::string> words;
  std::string output;
  bool help = false;
  bool title = false;
  // Kept as typed, empty when not given; Unpack checks it.
  std::string disk;
  std::vector<std::string> includes;  // -I, for game
  std::string update;                 // --update, for reference
  // The first mistake; once it is set, parsing stops.
  std::string error;
};

// Reads the words after the command into Arguments without printing or ending the run. The flags
// admit the options that only one command knows: without its flag such an option reaches the last
// test and is unknown, so "pictures --title" is refused. -o is accepted for each command, and
// Check and Reference refuse it themselves.
Arguments ParseArguments(int argc, char** argv, bool unpack_options, bool game_options = false,
                         bool reference_options = false) {
  Arguments out;
  // argv[0] is the program and argv[1] the command, so the words start at 2.
  for (int i = 2; i < argc && out.error.empty(); ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "-o" || arg == "--output") {
      if (i + 1 >= argc) out.error = std::string(arg) + " needs a path";
      else out.output = argv[++i];
    } else if (arg.starts_with("--output=")) {
      out.output = arg.substr(9);
    } else if (unpack_options && arg == "--title") {
      out.title = true;
    } else if (unpack_options && arg == "--disk") {
      if (i + 1 >= argc) out.error = "--disk needs 1 or 2";
      else out.disk = argv[++i];
    } else if (reference_options && arg == "--update") {
      if (i + 1 >= argc) out.error = "--update needs a file";
      else out.update = argv[++i];
    } else if (game_options && arg == "-I") {
      if (i + 1 >= argc) out.error = "-I needs a folder";
      else out.includes.emplace_back(argv[++i]);
    } else if (game_options && arg.starts_with("-I")) {
      // The folder is joined on, as in -Iinc for inc. A bare -I was matched just before, so the
      // rest is not empty here.
      out.includes.emplace_back(arg.substr(2));
    } else if (arg.starts_with("-") && arg.size() > 1) {
      out.error = "unknown option '" + std::string(arg) + "'";
    } else {
      out.words.emplace_back(arg);
    }
  }
  return out;
}

// The exit status when the command line alone decides the run: help asked
// for, or a command line in error.
std::optional<int> SettledByCommandLine(const Arguments& args) {
  // Help comes before the error, so "--help --bogus" prints the usage with status 0. In "--bogus
  // --help" parsing has stopped before help is seen, and the status is 2.
  if (args.help) {
    std::cout << kUsage;
    return 0;
  }
  if (!args.error.empty()) return UsageError(args.error);
  return std::nullopt;
}

// Goes from manifest text to parsed manifest to encoded pictures to files, and stops with status 1
// at the first stage that fails. Warnings do not stop it: they are printed after the files are
// written and leave the status at 0.
int Pictures(int argc, char** argv) {
  const Arguments args = ParseArguments(argc, argv, false);
  if (const std::optional<int> status = SettledByCommandLine(args)) return *status;
  if (args.words.empty()) return UsageError("no MANIFEST given");
  if (args.words.size() > 1) return UsageError("only one MANIFEST may be given");
  if (args.output.empty()) return UsageError("no output directory given (-o DIR)");
  const std::string& manifest_path = args.words[0];

  std::string error;
  const std::optional<std::string> text = vexal::make::ReadSourceFile(manifest_path, error);
  if (!text) {
    std::cerr << "vexal-make: " << error << '\n';
    return 1;
  }
  const vexal::make::ParsedManifest manifest = vexal::make::ParseManifest(*text);
  if (manifest.error) {
    std::cerr << manifest_path << ':' << manifest.error->line << ": " << manifest.error->message << '\n';
    return 1;
  }
  // The compiler is given the manifest's own folder, which is an empty path when the manifest is
  // named without one.
  const vexal::make::CompiledPictures compiled =
      vexal::make::CompilePictures(manifest.pictures, std::filesystem::path(manifest_path).parent_path());
  if (compiled.error) {
    std::cerr << manifest_path << ':' << compiled.error->line << ": " << compiled.error->message << '\n';
    return 1;
  }
  if (const auto failure = vexal::make::WritePictureFiles(args.output, compiled.files)) {
    std::cerr << "vexal-make: " << *failure << '\n';
    return 1;
  }
  for (const std::string& line : compiled.summary) std::cout << line << '\n';
  for (const vexal::make::SourceError& warning : compiled.warnings) {
    std::cerr << manifest_path << ':' << warning.line << ": " << warning.message << '\n';
  }
  std::cout << "DISK1.PIX: " << compiled.files.disk1.size() << " bytes, DISK2.PIX: " << compiled.files.disk2.size()
            << " bytes, vexal4: " << compiled.files.index.size() << " bytes\n";
  return 0;
}

// Checks the picture number and the disk before anything is read, then has UnpackPicture decode
// and writes the result as a PNG.
int Unpack(int argc, char** argv) {
  const Arguments args = ParseArguments(argc, argv, true);
  if (const std::optional<int> status = SettledByCommandLine(args)) return *status;
  if (args.words.size() != 2) return UsageError("unpack takes GAMEDIR and N");
  if (args.output.empty()) return UsageError("no output file given (-o FILE.png)");
  const std::string& number_text = args.words[1];
  // The length and digit tests come first so that std::stoi cannot throw: it sees one or two
  // digits. "07" is picture 7, "32" is refused.
  if (number_text.empty() || number_text.size() > 2 ||
      number_text.find_first_not_of("0123456789") != std::string::npos || std::stoi(number_text) > 31) {
    return UsageError("'" + number_text + "' is not a picture number (0 to 31)");
  }
  // 0 means no disk was named, and leaves the choice to UnpackPicture.
  unsigned disk = 0;
  if (!args.disk.empty()) {
    if (args.disk != "1" && args.disk != "2") return UsageError("--disk takes 1 or 2");
    disk = static_cast<unsigned>(args.disk[0] - '0');
  }
  const auto mode = args.title ? vexal::pictures::PictureMode::kTitle : vexal::pictures::PictureMode::kWindow;
  const vexal::make::UnpackResult result =
      vexal::make::UnpackPicture(args.words[0], static_cast<unsigned>(std::stoi(number_text)), disk, mode);
  if (!result.error.empty()) {
    std::cerr << "vexal-make: " << result.error << '\n';
    return 1;
  }
  const vexal::make::UnpackedPicture& picture = result.picture;
  // Stops before the writer is handed an image without rows.
  if (picture.lines == 0) {
    std::cerr << "vexal-make: picture " << number_text << " has no lines\n";
    return 1;
  }
  // The image is written kScreenColumns wide, whatever the picture's own width, which is only
  // printed below. An empty string from the writer means success.
  if (const std::string failure = vexal::png::WritePalettePng(args.output, vexal::pictures::kScreenColumns,
                                                                picture.lines, picture.colours, picture.palette);
      !failure.empty()) {
    std::cerr << "vexal-make: " << failure << '\n';
    return 1;
  }
  std::cout << "picture " << number_text << ": " << picture.width << "x" << picture.lines << '\n';
  return 0;
}

// Needs no input but the output folder, and prints nothing on success.
int Include(int argc, char** argv) {
  const Arguments args = ParseArguments(argc, argv, false);
  if (const std::optional<int> status = SettledByCommandLine(args)) return *status;
  if (!args.words.empty()) return UsageError("include takes no arguments but -o DIR");
  if (args.output.empty()) return UsageError("no output directory given (-o DIR)");
  if (const auto failure = vexal::make::WriteServiceInclude(args.output)) {
    std::cerr << "vexal-make: " << *failure << '\n';
    return 1;
  }
  return 0;
}

// This program's own file, to find what was installed or built beside it.
std::filesystem::path OwnExecutable(const char* argv0) {
  std::error_code error;
  // On Linux this link leads to the running program however it was started.
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  // The fallback joins argv0 to the current folder, which finds the program only if it was started
  // by a path and not through PATH.
  if (error) path = std::filesystem::absolute(argv0, error);
  return path;
}

// Collects the include folders, builds, and reports. Missing runtime includes are no error in
// themselves, since their folder may have come with -I; they are mentioned only when the build
// fails.
int Game(int argc, char** argv) {
  const Arguments args = ParseArguments(argc, argv, false, true);
  if (const std::optional<int> status = SettledByCommandLine(args)) return *status;
  if (args.words.empty()) return UsageError("no SRCDIR given");
  if (args.words.size() > 1) return UsageError("only one SRCDIR may be given");
  if (args.output.empty()) return UsageError("no output folder given (-o OUTDIR)");
  vexal::make::GameBuildOptions options{args.words[0], args.output, {}};
  for (const std::string& include : args.includes) options.include_directories.emplace_back(include);
  const std::filesystem::path executable = OwnExecutable(argv[0]);
  const std::optional<std::filesystem::path> runtime = vexal::make::RuntimeIncludeDirectory(executable);
  // Added last, so that the folders given with -I stand ahead of it in the list.
  if (runtime) options.include_directories.push_back(*runtime);
  const vexal::make::GameBuild build = vexal::make::BuildGame(options);
  // Printed before the error is looked at, so the warnings show whether or not the build
  // succeeded.
  for (const std::string& warning : build.warnings) std::cerr << warning << '\n';
  if (!build.error.empty()) {
    // An error marked error_at_source is printed as it stands, without the program's name in
    // front.
    std::cerr << (build.error_at_source ? "" : "vexal-make: ") << build.error << '\n';
    if (!runtime) {
      std::cerr << "vexal-make: note: the game runtime's includes were not found; looked in";
      for (const auto& candidate : vexal::make::RuntimeIncludeCandidates(executable)) std::cerr << ' ' << candidate.string();
      std::cerr << " (give their folder with -I DIR)\n";
    }
    return 1;
  }
  for (const std::string& line : build.summary) std::cout << line << '\n';
  return 0;
}

int Check(int argc, char** argv) {
  const Arguments args = ParseArguments(argc, argv, false);
  if (const std::optional<int> status = SettledByCommandLine(args)) return *status;
  if (args.words.size() != 1) return UsageError("check takes one GAMEDIR");
  // ParseArguments takes -o for any command, so it has to be refused here.
  if (!args.output.empty()) return UsageError("check writes nothing: no -o");
  const std::vector<std::string> problems = vexal::make::CheckGame(args.words[0]);
  // The problems are the command's result, so they go to standard output; the status tells a
  // script whether there were any.
  for (const std::string& problem : problems) std::cout << problem << '\n';
  return problems.empty() ? 0 : 1;
}

// Prints the reference between its markers, or with --update replaces it inside a document. The
// new text is complete in memory before the file is opened for writing.
int Reference(int argc, char** argv) {
  const Arguments args = ParseArguments(argc, argv, false, false, true);
  if (const std::optional<int> status = SettledByCommandLine(args)) return *status;
  if (!args.words.empty() || !args.output.empty()) return UsageError("reference takes only --update FILE");
  if (args.update.empty()) {
    std::cout << vexal::make::kReferenceBegin << vexal::make::ServiceReference() << vexal::make::kReferenceEnd;
    return 0;
  }
  std::string error;
  const std::optional<std::string> document = vexal::make::ReadSourceFile(args.update, error);
  if (!document) {
    std::cerr << "vexal-make: " << error << '\n';
    return 1;
  }
  const std::optional<std::string> updated = vexal::make::WithReference(*document);
  if (!updated) {
    // The marker lines are printed so that they can be copied into the document.
    std::cerr << "vexal-make: " << args.update << " has no lines that mark the reference's place:\n"
              << vexal::make::kReferenceBegin << vexal::make::kReferenceEnd;
    return 1;
  }
  // Opening with trunc empties the file at once, so it must come after the document was read and
  // updated.
  std::ofstream out(args.update, std::ios::binary | std::ios::trunc);
  out << *updated;
  // Closing first writes out what is still buffered, so a failure there, such as a full disk, is
  // seen by the test below.
  out.close();
  if (!out) {
    std::cerr << "vexal-make: cannot write " << args.update << '\n';
    return 1;
  }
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
  // Each command gets the whole argv and skips the first two words itself.
  if (command == "messages") return Messages(argc, argv);
  if (command == "pictures") return Pictures(argc, argv);
  if (command == "unpack") return Unpack(argc, argv);
  if (command == "include") return Include(argc, argv);
  if (command == "game") return Game(argc, argv);
  if (command == "check") return Check(argc, argv);
  if (command == "reference") return Reference(argc, argv);
  return UsageError("unknown command '" + std::string(command) + "'");
}
