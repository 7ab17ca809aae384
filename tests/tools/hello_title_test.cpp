// The hello game's title as the build leaves it: picture 30 of its folder
// shows its source image exactly, from either disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "picture_images.h"
#include "picture_unpack.h"
#include "png/png_reader.h"
#include "support/temp_directory.h"

namespace vexal::make {
namespace {

using png::Image;
using png::ReadPng;

TEST(HelloGame, TheTitleOnEachDiskShowsItsImageExactly) {
  Image image;
  ASSERT_EQ(ReadPng(VEXAL_HELLO_TITLE_PNG, image), "");
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 350u);
  for (const unsigned disk : {1u, 2u}) {
    SCOPED_TRACE(disk);
    const UnpackResult unpacked = UnpackPicture(VEXAL_HELLO_GAME_DIR, 30, disk, pictures::PictureMode::kTitle);
    ASSERT_EQ(unpacked.error, "");
    testing::ExpectShows(unpacked.picture, image);
  }
}

TEST(HelloGame, ThePlayerShowsTheTitleAtStartUp) {
  // The screen at the first wait for a key, the title's, is the image.
  test::TempDirectory dir;
  const std::string command = std::string(VEXAL_PLAYER_BINARY) + " --headless --game '" + VEXAL_HELLO_GAME_DIR +
                              "' --screenshots '" + (dir.path() / "shots").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  Image image;
  Image shown;
  ASSERT_EQ(ReadPng(VEXAL_HELLO_TITLE_PNG, image), "");
  ASSERT_EQ(ReadPng((dir.path() / "shots" / "wait-0001.png").string(), shown), "");
  ASSERT_EQ(shown.width, 640u);
  ASSERT_EQ(shown.height, 350u);
  EXPECT_TRUE(shown.pixels == image.pixels);
}

}  // namespace
}  // namespace vexal::make
