// The hello game's title as the build leaves it: picture 30 of its folder
// shows its source image exactly, from either disk.
#include <gtest/gtest.h>

#include "picture_images.h"
#include "picture_png.h"
#include "picture_unpack.h"

namespace vexal::make {
namespace {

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

}  // namespace
}  // namespace vexal::make
