#include "services/saved_games.h"

#include <span>

namespace vexal::services {
namespace {

constexpr unsigned kA0 = cpu::kA0;
constexpr unsigned kA1 = cpu::kA0 + 1;
constexpr std::uint8_t kFailure = 0xFF;
constexpr std::uint32_t kAddressSpace = 0x10000;

// The block from `address`, in at most two pieces: to the top of memory and
// on from 0x0000.
struct Pieces {
  std::span<std::uint8_t> first;
  std::span<std::uint8_t> second;
};

Pieces BlockAt(cpu::Vm& vm, std::uint16_t address, std::uint16_t length) {
  const std::uint32_t to_top = kAddressSpace - address;
  const std::uint32_t first = std::min<std::uint32_t>(length, to_top);
  return {std::span(vm.memory).subspan(address, first), std::span(vm.memory).subspan(0, length - first)};
}

// The name as the game gave it, up to its byte 0.
std::string GivenName(const cpu::Vm& vm, std::uint16_t address) {
  std::string name;
  for (std::uint32_t scanned = 0; scanned < kAddressSpace && vm.memory[address] != 0; ++scanned) {
    name += static_cast<char>(vm.memory[address]);
    address = static_cast<std::uint16_t>(address + 1);
  }
  return name;
}

// Forces the extension, and says whether the name, as given and as forced,
// can only name a file in the save directory.
bool TakeName(cpu::Vm& vm, std::string& name) {
  const bool plain = IsPlainFileName(GivenName(vm, vm.RegWord(kA0)));
  name = ForceGameExtension(vm, vm.RegWord(kA0));
  return plain && IsPlainFileName(name);
}

}  // namespace

std::string ForceGameExtension(cpu::Vm& vm, std::uint16_t address) {
  std::string name;
  std::uint16_t at = address;
  for (std::uint32_t scanned = 0; scanned < kAddressSpace; ++scanned) {
    const std::uint8_t byte = vm.memory[at];
    if (byte == 0 || byte == '.') break;
    name += static_cast<char>(byte);
    at = static_cast<std::uint16_t>(at + 1);
  }
  for (const char c : std::string_view(".GAM\0", 5)) {
    vm.memory[at] = static_cast<std::uint8_t>(c);
    at = static_cast<std::uint16_t>(at + 1);
  }
  return name + ".GAM";
}

bool IsPlainFileName(std::string_view name) {
  return name.find_first_of("\\/:") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

void SaveGame(cpu::Vm& vm, platform::Dos& dos, std::string_view directory) {
  std::string name;
  if (!TakeName(vm, name)) return vm.SetRegByte(7, kFailure);
  const auto temporary = dos.CreateUniqueFile(directory);
  if (!temporary.ok()) return vm.SetRegByte(7, kFailure);
  const platform::FileHandle handle = temporary.value.handle;

  const std::uint16_t length = vm.RegWord(1);
  const Pieces block = BlockAt(vm, vm.RegWord(kA1), length);
  std::uint32_t written = 0;
  bool failed = false;
  for (const std::span<std::uint8_t> piece : {block.first, block.second}) {
    if (piece.empty() && written > 0) continue;
    const auto result = dos.WriteFile(handle, piece);
    if (!result.ok()) {
      failed = true;
      break;
    }
    written += result.value;
    if (result.value != piece.size()) break;
  }
  // A save that is not on the disk has not been written.
  if (!failed && written == length) failed = dos.CommitFile(handle) != platform::DosError::kNone;
  dos.CloseFile(handle);
  if (!failed && written != length) {
    vm.SetRegWord(0, static_cast<std::uint16_t>(written));  // a short write: D0.w says how far it got
  }
  // A name held by anything but a regular file fails here, as a save that
  // cannot be created: D0.w stays as it was.
  if (failed || written != length ||
      dos.RenameFile(temporary.value.name, std::string(directory) + name) != platform::DosError::kNone) {
    dos.DeleteFile(temporary.value.name);
    return vm.SetRegByte(7, kFailure);
  }
  vm.SetRegWord(0, static_cast<std::uint16_t>(written));
  vm.SetRegByte(7, 0);
}

void LoadGame(cpu::Vm& vm, platform::Dos& dos, std::string_view directory) {
  vm.SetRegWord(0, 0);
  std::string name;
  if (!TakeName(vm, name)) return vm.SetRegByte(7, kFailure);
  // Never through a link, and a FIFO or a device fails as a missing file.
  const auto handle = dos.OpenFile(std::string(directory) + name, platform::OpenMode::kReadOnly,
                                   platform::Links::kRefuse);
  if (!handle.ok()) return vm.SetRegByte(7, kFailure);

  const Pieces block = BlockAt(vm, vm.RegWord(kA1), vm.RegWord(1));
  std::uint32_t read = 0;
  for (const std::span<std::uint8_t> piece : {block.first, block.second}) {
    if (piece.empty()) continue;
    const auto result = dos.ReadFile(handle.value, piece);
    if (!result.ok()) {
      vm.SetRegWord(0, static_cast<std::uint16_t>(result.error));
      dos.CloseFile(handle.value);
      return vm.SetRegByte(7, kFailure);
    }
    read += result.value;
    if (result.value != piece.size()) break;  // the end of the file
  }
  dos.CloseFile(handle.value);
  // The block may have been code: what was decoded of it is of no more use.
  if (read != 0) vm.FlushDecodedCache();
  vm.SetRegWord(0, static_cast<std::uint16_t>(read));
  vm.SetRegByte(7, 0);
}

}  // namespace vexal::services
