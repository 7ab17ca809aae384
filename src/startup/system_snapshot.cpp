// The system's own part of a snapshot: the processor, every region of the
// memory request, the values start-up set and the services keep, and the
// parts of the console and the pictures. What start-up derives from the
// command line (the picture paths, the directory prefix) is derived again
// from this run's, so a game folder that has moved still resumes.
#include <memory>

#include "cpu/host_service_opcode.h"
#include "services/trap_table.h"
#include "startup/game_files.h"
#include "startup/snapshot.h"
#include "startup/system.h"

namespace vexal::startup {
namespace {

constexpr unsigned kNextInputCharService = 19;

// Every region of the memory request, in the order the snapshot holds them.
std::array<std::span<std::uint8_t>, 10> Regions(MemoryRegions& r) {
  return {r.message_text, r.restart_copy, r.pixel_index_buffer, r.symbol_buffer, r.picture_area,
          r.text_store,   r.picture_index, r.picture_tree,      r.pair_table,    r.message_tree};
}

}  // namespace

std::optional<std::uint64_t> System::ReadGameIdentity() {
  struct Files {
    std::array<std::uint8_t, kPictureIndexBytes> picture_index{};
    std::array<std::uint8_t, kMessageTreeBytes> message_tree{};
    std::array<std::uint8_t, kProgramImageBytes> program{};
    std::array<std::uint8_t, kMessageTextBytes> message_text{};
  };
  const auto files = std::make_unique<Files>();
  const std::string prefix =
      DirectoryPrefix(ParseCommandTail(options_.command_tail, options_.picture_paths).picture_path1);
  const auto read = [&](std::string_view bare_name, std::span<std::uint8_t> destination) {
    return ReadGameFile(platform_.dos, prefix + std::string(bare_name), destination);
  };
  if (!read(kPictureIndexFile, files->picture_index) || !read(kMessageTreeFile, files->message_tree) ||
      !read(kProgramFile, files->program) || !read(kMessageTextFile, files->message_text)) {
    return std::nullopt;
  }
  return GameIdentity(files->picture_index, files->message_tree, files->program, files->message_text);
}

template <class Self, class Stream>
void System::Transfer(Self& self, Stream& stream) {
  auto& vm = *self.vm_;
  stream.Field(vm.memory);
  stream.Field(vm.ccr);
  stream.Field(vm.line_f_routine);
  stream.Field(vm.upper);
  stream.Field(vm.instructions);
  stream.Field(self.game_identity_);
  for (const std::span<std::uint8_t> region : Regions(*self.regions_)) stream.Field(region);
  stream.Field(self.message_state_.last_message_char);
  stream.Field(self.message_state_.placeholder_position.byte_offset);
  stream.Field(self.message_state_.placeholder_position.bit);
  stream.Field(self.message_state_.placeholder_stored);
  stream.Field(self.printer_failed_);
  stream.Field(self.object_table_.base);
  stream.Field(self.crtc_index_port_);
  stream.Field(self.input_status_port_);
  stream.Field(self.random_seed_);
  stream.Field(self.title_missing_noted_);
}

bool System::SaveState(platform::SnapshotWriter& out) const {
  const cpu::Vm& vm = *vm_;
  const auto call = static_cast<std::uint16_t>(vm.pc - 2);
  const std::uint16_t opcode = vm.Read16(call);
  if (!cpu::IsHostServiceOpcode(opcode) || cpu::ServiceNumber(opcode) != kNextInputCharService ||
      console_->line_input().input_count() != 0) {
    return false;
  }
  out.Tag("SYST");
  out.U16(call);
  Transfer(*this, out);
  out.Bool(saved_video_mode_.has_value());
  out.U8(saved_video_mode_.value_or(0));
  console_->SaveState(out);
  picture_loader_->SaveState(out);
  picture_window_->SaveState(out);
  return true;
}

bool System::LoadState(platform::SnapshotReader& in) {
  ReadCommandTail();
  directory_prefix_ = DirectoryPrefix(command_tail_.picture_path1);
  InstallDosHandlers();

  in.Tag("SYST");
  vm_->pc = in.U16();
  Transfer(*this, in);
  // Memory is the snapshot's now: what was decoded of the old is of no use.
  vm_->FlushDecodedCache();
  const bool mode_saved = in.Bool();
  const std::uint8_t mode = in.U8();
  saved_video_mode_ = mode_saved ? std::optional(mode) : std::nullopt;
  if (message_state_.placeholder_position.bit > 7) in.Fail();

  console_->LoadState(in);
  picture_loader_->LoadState(in);
  picture_window_->LoadState(in);
  return in.ok();
}

}  // namespace vexal::startup
