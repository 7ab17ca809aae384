/*
 * Builds a game that plays from a key script without a window, and runs it. The constructor goes
 * from front end to machine to platform to system, each made from the one before. Run turns the
 * exception that stops play into its result.
 */
#include "headless_game.h"

#include <fstream>
#include <iterator>

#include "platform/process_ended.h"

namespace vexal::bench {

std::optional<frontends::KeyScript> ReadKeyScript(const std::string& keys_file, std::string& error) {
  std::ifstream file(keys_file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // Stream-buffer iterators leave the stream's state alone, so this still tells a failed open
  // after the read; an empty file goes on to Parse.
  if (!file) {
    error = "cannot be read";
    return std::nullopt;
  }
  return frontends::KeyScript::Parse(text, error);
}

HeadlessGame::HeadlessGame(const std::string& game_dir, const frontends::KeyScript& script, std::uint16_t seed) {
  config.current_directory = game_dir;
  // This points into the object itself, so a HeadlessGame must stay where it was built.
  config.standard_output = &discarded;
  config.drive_directories['A'] = game_dir;
  front_end.SetKeyScript(script);
  machine = std::make_unique<machine::SoftMachine>(config, front_end);
  platform = std::make_unique<platform::Platform>(machine->platform());
  startup::SystemOptions options;
  options.picture_paths = startup::PicturePaths{game_dir + "/DISK1.PIX", game_dir + "/DISK2.PIX"};
  options.seed = seed;
  options.disk_prompt_limit = 3;
  system = std::make_unique<startup::System>(*platform, std::move(options));
}

bool HeadlessGame::Run() {
  try {
    system->Run();
  } catch (const platform::ProcessEnded&) {
    return true;
  } catch (const frontends::ScriptEnded&) {
  }
  return false;
}

}  // namespace vexal::bench
