// The picture tools around the encoder: the manifest, the picture files and
// their index, and vexal-make pictures and unpack run as an author runs them.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "picture_encoder.h"
#include "picture_files.h"
#include "picture_images.h"
#include "picture_manifest.h"
#include "picture_unpack.h"
#include "pictures/picture_index.h"
#include "png/png_reader.h"
#include "support/crafted_png.h"
#include "support/make_tool.h"
#include "support/temp_directory.h"

namespace vexal::make {
namespace {

using pictures::PictureMode;
using png::Image;
using png::ReadPng;
using testing::Blocks;
using testing::EgaImage;
using testing::ExpectShows;
using testing::kSixteen;

// Writes an image as a true-colour PNG.
void WriteRgbPng(const std::filesystem::path& path, const Image& image) {
  // The parent is made first because the tests write into folders such as src/ that a fresh
  // temporary directory lacks, and libpng makes no directories.
  std::filesystem::create_directories(path.parent_path());
  // libpng's simplified API needs the struct zeroed and its version set before the call; the write
  // fails otherwise.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_RGB;
  // A row stride of 0 means rows packed without padding, so the pixels must lie in memory as plain
  // red, green, blue bytes. A failed ASSERT here leaves only this helper; the calling test runs
  // on.
  ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) << png.message;
}

// One text holds the looser forms of the syntax: runs of blanks, a tab, a '#' inside quotes that
// starts no comment, a comment after the options, a CRLF line end, and the two disks in either
// order.
TEST(PictureManifest, ReadsNumbersDisksLayoutsImagesAndOptions) {
  const ParsedManifest parsed = ParseManifest(
      "# the pictures\n"
      "\n"
      "0   1    window  hall.png\n"
      "  7 2\twindow \"the cellar #2.png\" dither   # a comment\n"
      "30  1,2  title   art/title.png pairs=64\r\n"
      "31  2,1  window  /abs/end.png pairs=1 dither\n");
  // The message is built only when the assertion fails, so the error is dereferenced only when
  // there is one.
  ASSERT_FALSE(parsed.error) << parsed.error->line << ": " << parsed.error->message;
  // Stops here on a wrong count, since the loop below indexes four pictures.
  ASSERT_EQ(parsed.pictures.size(), 4u);
  struct Expected {
    int line;
    unsigned number;
    bool disk1, disk2;
    PictureMode mode;
    const char* image;
    bool dither;
    unsigned pairs;
  };
  const Expected expected[] = {
      {3, 0, true, false, PictureMode::kWindow, "hall.png", false, 127},
      {4, 7, false, true, PictureMode::kWindow, "the cellar #2.png", true, 127},
      {5, 30, true, true, PictureMode::kTitle, "art/title.png", false, 64},
      {6, 31, true, true, PictureMode::kWindow, "/abs/end.png", true, 1},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const ManifestPicture& p = parsed.pictures[i];
    const Expected& e = expected[i];
    EXPECT_EQ(p.line, e.line) << i;
    EXPECT_EQ(p.number, e.number) << i;
    EXPECT_EQ(p.on_disk1, e.disk1) << i;
    EXPECT_EQ(p.on_disk2, e.disk2) << i;
    EXPECT_EQ(p.mode, e.mode) << i;
    EXPECT_EQ(p.image, e.image) << i;
    EXPECT_EQ(p.dither, e.dither) << i;
    EXPECT_EQ(p.max_pairs, e.pairs) << i;
  }
}

TEST(PictureManifest, RefusalsNameTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"0 1 window\n", 1, "expected NUMBER DISKS LAYOUT IMAGE"},
      {"# c\nx 1 window a.png\n", 2, "'x' is not a picture number"},
      {"-1 1 window a.png\n", 1, "'-1' is not a picture number"},
      {"32 1 window a.png\n", 1, "picture 32: there are 32 pictures at most, numbered 0 to 31"},
      {"1 1 window a.png\n\n1 2 window b.png\n", 3, "picture 1 is already given on line 1"},
      {"1 3 window a.png\n", 1, "'3' is not a choice of disks"},
      {"1 1,2,1 window a.png\n", 1, "not a choice of disks"},
      {"1 1 full a.png\n", 1, "'full' is not a layout: window or title"},
      {"5 1 title a.png\n", 1, "picture 5 cannot be in title layout"},
      {"1 1 window \"a.png\n", 1, "no closing quote"},
      {"1 1 window \"\"\n", 1, "an empty quoted name"},
      {"1 1 window \"a\"b.png\n", 1, "must be followed by a blank"},
      {"1 1 window a.png pairs=0\n", 1, "'pairs=0': pairs are 1 to 127"},
      {"1 1 window a.png pairs=128\n", 1, "pairs are 1 to 127"},
      {"1 1 window a.png pairs=x\n", 1, "pairs are 1 to 127"},
      {"1 1 window a.png smooth\n", 1, "unknown option 'smooth'"},
  };
  for (const Case& c : cases) {
    const ParsedManifest parsed = ParseManifest(c.text);
    ASSERT_TRUE(parsed.error) << c.text;
    EXPECT_EQ(parsed.error->line, c.line) << c.text;
    // The reason need only occur somewhere in the message, so a case may give just the part that
    // matters.
    EXPECT_NE(parsed.error->message.find(c.reason), std::string::npos) << c.text << " -> " << parsed.error->message;
  }
}

