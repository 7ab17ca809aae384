/*
 * Finds a disk file holding the requested picture, reads its record into the host's work areas and
 * has the decoder turn it into planes, sending the palette to the display between the decoder's
 * two stages. Window and title mode share this path; a title is then copied to the second video
 * page and held there until a key. The open handle, its record offset and the last header live in
 * the object, so a file must be open before reading, and the header decoded before a title is
 * displayed.
 */
#include "pictures/picture_loader.h"

#include <algorithm>
#include <array>

#include "pictures/picture_index.h"
#include "pictures/picture_record.h"
#include "platform/ega.h"

namespace vexal::pictures {
namespace {

constexpr std::uint16_t kSecondPage = platform::kPageBytes;

}  // namespace

PictureLoader::PictureLoader(platform::Platform& platform, console::Console& console, PictureLoaderHost& host)
    : platform_(platform), console_(console), host_(host) {}

bool PictureLoader::LoadPicture(std::uint8_t number) { return Load(number, PictureMode::kWindow); }

bool PictureLoader::ShowTitle(std::uint8_t number) {
  if (!Load(number, PictureMode::kTitle)) return false;
  DisplayTitle();
  ClosePictureFile();
  return true;
}

void PictureLoader::ClosePictureFile() {
  // With no file open this does nothing, and the reset below keeps one handle from being closed
  // twice.
  if (file_) platform_.dos.CloseFile(*file_);
  file_.reset();
}

bool PictureLoader::IsOnADisk(std::uint8_t number) {
  const auto index = host_.picture_index();
  // The test is for an entry's presence, not its value, so a record at offset 0 still counts.
  if (IndexEntry(index, 1, number) || IndexEntry(index, 2, number)) return true;
  host_.PictureMissing(number);
  return false;
}

bool PictureLoader::Load(std::uint8_t number, PictureMode mode) {
  const auto index = host_.picture_index();
  // This comes before the close, so a missing picture leaves the earlier file and header
  // untouched, and OpenPictureFile can count on at least one entry.
  if (!IsOnADisk(number)) return false;
  ClosePictureFile();  // at most one picture file is open
  std::vector<std::string> tried;
  unsigned prompts = 0;
  while (!OpenPictureFile(number, tried)) {
    const std::optional<unsigned> limit = host_.disk_prompt_limit();
    // A limit of 0 ends the run at the first failed round; a limit of 2 allows two prompts and so
    // three rounds.
    if (limit && prompts == *limit) host_.NoDiskComing(number, tried);
    // A picture on both disks asks for disk 2.
    prompt_[kDiskDigitAt] = IndexEntry(index, 2, number) ? '2' : '1';
    console_.PromptForKey(prompt_);
    ++prompts;
  }
  ReadRecordAndDecode(entry_offset_, mode);
  return true;
}

bool PictureLoader::OpenPictureFile(std::uint8_t number, std::vector<std::string>& tried) {
  const auto index = host_.picture_index();
  const std::optional<std::uint32_t> on1 = IndexEntry(index, 1, number);
  const std::optional<std::uint32_t> on2 = IndexEntry(index, 2, number);
  const std::string_view path1 = host_.picture_path1();
  const std::string_view path2 = host_.picture_path2();

  std::array<Choice, 4> order{};
  std::size_t count = 0;
  if (on1 && on2) {
    // The first bytes compared unsigned; an empty path's first byte is 0.
    const auto first = [](std::string_view p) { return p.empty() ? 0u : static_cast<unsigned char>(p[0]); };
    // With path1 on A: (65) and path2 on C: (67), path2 goes first.
    if (first(path2) > first(path1)) {
      order[count++] = {path2, 2};
      order[count++] = {path1, 1};
    } else {
      order[count++] = {path1, 1};
      order[count++] = {path2, 2};
    }
    order[count++] = {kFloppyPath2, 2};
    order[count++] = {kFloppyPath1, 1};
  } else if (on2) {
    order[count++] = {path2, 2};
    order[count++] = {kFloppyPath2, 2};
  } else {
    order[count++] = {path1, 1};
    order[count++] = {kFloppyPath1, 1};
  }

  for (std::size_t i = 0; i < count; ++i) {
    const Choice& choice = order[i];
    if (choice.path.empty()) continue;  // an empty path fails to open
    // Noted before the open, so failures are listed too; the list lasts across prompts, and the
    // search keeps repeated rounds from adding duplicates.
    if (std::find(tried.begin(), tried.end(), choice.path) == tried.end()) tried.emplace_back(choice.path);
    const platform::DosResult<platform::FileHandle> opened =
        platform_.dos.OpenFile(choice.path, platform::OpenMode::kReadOnly, platform::Links::kFollow);
    if (!opened.ok()) continue;
    file_ = opened.value;
    // The offset must match the file that opened, as the same picture can lie at different offsets
    // on the two disks.
    entry_offset_ = *IndexEntry(index, choice.disk, number);
    return true;
  }
  return false;
}

void PictureLoader::ReadRecordAndDecode(std::uint32_t offset, PictureMode mode) {
  // The results of the seek and the reads are not examined: a short record
  // leaves older data in the buffers, and the decoder keeps to them.
  const PictureWorkAreas areas = host_.picture_areas();
  platform::Dos& dos = platform_.dos;
  dos.SeekFile(*file_, platform::SeekOrigin::kStart, static_cast<std::int32_t>(offset));
  const std::uint16_t m = ReadRecordWith([&](std::span<std::uint8_t> into) { dos.ReadFile(*file_, into); }, areas);

  console::OutputStream& output = console_.output();
  // Saved once and put back after both the notice and its erasure, so neither reaches the printer.
  const bool echo = output.printer_echo();
  if (mode == PictureMode::kWindow) {
    output.set_printer_echo(false);
    console_.PrintDollarText(kThinkingNotice);
    output.set_printer_echo(echo);
  }

  header_ = decoder_.DecodeHeader(areas, m, mode);
  // The palette goes to the display at once, between two retraces.
  console_.screen().WaitRetrace();
  platform::Ega& ega = platform_.ega;
  // The attribute port takes index and value in turn, so this order matters. Indices below 16
  // leave the palette address source bit clear, which blanks the display until the write after the
  // loop sets it again.
  for (std::uint8_t i = 0; i < 16; ++i) {
    ega.OutByte(platform::ega_port::kAttribute, i);
    ega.OutByte(platform::ega_port::kAttribute, header_.palette[i]);
  }
  ega.OutByte(platform::ega_port::kAttribute, platform::ega_register::kPaletteAddressSource);
  decoder_.DecodePlanes(areas, header_, mode);

  if (mode == PictureMode::kWindow) {
    output.set_printer_echo(false);
    console_.EraseBack(kThinkingNoticeLength);
    output.set_printer_echo(echo);
  }
}

void PictureLoader::DisplayTitle() {
  const PictureWorkAreas areas = host_.picture_areas();
  platform::Ega& ega = platform_.ega;
  auto map_mask = [&](std::uint8_t planes) {
    // A word write puts the low byte in the index register and the high byte in the data register
    // after it: plane 2 gives mask 0x04.
    ega.OutWord(platform::ega_port::kSequencerIndex,
                static_cast<std::uint16_t>(planes << 8 | platform::ega_register::kMapMask));
  };
  const std::size_t bytes = header_.picture_bytes();
  for (unsigned k = 0; k < 4; ++k) {
    map_mask(static_cast<std::uint8_t>(1 << k));
    const auto plane = areas.plane(PictureMode::kTitle, k);
    ega.WriteVideoMemoryRun(kSecondPage, plane.first(bytes));
  }
  // All four planes are enabled again, so the clearing at the end needs just one write per
  // address.
  map_mask(0x0F);

  console::TextScreen& screen = console_.screen();
  const std::uint16_t page = screen.display_page();
  // The page number is changed only for this ShowPage and then restored, so the later call brings
  // the former page back.
  screen.set_display_page(kSecondPage);
  screen.ShowPage();
  screen.set_display_page(page);

  console_.WaitForKey();

  // The former page returns first, so the clearing happens out of sight; it covers the full title
  // height, however short the picture was.
  screen.ShowPage();
  for (std::size_t i = 0; i < kTitlePlaneBytes; ++i) ega.WriteVideoMemory(static_cast<std::uint16_t>(kSecondPage + i), 0);
}

}  // namespace vexal::pictures
