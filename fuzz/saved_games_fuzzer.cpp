// SaveGame and LoadGame under a file layer that fails as the input says
// (see faulty_dos.h), on the software machine's DOS over a directory of
// their own, checked against what the services promise:
// - a save either writes the whole block (D7.b = 0, D0.w the length) or
//   fails (D7.b = 0xFF) and leaves the previous save of that name as it
//   was; with nothing failing, a save of a plain name succeeds;
// - a load that succeeds reads a beginning of the saved block (all of what
//   was asked for, when nothing failed) and changes no other byte of
//   memory than the block, the name's ".GAM", D0.w and D7.b; a load of a
//   name never saved fails and reads nothing;
// - a load, or a save that fails (a name with a directory, a drive or ".."
//   always does), leaves the file that the name stands for as it was;
// - a file of the user's beside the saves is never touched.
//
// The input is three parts (see input_parts.h): the operations, seven bytes
// each; the plan of faults; and the memory (see vm_memory.h). An operation
// is a byte (bit 0: load, else save; bit 1: saves in drive S:, else the
// current directory; bits 2-4: the name, below), A0.w, A1.w and D1.w, each
// most significant byte first.
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "faulty_dos.h"
#include "headless_front_end.h"
#include "input_parts.h"
#include "machine/dos_paths.h"
#include "machine/soft_machine.h"
#include "scratch_directory.h"
#include "services/saved_games.h"
#include "vm_memory.h"

