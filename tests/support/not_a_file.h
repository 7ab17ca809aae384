// What a folder may hold in a file's place without being a file: a FIFO
// that nothing writes (an open that waits for a writer waits for ever), a
// link to a device, and a directory.
#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace vexal::test {

struct NotAFile {
  const char* what;
  void (*make)(const std::filesystem::path& at);
};

inline constexpr NotAFile kNotFiles[] = {
    {"a FIFO", [](const std::filesystem::path& at) { ::mkfifo(at.c_str(), 0600); }},
    {"a link to a device", [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); }},
    {"a directory", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }},
};

}  // namespace vexal::test