TEST(PicturePng, AnEgaPaletteKeepsItsOrderInTheRegisters) {
  // Bright white first and black last: the author's order, not the
  // encoder's darkest-first.
  const std::vector<std::uint8_t> values = {0x3F, 0x24, 0x09, 0x00};
  Image image{8, 2, {}, {}, {}};
  for (const std::uint8_t v : values) image.palette.push_back(PaletteValueToRgb(v));
  // Sixteen pixels fill the 8 by 2 image, each row running through entries 0 1 2 3 twice. The
  // indices and the pixels must describe the same picture, so both are filled from i % 4.
  for (unsigned i = 0; i < 16; ++i) {
    image.palette_indices.push_back(static_cast<std::uint8_t>(i % 4));
    image.pixels.push_back(image.palette[i % 4]);
  }
  const EncodedPicture encoded = EncodePicture(image, {});
  ASSERT_EQ(encoded.error, "");
  EXPECT_TRUE(encoded.exact);
  const UnpackedPicture shown = DecodePicture(encoded.record.bytes, 0, PictureMode::kWindow);
  // ExpectShows compares colours through the palette and would accept reordered registers as long
  // as the pixels followed them, so the order is checked here by itself.
  for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(shown.palette[i], PaletteValueToRgb(values[i])) << i;
  // An image 8 pixels wide is centred in 640 columns, so its band starts at (640 - 8) / 2 = 316,
  // which is 320 - 4.
  EXPECT_EQ(shown.colours[320 - 4], 0);  // the first pixel: entry 0, white
  ExpectShows(shown, image);
}