namespace {

using namespace vexal;
using fuzz::Check;

constexpr unsigned kA0 = cpu::kA0;
constexpr unsigned kA1 = cpu::kA0 + 1;
constexpr std::size_t kOperationBytes = 7;
constexpr std::size_t kMaxOperations = 16;
constexpr std::uint8_t kFailure = 0xFF;
constexpr std::string_view kUserFile = "NOTES.TXT";
constexpr std::string_view kUserText = "the user's own notes";

// Names a game may give, written at A0.w with their byte 0; the last choice
// takes memory at A0.w as it is.
constexpr std::array<std::string_view, 7> kNames = {"GAME", "game", "GAME.SAV", "OTHER", "../UP", "A:X", ""};

using Block = std::vector<std::uint8_t>;

Block BlockAt(const cpu::Vm& vm, std::uint16_t address, std::uint16_t length) {
  Block block(length);
  for (std::uint16_t i = 0; i < length; ++i) block[i] = vm.memory[static_cast<std::uint16_t>(address + i)];
  return block;
}

std::string GivenName(const cpu::Vm& vm, std::uint16_t address) {
  std::string name;
  for (std::uint32_t i = 0; i < cpu::kMemorySize && vm.memory[address] != 0; ++i, ++address) {
    name += static_cast<char>(vm.memory[address]);
  }
  return name;
}

std::string Folded(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// The bytes of the host file a DOS name stands for, or none.
std::optional<Block> HostFile(const machine::MachineConfig& config, const std::string& dos_name) {
  const auto path = machine::ResolveDosName(dos_name, config, machine::NameUse::kExisting);
  if (!path.ok()) return std::nullopt;
  std::error_code error;
  const auto size = std::filesystem::file_size(path.value, error);
  std::ifstream in(path.value, std::ios::binary);
  if (error || !in) return std::nullopt;
  Block bytes(size);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  return bytes;
}

struct Operation {
  bool load;
  std::string directory;
  std::optional<std::string_view> name;  // none: memory at A0.w as it is
  std::uint16_t a0, a1, d1;
};

Operation ReadOperation(const std::uint8_t* at) {
  const auto word = [at](int i) { return static_cast<std::uint16_t>(at[i] << 8 | at[i + 1]); };
  const unsigned choice = at[0] >> 2 & 7;
  return {.load = (at[0] & 1) != 0,
          .directory = at[0] & 2 ? "S:" : "",
          .name = choice < kNames.size() ? std::optional(kNames[choice]) : std::nullopt,
          .a0 = word(1),
          .a1 = word(3),
          .d1 = word(5)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::SplitParts({data, size}, 3);
  if (!parts[0]) return 0;
  const fuzz::Bytes plan = parts[1].value_or(fuzz::Bytes());
  const fuzz::Bytes image = parts[2].value_or(fuzz::Bytes());

  const std::filesystem::path& directory = fuzz::EmptyScratchDirectory();
  std::filesystem::create_directory(directory / "saves");
  for (const auto& where : {directory, directory / "saves"}) std::ofstream(where / kUserFile) << kUserText;

  machine::MachineConfig config;
  config.current_directory = directory;
  config.drive_directories['S'] = directory / "saves";
  frontends::HeadlessFrontEnd front_end;
  machine::SoftMachine machine(config, front_end);
  fuzz::FaultyDos dos(machine.dos(), plan);
  const auto vm = fuzz::VmFromInput(image.empty() ? image : image.subspan(1), !image.empty() && (image[0] & 1));

  // What each save holds, by the folded DOS name of its file.
  std::map<std::string, Block> saves;
  const fuzz::Bytes operations = *parts[0];
  for (std::size_t at = 0; at + kOperationBytes <= operations.size() && at / kOperationBytes < kMaxOperations;
       at += kOperationBytes) {
    const Operation op = ReadOperation(&operations[at]);
    vm->SetRegWord(kA0, op.a0);
    vm->SetRegWord(kA1, op.a1);
    vm->SetRegWord(1, op.d1);
    if (op.name) {
      std::uint16_t p = op.a0;
      for (const char c : *op.name) vm->Write8(p++, static_cast<std::uint8_t>(c));
      vm->Write8(p, 0);
    }

    // Memory as the service sees it once it has forced the name; a name
    // laid over the registers has changed them.
    auto forced = std::make_unique<cpu::Vm>(*vm);
    if (op.load) forced->SetRegWord(0, 0);
    const std::uint16_t a0 = forced->RegWord(kA0);
    const std::string given = GivenName(*forced, a0);
    const std::string name = services::ForceGameExtension(*forced, a0);
    const std::uint16_t a1 = forced->RegWord(kA1);
    const std::uint16_t d1 = forced->RegWord(1);
    const Block block = BlockAt(*forced, a1, d1);  // what a save writes
    const bool plain = services::IsPlainFileName(given) && services::IsPlainFileName(name);
    const std::string file = Folded(op.directory + name);
    const std::size_t faults_before = dos.faults();
    const std::optional<Block> host_before = HostFile(config, op.directory + name);

    if (op.load) {
      services::LoadGame(*vm, dos, op.directory);
    } else {
      services::SaveGame(*vm, dos, op.directory);
    }
    const bool failed_somewhere = dos.faults() != faults_before;
    const std::uint8_t d7 = vm->RegByte(7);
    Check(d7 == 0 || d7 == kFailure, "D7.b is 0 or 0xFF");
    if (!plain) Check(d7 == kFailure, "a name that is not plain fails");

    if (!op.load) {
      // The name is forced, D0.w and D7.b are set, and nothing else changes.
      forced->SetRegWord(0, vm->RegWord(0));
      forced->SetRegByte(7, d7);
      Check(vm->memory == forced->memory, "a save changes only the name, D0.w and D7.b");
      if (d7 == 0) {
        Check(vm->RegWord(0) == d1, "a save that succeeds wrote every byte");
        saves[file] = block;
      } else if (plain && op.name && given == *op.name && !failed_somewhere) {
        fuzz::Fail("a save of a plain name with nothing failing succeeds");
      }
    } else {
      const auto saved = saves.find(file);
      if (d7 == 0) {
        Check(saved != saves.end(), "only a saved name loads");
        const std::uint16_t count = vm->RegWord(0);
        const Block& file_bytes = saved->second;
        const std::size_t can = std::min<std::size_t>(d1, file_bytes.size());
        Check(count <= can, "a load reads at most the block and the file");
        if (!failed_somewhere) Check(count == can, "a load reads all it can");
        for (std::uint16_t i = 0; i < count; ++i) forced->Write8(static_cast<std::uint16_t>(a1 + i), file_bytes[i]);
        forced->SetRegWord(0, count);
        forced->SetRegByte(7, 0);
        Check(vm->memory == forced->memory, "a load writes the saved bytes, the name, D0.w and D7.b alone");
      } else {
        // D0.w is 0 then, unless the name's ".GAM" was forced over it.
        if (saved == saves.end()) {
          Check(vm->RegWord(0) == forced->RegWord(0), "a load of a name never saved reads nothing");
        }
        if (saved != saves.end() && plain) Check(failed_somewhere, "a load of a saved name fails only by a fault");
      }
    }

    for (const auto& [saved_name, saved_block] : saves) {
      Check(HostFile(config, saved_name) == saved_block, "each save holds its last whole block");
    }
    if (op.load || d7 != 0) {
      Check(HostFile(config, op.directory + name) == host_before, "a load, a refused or a failed save writes no file");
    }
    for (const std::string_view where : {"", "S:"}) {
      Check(HostFile(config, std::string(where) + std::string(kUserFile)) ==
                Block(kUserText.begin(), kUserText.end()),
            "the user's file is never touched");
    }
  }
  return 0;
}
