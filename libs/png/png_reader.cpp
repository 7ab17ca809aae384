#include "png/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "png/png_errors.h"

namespace vexal::png {
namespace {

// Far beyond any picture, but small enough that a damaged header cannot
// ask for gigabytes; the encoder gives the real limits their own message.
constexpr png_uint_32 kLargestSide = 16384;

std::uint8_t OverBlack(std::uint8_t value, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

// libpng's read and info structs, for the whole read.
struct ReadStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadStructs() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// The header, up to the width and height. Each libpng step is kept free of
// objects with destructors between its setjmp and any longjmp back to it.
bool ReadHeader(std::FILE* file, ReadStructs& read, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(read.png))) return false;
  png_init_io(read.png, file);
  png_set_user_limits(read.png, kLargestSide, kLargestSide);
  png_read_info(read.png, read.info);
  width = png_get_image_width(read.png, read.info);
  height = png_get_image_height(read.png, read.info);
  return true;
}

// The pixels, into `bytes`: one palette entry a pixel for a palette PNG,
// else four bytes (RGBA).
bool ReadRows(ReadStructs& read, Image& image, std::vector<std::uint8_t>& bytes, std::vector<png_bytep>& rows) {
  png_structp png = read.png;
  png_infop info = read.info;
  if (setjmp(png_jmpbuf(png))) return false;
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colour_type = png_get_color_type(png, info);
  const bool paletted = colour_type == PNG_COLOR_TYPE_PALETTE;

  std::size_t channels = 4;
  if (paletted) {
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &entries, &count);
    png_bytep alpha = nullptr;
    int alpha_count = 0;
    png_color_16p unused = nullptr;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alpha, &alpha_count, &unused);
    image.palette.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const std::uint8_t a = i < alpha_count ? alpha[i] : 255;
      image.palette[static_cast<std::size_t>(i)] = {OverBlack(entries[i].red, a), OverBlack(entries[i].green, a),
                                                    OverBlack(entries[i].blue, a)};
    }
    png_set_packing(png);  // one entry a byte
    channels = 1;
  } else {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_tRNS_to_alpha(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (!(colour_type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
      png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  image.width = width;
  image.height = height;
  bytes.resize(std::size_t{width} * height * channels);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = bytes.data() + std::size_t{y} * width * channels;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

std::string ReadPng(const std::string& path, Image& image, const SizeCheck& check) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return "cannot read " + path;
  unsigned char signature[8] = {};
  if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    return path + " is not a PNG file";
  }
  std::rewind(file.get());

  image = {};
  std::string error;
  ReadStructs read;
  read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, KeepErrorAndJump, IgnoreWarning);
  if (read.png) read.info = png_create_info_struct(read.png);
  if (!read.info) return "cannot read " + path + ": cannot start reading a PNG";
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  if (!ReadHeader(file.get(), read, width, height)) return "cannot read " + path + ": " + error;
  // Before a byte of the rows is read or made room for: a small file can
  // claim an image of gigabytes.
  if (check) {
    if (std::string refused = check(width, height); !refused.empty()) return refused;
  }
  std::vector<std::uint8_t> bytes;
  std::vector<png_bytep> rows;
  if (!ReadRows(read, image, bytes, rows)) return "cannot read " + path + ": " + error;

  const std::size_t count = std::size_t{image.width} * image.height;
  image.pixels.resize(count);
  if (bytes.size() == count) {  // a palette PNG: one entry a pixel
    image.palette_indices = std::move(bytes);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t entry = image.palette_indices[i];
      if (entry >= image.palette.size()) return "cannot read " + path + ": a pixel names no palette entry";
      image.pixels[i] = image.palette[entry];
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* p = &bytes[4 * i];
      image.pixels[i] = {OverBlack(p[0], p[3]), OverBlack(p[1], p[3]), OverBlack(p[2], p[3])};
    }
  }
  return {};
}

}  // namespace vexal::png
