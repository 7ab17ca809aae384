// Game files from anywhere: random programs, message files, picture index
// and picture files run until their instructions, keys or process end, and
// the run never leaves the system's own memory (the sanitizers watch).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "machine/soft_machine.h"
#include "platform/process_ended.h"
#include "startup/system.h"
#include "support/temp_directory.h"
#include "support/test_front_end.h"

namespace vexal::startup {
namespace {

std::string RandomBytes(std::mt19937& random, std::size_t count) {
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

// Programs of host-service calls with random arguments: a run of random
// words where every fourth word is an A-line service call, so that the
// services, not only the instructions, meet hostile values.
std::string RandomProgram(std::mt19937& random) {
  std::string program = RandomBytes(random, 0xFFC0);
  for (std::size_t at = 0; at + 1 < program.size(); at += 8) {
    program[at] = static_cast<char>(0xA0 + random() % 16);
    program[at + 1] = static_cast<char>(0xED + random() % 20);
  }
  return program;
}

TEST(HostileGameTest, RandomGameFilesNeverLeaveTheSystemsMemory) {
  std::mt19937 random(2026);
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    test::TempDirectory dir;
    dir.Write("VEXAL1", round % 2 ? RandomProgram(random) : RandomBytes(random, 0xFFC0));
    dir.Write("VEXAL2", RandomBytes(random, 0xD20));
    dir.Write("VEXAL3", RandomBytes(random, 0xF100));
    std::string index = RandomBytes(random, 256);
    index[4 * 30 + 3] = 0;  // the title on disk 1, somewhere in a random file
    dir.Write("vexal4", index);
    dir.Write("DISK1.PIX", RandomBytes(random, 60000));
    dir.Write("DISK2.PIX", RandomBytes(random, 1000));

    machine::MachineConfig config;
    config.current_directory = dir.path();
    config.drive_directories['A'] = dir.path();
    std::ostringstream out;
    std::ostringstream printer;
    config.standard_output = &out;
    config.printer = &printer;
    test::TestFrontEnd front_end;
    front_end.AnswerAnyKeyWaits({.ascii = ' ', .scan = 0x39});
    for (int i = 0; i < 300; ++i) front_end.QueueKey({.ascii = static_cast<std::uint8_t>(32 + random() % 96), .scan = 0});
    front_end.QueueText("\r");
    machine::SoftMachine machine(config, front_end);
    platform::Platform platform = machine.platform();
    SystemOptions options;
    options.command_tail = " DISK1.PIX DISK2.PIX";
    options.seed = static_cast<std::uint16_t>(round);
    options.max_instructions = 200'000;
    options.disk_prompt_limit = 3;
    auto system = std::make_unique<System>(platform, options);
    try {
      system->Run();
    } catch (const platform::ProcessEnded&) {
    } catch (const test::InputExhausted&) {
    }
  }
}

}  // namespace
}  // namespace vexal::startup
