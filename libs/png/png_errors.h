// libpng's errors, handled once for the reader and the writer. libpng reports
// an error by calling back and must not be returned to: the callback keeps
// the message in the std::string given as the error pointer and jumps back
// to the setjmp of the call that failed, which returns the message.
#pragma once

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

namespace vexal::png {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The error callback: `png`'s error pointer must be a std::string.
[[noreturn]] void KeepErrorAndJump(png_structp png, png_const_charp message);
// Warnings do not stop a read or a write, and nobody is told of them.
void IgnoreWarning(png_structp png, png_const_charp message);

}  // namespace vexal::png
