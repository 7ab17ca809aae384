/*
 * Reads the manifest text line by line into ManifestPicture entries. ParseManifest cuts out each
 * line, Words splits it, and the first four words and the options after them are checked in turn.
 * The first fault ends the parse with the number of its line. Blank and comment lines are skipped
 * but still counted, so that the numbers agree with a text editor's.
 */
#include "picture_manifest.h"

#include <array>
#include <charconv>

namespace vexal::make {
namespace {

// The carriage return counts as a blank so that lines ending in CR LF parse like those ending in
// LF alone.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of a line, up to a comment; a word in double quotes may hold
// blanks and "#". An unclosed quote is an error.
std::optional<std::vector<std::string>> Words(std::string_view line, std::string& error) {
  std::vector<std::string> words;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // A "#" opens a comment only where a word could start: hall#2.png without quotes stays one
    // word. A blank or comment line gives an empty list, which is not an error.
    if (i == line.size() || line[i] == '#') return words;
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        error = "a quoted name has no closing quote";
        return std::nullopt;
      }
      words.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      // Without this check, "hall".png would fall apart into two words, and the second would be
      // taken for an option. A comment may follow the quote directly.
      if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
        error = "a quoted name must be followed by a blank";
        return std::nullopt;
      }
      if (words.back().empty()) {
        error = "an empty quoted name";
        return std::nullopt;
      }
    } else {
      const std::size_t start = i;
      while (i < line.size() && !IsBlank(line[i])) ++i;
      words.emplace_back(line.substr(start, i - start));
    }
  }
}

// The whole word has to be digits: an empty word, a sign, trailing characters as in 12x and a
// value too large for unsigned all give nothing. Leading zeros are accepted, so 07 is 7.
std::optional<unsigned> Number(std::string_view word) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

}  // namespace

ParsedManifest ParseManifest(std::string_view text) {
  ParsedManifest out;
  std::array<int, pictures::kPictureNumbers> given_on{};  // line of each number given, 0 for none
  int line_number = 0;
  // Captures line_number by reference, so the error carries the line being read at the time of the
  // call. The copy returned still holds the pictures accepted before it.
  auto refuse = [&](std::string message) {
    out.error = SourceError{line_number, std::move(message)};
    return out;
  };
  // Runs once more when start equals the text's size, which gives an empty last line after a final
  // newline; the step to end + 1 then passes the size and ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;

    std::string error;
    const std::optional<std::vector<std::string>> words = Words(line, error);
    if (!words) return refuse(error);
    if (words->empty()) continue;
    if (words->size() < 4) return refuse("expected NUMBER DISKS LAYOUT IMAGE [OPTIONS], as in: 0 1 window hall.png");

    ManifestPicture picture;
    picture.line = line_number;
    const std::optional<unsigned> number = Number((*words)[0]);
    if (!number) return refuse("'" + (*words)[0] + "' is not a picture number");
    // Has to come before given_on is indexed, since that array has one element for each valid
    // number.
    if (*number >= pictures::kPictureNumbers) {
      return refuse("picture " + (*words)[0] + ": there are 32 pictures at most, numbered 0 to 31");
    }
    picture.number = *number;
    // Lines count from 1, so 0 can stand for a number not yet given. A picture for both disks
    // therefore needs one line with 1,2 and not a line for each disk.
    if (given_on[*number] != 0) {
      return refuse("picture " + std::to_string(*number) + " is already given on line " +
                    std::to_string(given_on[*number]));
    }

    const std::string& disks = (*words)[1];
    if (disks == "1") {
      picture.on_disk1 = true;
    } else if (disks == "2") {
      picture.on_disk2 = true;
    } else if (disks == "1,2" || disks == "2,1") {
      picture.on_disk1 = picture.on_disk2 = true;
    } else {
      return refuse("'" + disks + "' is not a choice of disks: 1, 2 or 1,2");
    }

    const std::string& layout = (*words)[2];
    if (layout == "window") {
      picture.mode = pictures::PictureMode::kWindow;
    } else if (layout == "title") {
      if (picture.number != pictures::kTitlePicture) {
        return refuse("picture " + std::to_string(picture.number) +
                      " cannot be in title layout: only picture 30 is shown as the title");
      }
      picture.mode = pictures::PictureMode::kTitle;
    } else {
      return refuse("'" + layout + "' is not a layout: window or title");
    }

    picture.image = (*words)[3];
    // Options may come in any order; when pairs= is repeated, the last one counts. A bare "pairs="
    // leaves an empty word, which Number rejects.
    for (std::size_t w = 4; w < words->size(); ++w) {
      const std::string& option = (*words)[w];
      if (option == "dither") {
        picture.dither = true;
      } else if (option.starts_with("pairs=")) {
        const std::optional<unsigned> pairs = Number(std::string_view(option).substr(6));
        if (!pairs || *pairs < 1 || *pairs > kMaxPairs) return refuse("'" + option + "': pairs are 1 to 127");
        picture.max_pairs = *pairs;
      } else {
        return refuse("unknown option '" + option + "': dither or pairs=N");
      }
    }
    given_on[picture.number] = line_number;
    out.pictures.push_back(std::move(picture));
  }
  return out;
}

}  // namespace vexal::make