TEST(PictureFiles, EachDiskHoldsItsPicturesAndTheIndexTheirOffsets) {
  test::TempDirectory dir;
  const Image a = EgaImage(64, 10, Blocks);
  const Image b = EgaImage(40, 20, [](unsigned x, unsigned y) { return kSixteen[(x + y) % 16]; });
  // At 300 rows this image is too high for a window, which takes 266 at most, so the manifest and
  // the expected record below must both give it the title layout.
  const Image c = EgaImage(320, 300, Blocks);
  WriteRgbPng(dir.path() / "a.png", a);
  WriteRgbPng(dir.path() / "b.png", b);
  std::filesystem::create_directories(dir.path() / "art");
  WriteRgbPng(dir.path() / "art" / "c.png", c);
  // Given out of order; the files keep the order of the numbers.
  const ParsedManifest manifest = ParseManifest("30 1,2 title art/c.png\n9 2 window b.png\n3 1 window a.png\n");
  ASSERT_FALSE(manifest.error);
  const CompiledPictures compiled = CompilePictures(manifest.pictures, dir.path());
  ASSERT_FALSE(compiled.error) << compiled.error->message;
  // Picture 30 goes to two disks but counts once in the summary.
  EXPECT_EQ(compiled.summary.size(), 3u);

  const std::vector<std::uint8_t>& index = compiled.files.index;
  // The size must be settled before the span is made: a span of fixed extent 256 over a shorter
  // vector is undefined behaviour.
  ASSERT_EQ(index.size(), 256u);
  const std::span<const std::uint8_t, 256> entries(index.data(), 256);
  // The expected bytes come from encoding each image alone, with the options its manifest line
  // implies, so the files can be compared whole.
  const std::vector<std::uint8_t> record_a = EncodePicture(a, {}).record.bytes;
  const std::vector<std::uint8_t> record_b = EncodePicture(b, {}).record.bytes;
  const std::vector<std::uint8_t> record_c = EncodePicture(c, {PictureMode::kTitle}).record.bytes;
  // Offsets count from the start of each disk's own file. Picture 30 follows picture 3 on disk 1
  // and picture 9 on disk 2, so it has a different offset on each.
  EXPECT_EQ(pictures::IndexEntry(entries, 1, 3), 0u);
  EXPECT_EQ(pictures::IndexEntry(entries, 1, 30), record_a.size());
  EXPECT_EQ(pictures::IndexEntry(entries, 2, 9), 0u);
  EXPECT_EQ(pictures::IndexEntry(entries, 2, 30), record_b.size());
  for (unsigned n = 0; n < 32; ++n) {
    if (n != 3 && n != 30) {
      EXPECT_FALSE(pictures::IndexEntry(entries, 1, n)) << n;
    }
    if (n != 9 && n != 30) {
      EXPECT_FALSE(pictures::IndexEntry(entries, 2, n)) << n;
    }
  }
  // A disk file is its records end to end in order of number, with no header or padding; picture
  // 30 is stored in full on both.
  std::vector<std::uint8_t> disk1 = record_a, disk2 = record_b;
  disk1.insert(disk1.end(), record_c.begin(), record_c.end());
  disk2.insert(disk2.end(), record_c.begin(), record_c.end());
  EXPECT_EQ(compiled.files.disk1, disk1);
  EXPECT_EQ(compiled.files.disk2, disk2);

  // Unpacked from the folder, whatever the case of the names, from either disk.
  const std::filesystem::path game = dir.path() / "game";
  ASSERT_FALSE(WritePictureFiles(game, compiled.files));
  // These renames also prove the names that were written, since rename throws when its source does
  // not exist.
  std::filesystem::rename(game / "DISK1.PIX", game / "disk1.pix");
  std::filesystem::rename(game / "vexal4", game / "VEXAL4");
  struct Case {
    unsigned number, disk;
    PictureMode mode;
    const Image* image;
  };
  // Disk 0 means whichever disk has the picture: 3 is found on disk 1 and 9 on disk 2. Picture 30
  // is on both, so each copy is asked for by its disk.
  for (const Case& k : {Case{3, 0, PictureMode::kWindow, &a}, Case{9, 0, PictureMode::kWindow, &b},
                        Case{30, 1, PictureMode::kTitle, &c}, Case{30, 2, PictureMode::kTitle, &c}}) {
    SCOPED_TRACE("picture " + std::to_string(k.number) + " from disk " + std::to_string(k.disk));
    const UnpackResult unpacked = UnpackPicture(game, k.number, k.disk, k.mode);
    ASSERT_EQ(unpacked.error, "");
    ExpectShows(unpacked.picture, *k.image);
  }
  EXPECT_NE(UnpackPicture(game, 4, 0, PictureMode::kWindow).error.find("picture 4 is not on either disk"),
            std::string::npos);
  EXPECT_NE(UnpackPicture(game, 3, 2, PictureMode::kWindow).error.find("picture 3 is not on disk 2"),
            std::string::npos);
  EXPECT_NE(UnpackPicture(dir.path() / "nothing", 3, 0, PictureMode::kWindow).error.find("cannot read"),
            std::string::npos);
}

TEST(PictureFiles, ARefusedImageNamesItsManifestLine) {
  test::TempDirectory dir;
  WriteRgbPng(dir.path() / "good.png", EgaImage(8, 8, Blocks));
  WriteRgbPng(dir.path() / "odd.png", EgaImage(7, 8, Blocks));
  // One row more than the 266 a window takes.
  WriteRgbPng(dir.path() / "tall.png", EgaImage(8, 267, Blocks));
  dir.Write("text.png", "hello");
  // 70 bytes that claim 16384 x 16384 pixels: refused from the header, not
  // after a gigabyte of rows (which the file does not even hold).
  dir.Write("bomb.png", test::PngClaimingSize(16384, 16384));
  // 642 is even, so this width is refused for its size and not as an odd one.
  dir.Write("wide.png", test::PngClaimingSize(642, 10));
  struct Case {
    const char* manifest;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"0 1 window good.png\n2 1 window odd.png\n", 2, "picture 2 (odd.png): the image is 7 pixels wide, an odd"},
      {"0 1 window good.png\n\n4 2 window tall.png\n", 3, "picture 4 (tall.png): the image is 267 rows high"},
      {"6 1 window missing.png\n", 1, "picture 6 (missing.png): cannot read"},
      {"6 1 window text.png\n", 1, "is not a PNG file"},
      {"8 1 window bomb.png\n", 1, "picture 8 (bomb.png): the image is 16384 pixels wide; pictures are at most 640"},
      {"30 1 title wide.png\n", 1, "picture 30 (wide.png): the image is 642 pixels wide; pictures are at most 640"},
  };
  for (const Case& c : cases) {
    const ParsedManifest manifest = ParseManifest(c.manifest);
    // The manifest itself must parse, so that the refusal comes from compiling the images.
    ASSERT_FALSE(manifest.error);
    const CompiledPictures compiled = CompilePictures(manifest.pictures, dir.path());
    ASSERT_TRUE(compiled.error) << c.manifest;
    EXPECT_EQ(compiled.error->line, c.line) << c.manifest;
    EXPECT_NE(compiled.error->message.find(c.reason), std::string::npos) << compiled.error->message;
  }
}

