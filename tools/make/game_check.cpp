/*
 * Reads the files of a game folder, decodes the messages and pictures in them and gathers a line
 * of text for each problem found. CheckGame owns the Report and passes it by reference to the
 * steps: ReadChecked tests presence and size, then CheckMessages and CheckPictures work on the
 * bytes it returned. RecordProblems takes no Report but returns phrases, so that CheckPictures can
 * merge those that both disks share. The lines are taken out of the Report last, once the steps
 * have added theirs.
 */
#include "game_check.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "game_directory.h"
#include "machine/frame.h"
#include "pictures/picture_areas.h"
#include "pictures/picture_decoder.h"
#include "pictures/picture_index.h"
#include "pictures/picture_record.h"
#include "services/message_decoder.h"
#include "startup/game_files.h"
#include "startup/memory_plan.h"
#include "text_contrast.h"

namespace vexal::make {
namespace {

// Indexed by the disk number itself, 1 or 2; the disk loop starts at 1, so entry 0 only fills the
// place.
constexpr std::array<const char*, 3> kPictureFiles = {"", "DISK1.PIX", "DISK2.PIX"};

class Report {
 public:
  explicit Report(std::filesystem::path directory) : directory_(std::move(directory)) {}

  void Add(const std::string& file, const std::string& problem) {
    lines_.push_back((directory_ / file).string() + ": " + problem);
  }
  const std::filesystem::path& directory() const { return directory_; }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::filesystem::path directory_;
  std::vector<std::string> lines_;
};

// Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
// 1234,567 at i = 7 and 1,234,567 at i = 4. The test i > 3 keeps a comma from the front of 123.
std::string Thousands(std::size_t n) {
  std::string digits = std::to_string(n);
  for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
  return digits;
}

// A game file read whole, and the problems of its size.
std::optional<std::vector<std::uint8_t>> ReadChecked(Report& report, std::string_view name, std::size_t limit) {
  const std::string file(name);
  std::optional<std::vector<std::uint8_t>> bytes = ReadGameFile(report.directory(), file);
  if (!bytes) {
    report.Add(file, FindGameFile(report.directory(), file) ? "cannot be read" : "missing");
  } else if (bytes->size() > limit) {
    // An oversized file is still returned whole, so a caller that must see only what is loaded has
    // to cut it down itself, as CheckMessages does with the text.
    report.Add(file, Thousands(bytes->size()) + " bytes, over its limit of " + Thousands(limit) +
                         " (the rest is never loaded)");
  }
  return bytes;
}

// Problems of consecutive messages that read alike are one line.
class MessageProblems {
 public:
  explicit MessageProblems(Report& report) : report_(report) {}
  // The last run is still open when the caller is done and is written here. The object must
  // therefore be destroyed before Report::Take is called, which holds because it is local to
  // CheckMessages.
  ~MessageProblems() { Flush(); }
  MessageProblems(const MessageProblems&) = delete;
  MessageProblems& operator=(const MessageProblems&) = delete;

  void Add(const std::string& file, unsigned message, const std::string& problem) {
    // Closes the open run unless this message extends it. The same problem in messages 5, 6 and 7
    // gives "messages 5 to 7", but in 5 and 7 alone it gives two lines. An empty problem_ means no
    // run is open.
    if (!problem_.empty() && (file != file_ || problem != problem_ || message != last_ + 1)) Flush();
    if (problem_.empty()) {
      file_ = file;
      problem_ = problem;
      first_ = message;
    }
    last_ = message;
  }

 private:
  void Flush() {
    if (problem_.empty()) return;
    report_.Add(file_, (first_ == last_ ? "message " + std::to_string(first_)
                                        : "messages " + std::to_string(first_) + " to " + std::to_string(last_)) +
                           ": " + problem_);
    problem_.clear();
  }

