/*
 * Compiles a game's source folder in stages held in memory: messages first, then pictures, then
 * the assembled program, and last the writing of the six output files. Each stage that fails fills
 * the error of the one GameBuild and returns at once, so a later stage can rely on the results
 * before it. BuildGame does not look for the runtime includes itself: the caller gets their folder
 * from RuntimeIncludeDirectory and passes it in the options.
 */
#include "game_build.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "binary_file.h"
#include "message_writer.h"
#include "picture_files.h"
#include "picture_manifest.h"
#include "program_assembler.h"
#include "service_include.h"
#include "source_file.h"

namespace vexal::make {
namespace {

constexpr char kRuntimeInclude[] = "game_runtime.inc";
// From the folder of vexal-make, installed and in the build tree; the
// build tree's is given by the build, which knows where it copies them.
constexpr char kInstalledIncludeFromBin[] = "../share/vexal/include";
#ifndef VEXAL_BUILD_INCLUDE_FROM_TOOL
// Without a definition from the build, both candidates below are the same installed path, and the
// second look changes nothing.
#define VEXAL_BUILD_INCLUDE_FROM_TOOL kInstalledIncludeFromBin
#endif

// A temporary folder for the assembler's objects, removed at the end.
class WorkDirectory {
 public:
  WorkDirectory() {
    // TMPDIR may name a folder that is not there: said, not thrown.
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
      const char* named = std::getenv("TMPDIR");
      error_ = (named != nullptr ? std::string(named) + ": " : "") + error.message();
      return;
    }
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string, and path_
    // is taken from it only after the call has succeeded. An empty path_ therefore means failure,
    // with the reason in error_.
    std::string pattern = (temporary / "vexal-make-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    else error_ = std::strerror(errno);
  }
  ~WorkDirectory() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, perhaps while the other object still uses
  // it.
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path path_;
  std::string error_;
};

std::string At(const std::filesystem::path& path, const SourceError& at) {
  return path.string() + ":" + std::to_string(at.line) + ": " + at.message;
}

}  // namespace

std::vector<std::filesystem::path> RuntimeIncludeCandidates(const std::filesystem::path& executable) {
  const std::filesystem::path folder = executable.parent_path();
  // For /usr/bin/vexal-make the first is /usr/bin/../share/vexal/include, normalized to
  // /usr/share/vexal/include. The normalizing works on the text alone, so neither folder needs to
  // exist.
  return {(folder / kInstalledIncludeFromBin).lexically_normal(),
          (folder / VEXAL_BUILD_INCLUDE_FROM_TOOL).lexically_normal()};
}

std::optional<std::filesystem::path> RuntimeIncludeDirectory(const std::filesystem::path& executable) {
  for (const std::filesystem::path& candidate : RuntimeIncludeCandidates(executable)) {
    std::error_code error;
    // A folder counts only when it holds the runtime include as a regular file; a missing one
    // gives false here rather than an exception.
    if (std::filesystem::is_regular_file(candidate / kRuntimeInclude, error)) return candidate;
  }
  return std::nullopt;
}

GameBuild BuildGame(const GameBuildOptions& options) {
  GameBuild out;
  const std::filesystem::path& source = options.source_directory;
  std::error_code error;
  if (!std::filesystem::is_directory(source, error)) {
    out.error = source.string() + ": not a folder";
    out.error_at_source = true;
    return out;
  }
  std::vector<std::filesystem::path> programs;
  for (std::filesystem::directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".s" && it->is_regular_file(error)) programs.push_back(it->path());
  }
  // A directory is listed in no particular order, and the order decides the program's layout.
  // Names compare as text, so 10.s comes before 2.s.
  std::sort(programs.begin(), programs.end());
  if (programs.empty()) {
    out.error = source.string() + ": no program: the folder holds no assembler source (*.s)";
    out.error_at_source = true;
    return out;
  }

  const std::filesystem::path messages_path = source / kMessagesSourceName;
  const std::optional<std::string> messages_text = ReadSourceFile(messages_path, out.error);
  if (!messages_text) return out;
  const CompiledMessages messages = CompileMessageSource(*messages_text);
  // FILE:LINE: reason, as the message and picture tools write it.
  const auto refused = [&out](const std::filesystem::path& path, const SourceError& at) {
    out.error = At(path, at);
    out.error_at_source = true;
    return out;
  };
  if (messages.error) return refused(messages_path, *messages.error);

  // A game without pictures.txt has none: an index that puts every
  // picture on neither disk, and two empty picture files.
  CompiledPictures pictures = CompilePictures({}, source);
  const std::filesystem::path manifest_path = source / kPicturesManifestName;
  if (std::filesystem::exists(manifest_path, error)) {
    const std::optional<std::string> manifest_text = ReadSourceFile(manifest_path, out.error);
    if (!manifest_text) return out;
    const ParsedManifest manifest = ParseManifest(*manifest_text);
    if (manifest.error) return refused(manifest_path, *manifest.error);
    pictures = CompilePictures(manifest.pictures, source);
    // Checked before the warnings are copied, so a refused manifest reports its error alone.
    if (pictures.error) return refused(manifest_path, *pictures.error);
    for (const SourceError& warning : pictures.warnings) {
      out.warnings.push_back(At(manifest_path, warning));
    }
  }

  // Made only after messages and pictures have compiled, so a refusal there leaves no folder to
  // clean up. It lasts until the function returns.
  const WorkDirectory work;
  if (work.path().empty()) {
    out.error = "cannot make a temporary folder: " + work.error();
    return out;
  }
  if (const auto failure = WriteServiceInclude(work.path())) {
    out.error = *failure;
    return out;
  }
  // The generated include's folder comes first, then the caller's folders, then the source folder.
  std::vector<std::filesystem::path> includes = {work.path()};
  includes.insert(includes.end(), options.include_directories.begin(), options.include_directories.end());
  includes.push_back(source);
  const AssembledProgram program = AssembleProgram(programs, includes, work.path());
  if (!program.error.empty()) {
    out.error = program.error;
    return out;
  }

  // The list holds pointers to the bytes, not copies, so program, messages and pictures must stay
  // alive and unchanged through the call.
  if (const auto failure =
          WriteGameFiles(options.output_directory,
                         {{"VEXAL1", &program.image}, {"VEXAL2", &messages.files.index}, {"VEXAL3", &messages.files.text},
                          {"vexal4", &pictures.files.index}, {"DISK1.PIX", &pictures.files.disk1},
                          {"DISK2.PIX", &pictures.files.disk2}})) {
    out.error = *failure;
    return out;
  }
  // Only the summary is moved out; the sizes below are still read from pictures.files.
  out.summary = std::move(pictures.summary);
  out.summary.push_back("VEXAL1: " + std::to_string(program.image.size()) + " bytes, VEXAL2: " +
                        std::to_string(messages.files.index.size()) + " bytes, VEXAL3: " +
                        std::to_string(messages.files.text.size()) + " bytes, DISK1.PIX: " +
                        std::to_string(pictures.files.disk1.size()) + " bytes, DISK2.PIX: " +
                        std::to_string(pictures.files.disk2.size()) + " bytes, vexal4: 256 bytes");
  return out;
}

}  // namespace vexal::make