using test::RunMake;

// A palette PNG read back with libpng, as an author's viewer would.
struct PalettePng {
  unsigned width = 0, height = 0;
  std::vector<std::uint8_t> entries;
  std::vector<machine::Rgb> palette;
};

PalettePng ReadBack(const std::filesystem::path& path) {
  Image image;
  // A function that returns a value cannot use ASSERT, so a failed read is recorded and the caller
  // goes on with whatever the image holds.
  EXPECT_EQ(ReadPng(path.string(), image), "");
  return {image.width, image.height, image.palette_indices, image.palette};
}

TEST(PictureTools, PicturesThenUnpackShowTheImages) {
  test::TempDirectory dir;
  const Image hall = EgaImage(200, 50, Blocks);
  const Image title = EgaImage(640, 300, [](unsigned x, unsigned y) { return kSixteen[(x / 40 + y / 30) % 16]; });
  WriteRgbPng(dir.path() / "src" / "hall.png", hall);
  WriteRgbPng(dir.path() / "src" / "title.png", title);
  dir.Write("src/game.pics", "# pictures\n2 1 window hall.png\n30 1,2 title title.png\n");
  // The manifest names hall.png without a folder and the tool runs from above src/, so images are
  // looked for beside the manifest.
  ASSERT_EQ(RunMake(dir, "pictures src/game.pics -o out").status, 0);
  EXPECT_NE(dir.Read("out.txt").find("picture 2: 200x50"), std::string::npos) << dir.Read("out.txt");

  ASSERT_EQ(RunMake(dir, "unpack out 2 -o hall.png").status, 0);
  const PalettePng png = ReadBack(dir.path() / "hall.png");
  // The unpacked PNG is the full 640 columns wide, with the 200 of the hall centred from column
  // 220; only the height is the image's own.
  ASSERT_EQ(png.width, 640u);
  ASSERT_EQ(png.height, 50u);
  // The copy below does not grow its destination, so the count of entries is fixed first.
  ASSERT_EQ(png.palette.size(), 16u);
  // The width given is the image's 200, which ExpectShows compares, while the entries still run
  // 640 to a row.
  UnpackedPicture shown{200, 50, png.entries, {}};
  std::copy(png.palette.begin(), png.palette.end(), shown.palette.begin());
  ExpectShows(shown, hall);

  // The title in its own layout keeps its 300 rows; in a window's it is
  // cut to 266.
  ASSERT_EQ(RunMake(dir, "unpack out 30 --title -o title.png").status, 0);
  EXPECT_EQ(ReadBack(dir.path() / "title.png").height, 300u);
  ASSERT_EQ(RunMake(dir, "unpack out 30 --disk 2 -o window.png").status, 0);
  EXPECT_EQ(ReadBack(dir.path() / "window.png").height, 266u);

  // Refusals: 1 with the reason, 2 with the usage.
  dir.Write("src/bad.pics", "2 1 window hall.png\n\n33 1 window hall.png\n");
  const test::MakeRun bad = RunMake(dir, "pictures src/bad.pics -o out2");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("src/bad.pics:3: picture 33"), std::string::npos) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out2"));
  EXPECT_EQ(RunMake(dir, "pictures src/none.pics -o out2").status, 1);
  const test::MakeRun absent = RunMake(dir, "unpack out 5 -o five.png");
  EXPECT_EQ(absent.status, 1);
  EXPECT_NE(absent.err.find("picture 5 is not on either disk"), std::string::npos) << absent.err;
  // Faults in the command line itself give status 2: missing or extra arguments, an unknown
  // option, or a number or disk that cannot exist. Picture 5 above is a valid number that is
  // merely absent, so it gives 1.
  for (const char* args : {"pictures", "pictures src/game.pics", "pictures a b -o out", "pictures src/game.pics -x -o o",
                           "unpack out -o x.png", "unpack out 2", "unpack out 32 -o x.png", "unpack out two -o x.png",
                           "unpack out 2 --disk 3 -o x.png", "unpack out 2 3 -o x.png"}) {
    const test::MakeRun r = RunMake(dir, args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("usage: vexal-make"), std::string::npos) << args;
  }
  EXPECT_EQ(RunMake(dir, "pictures --help").status, 0);
  EXPECT_EQ(RunMake(dir, "unpack --help").status, 0);
}

}  // namespace
}  // namespace vexal::make
