/*
 * Starts the rig with every index byte 0xFF and ends a run by exception when no disk is coming.
 */
#include "support/picture_rig.h"

#include <utility>

namespace vexal::test {

PictureRig::PictureRig(machine::MachineConfig config)
    : ConsoleRig(std::move(config)), loader(platform, console, *this) {
  index.fill(0xFF);
}

void PictureRig::NoDiskComing(unsigned picture, const std::vector<std::string>& files) {
  throw NoDisk{picture, files};
}

}  // namespace vexal::test
