/*
 * Encodes one frame of pixels as a PNG through libpng, whose errors come back as a long jump
 * rather than a return value. OnPngError stores the message and jumps to the setjmp in
 * WriteScreenPng, which frees the libpng structs and returns the text. The file closes itself on
 * each return.
 */
#include "png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace vexal::frontends {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message;
  // libpng does not allow an error handler to return, so control leaves by the jump.
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

std::string WriteScreenPng(const std::string& path, std::span<const platform::Rgb, platform::kScreenPixels> pixels) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return "cannot create " + path;
  std::string error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  if (!png) return "cannot start a PNG";
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "cannot start a PNG";
  }
  // Set before the first call that writes. The jump runs no destructors, so file and error are
  // made above it and nothing below needs one.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "cannot write " + path + ": " + error;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, platform::kScreenWidth, platform::kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  static_assert(sizeof(platform::Rgb) == 3, "rows are written straight from the pixels");
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    const auto* row = reinterpret_cast<const png_byte*>(pixels.data() + std::size_t(y) * platform::kScreenWidth);
    png_write_row(png, const_cast<png_bytep>(row));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The closer drops fclose's result, so a full disk must show here, while it can still be
  // reported.
  if (std::fflush(file.get()) != 0) return "cannot write " + path;
  return {};
}

}  // namespace vexal::frontends
