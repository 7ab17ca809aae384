// The checks the player makes of each path on its command line before the
// game starts, so that a path that cannot serve is named at once, with its
// cause, rather than after a whole game or as an abort. Each returns an
// empty string when the path serves, else what is wrong with it in words
// that follow the path ("/tmp/x: it is a directory").
#pragma once

#include <string>

namespace vexal::frontends {

// A file the player reads: a key script, which may come through a pipe
// (`--keys <(...)`), or a game file, which must be a regular file, as the
// system reads nothing else.
enum class FileKind { kAnyReadable, kRegularOnly };
std::string CannotReadFile(const std::string& path, FileKind kind = FileKind::kAnyReadable);

// A file the player writes (a screenshot, the printer file): not a
// directory, and its directory exists and may be written.
std::string CannotWriteFile(const std::string& path);

// A directory the player reads from (the game's, a drive's).
std::string CannotReadDirectory(const std::string& path);

// A directory the player writes to (screenshots, saved games), made with
// its parents when it does not exist.
std::string CannotWriteDirectory(const std::string& path);

// The whole of the file at `path` into `text`; empty, or why it could not
// be read.
std::string ReadWholeFile(const std::string& path, std::string& text);

}  // namespace vexal::frontends
