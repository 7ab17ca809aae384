/*
 * Writes pixels already in memory as PNG files of eight bits a sample, not interlaced. Both public
 * functions build a table of pointers into the caller's pixels, without copying them, and hand it
 * to WritePng, which creates the file and runs libpng. A libpng error comes back as a returned
 * message, and the file begun at the path stays there.
 */
#include "png/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "png/png_errors.h"

namespace vexal::png {
namespace {

// Eight bits a sample; `rows` point at each row's bytes, `palette` is empty
// unless the colour type is a palette.
std::string WritePng(const std::string& path, unsigned width, unsigned height, int colour_type,
                     const std::vector<png_bytep>& rows, const std::vector<png_color>& palette) {
  // Checked before the file is opened, so an empty image does not wipe an existing file.
  if (width == 0 || height == 0) return "cannot write " + path + ": a PNG needs at least one pixel";
  const File file(std::fopen(path.c_str(), "wb"));
  if (!file) return "cannot create " + path + ": " + std::strerror(errno);
  std::string error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, KeepErrorAndJump, IgnoreWarning);
  if (!png) return "cannot start a PNG";
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "cannot start a PNG";
  }
  // Errors in the calls below land here. The file and the message string are built earlier, so the
  // jump skips no destructor.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "cannot write " + path + ": " + error;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width, height, 8, colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last bytes may still be in stdio's buffer; a failure to write them must show here, since
  // FileCloser ignores what fclose returns.
  if (std::fflush(file.get()) != 0) return "cannot write " + path;
  return {};
}

}  // namespace

std::string WriteScreenPng(const std::string& path, std::span<const machine::Rgb, machine::kScreenPixels> pixels) {
  static_assert(sizeof(machine::Rgb) == 3, "rows are written straight from the pixels");
  std::vector<png_bytep> rows(machine::kScreenHeight);
  for (int y = 0; y < machine::kScreenHeight; ++y) {
    // Row 2 starts at pixel 1280, byte 3840. libpng wants non-const rows but only reads them when
    // writing.
    rows[y] = const_cast<png_bytep>(
        reinterpret_cast<const png_byte*>(pixels.data() + std::size_t(y) * machine::kScreenWidth));
  }
  return WritePng(path, machine::kScreenWidth, machine::kScreenHeight, PNG_COLOR_TYPE_RGB, rows, {});
}

std::string WritePalettePng(const std::string& path, unsigned width, unsigned height,
                            std::span<const std::uint8_t> entries, std::span<const machine::Rgb> palette) {
  std::vector<png_color> colours;
  for (const machine::Rgb& c : palette) colours.push_back({c.red, c.green, c.blue});
  std::vector<png_bytep> rows(height);
  // One byte a pixel, so rows lie width bytes apart; the product is taken as size_t to keep it
  // from wrapping at unsigned's range.
  for (unsigned y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(entries.data() + std::size_t{y} * width);
  return WritePng(path, width, height, PNG_COLOR_TYPE_PALETTE, rows, colours);
}

}  // namespace vexal::png
