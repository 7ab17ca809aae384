// A console rig with the picture loader, the rig answering the loader's
// questions as the system does (PictureLoaderHost) from what the test puts
// in it: the picture paths, the index, the disk prompt limit.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine_config.h"
#include "pictures/picture_areas.h"
#include "pictures/picture_index.h"
#include "pictures/picture_loader.h"
#include "support/console_rig.h"

namespace vexal::test {

// NoDiskComing's end of the run.
struct NoDisk {
  unsigned picture;
  std::vector<std::string> files;
};

class PictureRig : public ConsoleRig, public pictures::PictureLoaderHost {
 public:
  explicit PictureRig(machine::MachineConfig config);

  std::string_view picture_path1() override { return path1; }
  std::string_view picture_path2() override { return path2; }
  std::span<const std::uint8_t, pictures::kPictureIndexBytes> picture_index() override { return index; }
  pictures::PictureWorkAreas picture_areas() override { return buffers->areas(); }
  std::optional<unsigned> disk_prompt_limit() override { return prompt_limit; }
  // Throws NoDisk.
  [[noreturn]] void NoDiskComing(unsigned picture, const std::vector<std::string>& files) override;
  void PictureMissing(unsigned picture) override { missing.push_back(picture); }

  std::string path1;
  std::string path2;
  // Every picture on neither disk at first.
  std::array<std::uint8_t, pictures::kPictureIndexBytes> index{};
  std::optional<unsigned> prompt_limit;
  std::vector<unsigned> missing;  // the pictures PictureMissing was told of
  std::unique_ptr<pictures::PictureBuffers> buffers = std::make_unique<pictures::PictureBuffers>();
  pictures::PictureLoader loader;
};

}  // namespace vexal::test