  Report& report_;
  std::string file_, problem_;
  unsigned first_ = 0, last_ = 0;
};

void CheckMessages(Report& report, const std::vector<std::uint8_t>& index, const std::vector<std::uint8_t>& text) {
  const std::string index_name(startup::kMessageTreeFile), text_name(startup::kMessageTextFile);
  // The return also keeps the subtraction below from wrapping round on a file shorter than the
  // tree.
  if (index.size() < services::kMessageTreeBytes) {
    report.Add(index_name, Thousands(index.size()) + " bytes: too short to hold the decoding tree (256 bytes)");
    return;
  }
  // The division drops an odd last byte: five bytes after the offset make two starts. The cap
  // ignores whatever follows the last start.
  const std::size_t starts = std::min((index.size() - services::kMessageStartsOffset) / 2, services::kMessageStartCount);
  if (starts < services::kMessageStartCount) {
    report.Add(index_name, Thousands(index.size()) + " bytes, not " + Thousands(services::kMessageIndexBytes) +
                               ": messages " + std::to_string(starts) + " to 1551 have no start");
  }
  // Decoding sees only the text that would be loaded, so a message that reaches past the limit
  // counts as damaged even when the file goes on.
  const std::size_t loaded_text = std::min(text.size(), services::kMessageTextBytes);
  const services::MessageFiles files{index, std::span(text).first(loaded_text)};
  MessageProblems problems(report);
  for (unsigned m = 0; m < starts; ++m) {
    const std::size_t entry = services::kMessageStartsOffset + 2 * m;
    // Starts are stored high byte first: 0x12 then 0x34 is 0x1234.
    const std::size_t start = std::size_t{index[entry]} << 8 | index[entry + 1];
    if (start >= loaded_text) {
      problems.Add(index_name, m, "start beyond the end of " + text_name + " (" + Thousands(loaded_text) + " bytes)");
      continue;
    }
    services::MessageDecoderState state;
    auto ignore = [](std::uint8_t, std::uint8_t, std::uint8_t) {};
    // kPlaceholder as the first value lets the loop begin. A decoder that stops at a placeholder
    // is called again with the same state and carry set, until it ends in another way. What it
    // emits is dropped, as only the ending matters.
    services::MessageEnd end = services::MessageEnd::kPlaceholder;
    for (bool carry = false; end == services::MessageEnd::kPlaceholder; carry = true) {
      end = services::DecodeMessage(state, files, {static_cast<std::uint16_t>(m), carry, 0, 0}, ignore);
    }
    if (end == services::MessageEnd::kPastText) {
      problems.Add(text_name, m, "does not decode: its bits run out before its end code");
    } else if (end == services::MessageEnd::kNoLeaf) {
      problems.Add(text_name, m, "does not decode: the tree walks 128 steps without a character");
    }
  }
}

// The problems of one record, as phrases after "picture N on disk D".
std::vector<std::string> RecordProblems(std::span<const std::uint8_t> file, std::uint32_t offset, unsigned number,
                                        const std::string& file_name) {
  std::vector<std::string> out;
  if (offset >= file.size()) {
    out.push_back("its record starts at byte " + Thousands(offset) + ", beyond the end of " + file_name + " (" +
                  Thousands(file.size()) + " bytes)");
    return out;
  }
  const std::size_t tree_bytes = file[offset];
  // A record is one byte for the tree's size, the tree, a two-byte length and the bit stream. At
  // offset 100 with a tree of 20 bytes the stream starts at 123.
  const std::size_t stream_start = std::size_t{offset} + 1 + tree_bytes + 2;
  if (stream_start > file.size()) {
    out.push_back("its record's tree and length run past the end of " + file_name);
    return out;
  }
  const auto buffers = std::make_unique<pictures::PictureBuffers>();
  const pictures::PictureWorkAreas areas = buffers->areas();
  const std::uint16_t m = pictures::ReadRecord(file, offset, areas);
  const pictures::PictureMode mode =
      number == pictures::kTitlePicture ? pictures::PictureMode::kTitle : pictures::PictureMode::kWindow;
  pictures::PictureDecoder decoder;
  const pictures::PictureHeader header = decoder.DecodeHeader(areas, m, mode);
  // The record's length m stands for 4m + 3 symbols, so m = 10 asks for 43.
  const std::uint32_t symbols = 4u * m + 3;
  const std::size_t stream_bytes = (header.bits_read + 7) / 8;
  if (stream_bytes > file.size() - stream_start) {
    out.push_back("its bit stream runs " + Thousands(stream_bytes - (file.size() - stream_start)) +
                  " bytes past the end of " + file_name);
    return out;
  }
  if (symbols > pictures::kSymbolBufferBytes) {
    out.push_back("its stream holds " + Thousands(symbols) + " symbols, more than the decoder's " +
                  Thousands(pictures::kSymbolBufferBytes));
    return out;
  }
  if (header.symbol_count < symbols) {
    out.push_back("its bit stream ends after " + Thousands(header.symbol_count) + " of its " + Thousands(symbols) +
                  " symbols");
    return out;
  }
  const std::uint8_t* s = areas.symbols.data();
  // Sizes are split over two symbols, the high part shifted up by six: 5 and 0 give 320 row pairs,
  // 640 pixels. They are used only after the length test below.
  const unsigned row_pairs = s[2] << 6 | s[3];
  const unsigned rows = s[4] << 6 | s[5];
  const unsigned most_rows = mode == pictures::PictureMode::kTitle ? pictures::kTitleRows : pictures::kWindowRows;
  // With 16 pairs the stream must hold 54 symbols: m = 12 gives 51 and is refused, m = 13 gives 55
  // and passes.
  if (symbols < 22u + 2u * header.pair_count) {
    out.push_back("its stream is shorter than its header and table of " + std::to_string(header.pair_count) + " pairs");
    return out;
  }
  // From here on the phrases add up, so one picture can have several problems.
  if (row_pairs == 0 || rows == 0) out.push_back("it has no pixels (" + std::to_string(2 * row_pairs) + "x" +
                                                 std::to_string(rows) + ")");
  if (row_pairs > pictures::kMaxRowPairs) {
    out.push_back("it is " + std::to_string(2 * row_pairs) + " pixels wide, more than 640");
  }
  if (rows > most_rows) {
    out.push_back("it is " + std::to_string(rows) + " rows high, more than the " + std::to_string(most_rows) +
                  (mode == pictures::PictureMode::kTitle ? " of the title" : " of the window"));
  }
  const pictures::PlanesOutcome planes = decoder.DecodePlanes(areas, header, mode);
  if (planes.stream_short) {
    out.push_back("its run lengths end before its " + std::to_string(header.width()) + "x" +
                  std::to_string(header.lines) + " pixels are filled");
  } else if (planes.values_left) {
    out.push_back("its run lengths go on after its last row");
  }
  if (const std::string reason = UnreadableTextReason(machine::EgaColourToRgb(header.palette[kTextRegister]),
                                                      machine::EgaColourToRgb(header.palette[kTextBackgroundRegister]));
      !reason.empty()) {
    out.push_back("it leaves the text hard to read: " + reason);
  }
  return out;
}

void CheckPictures(Report& report, const std::vector<std::uint8_t>& index_bytes) {
  const std::string index_name(startup::kPictureIndexFile);
  if (index_bytes.size() < pictures::kPictureIndexBytes) {
    report.Add(index_name, Thousands(index_bytes.size()) + " bytes, not 256: the index is cut short");
    return;
  }
  const std::span<const std::uint8_t, pictures::kPictureIndexBytes> index(index_bytes.data(),
                                                                           pictures::kPictureIndexBytes);
  // Each problem of a picture with the disks it is found on, so that a
  // picture on both disks is named once.
  std::map<std::pair<unsigned, std::string>, std::string> problems;
  // The map would sort a picture's problems by their wording; this keeps them in the order found,
  // disk 1's first.
  std::vector<std::pair<unsigned, std::string>> order;
  for (unsigned disk = 1; disk <= 2; ++disk) {
    std::optional<std::vector<std::uint8_t>> file;
    // Set once a read was tried, so that a failed read is not repeated for each picture. A disk
    // the index does not use is never opened, and its absence is not reported.
    bool looked = false;
    std::string missing_for;
    for (unsigned n = 0; n < pictures::kPictureNumbers; ++n) {
      const std::optional<std::uint32_t> offset = pictures::IndexEntry(index, disk, n);
      if (!offset) continue;
      if (!looked) {
        file = ReadGameFile(report.directory(), kPictureFiles[disk]);
        looked = true;
      }
      if (!file) {
        missing_for += (missing_for.empty() ? "" : ", ") + std::to_string(n);
        continue;
      }
      for (const std::string& problem : RecordProblems(*file, *offset, n, kPictureFiles[disk])) {
        const auto key = std::pair{n, problem};
        // A phrase already found on disk 1 turns "1" into "1 and 2". Phrases that name the disk's
        // file differ between the disks and stay separate lines.
        auto [at, fresh] = problems.emplace(key, std::to_string(disk));
        if (fresh) order.push_back(key);
        else at->second += " and " + std::to_string(disk);
      }
    }
    if (!missing_for.empty()) {
      report.Add(kPictureFiles[disk], std::string(FindGameFile(report.directory(), kPictureFiles[disk])
                                                      ? "cannot be read"
                                                      : "missing") +
                                          ", and the index puts pictures on disk " + std::to_string(disk) + ": " +
                                          missing_for);
    }
  }
  for (const auto& key : order) {
    const std::string& disks = problems.at(key);
    report.Add(index_name, "picture " + std::to_string(key.first) + " on disk" +
                               (disks.size() > 1 ? "s " : " ") + disks + ": " + key.second);
  }
  if (!pictures::IndexEntry(index, 1, pictures::kTitlePicture) &&
      !pictures::IndexEntry(index, 2, pictures::kTitlePicture)) {
    report.Add(index_name, "no title picture: picture 30 is on neither disk");
  }
}

}  // namespace

std::vector<std::string> CheckGame(const std::filesystem::path& game_directory) {
  Report report(game_directory);
  // The error code overload returns false instead of throwing, so a path that cannot be examined
  // gives the same line as one that is no folder.
  std::error_code error;
  if (!std::filesystem::is_directory(game_directory, error)) {
    return {game_directory.string() + ": not a folder"};
  }
  if (const auto program = ReadChecked(report, startup::kProgramFile, startup::kProgramImageBytes);
      program && program->empty()) {
    report.Add(std::string(startup::kProgramFile), "empty: there is no program");
  }
  const auto index = ReadChecked(report, startup::kMessageTreeFile, startup::kMessageTreeBytes);
  const auto text = ReadChecked(report, startup::kMessageTextFile, startup::kMessageTextBytes);
  // Both files are needed to decode; a missing one has its line from ReadChecked already.
  if (index && text) CheckMessages(report, *index, *text);
  if (const auto pictures = ReadChecked(report, startup::kPictureIndexFile, startup::kPictureIndexBytes)) {
    CheckPictures(report, *pictures);
  }
  return report.Take();
}

}  // namespace vexal::make
