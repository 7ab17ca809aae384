// The message compiler: its source format, its refusals, its prefix code,
// and files that the decoder reads back to the very text of the source.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "huffman_code.h"
#include "message_source.h"
#include "message_writer.h"
#include "services/message_decoder.h"
#include "support/make_tool.h"
#include "support/temp_directory.h"

namespace vexal::make {
namespace {

using services::kMessageStartCount;

// The whole text of a message, each placeholder stop shown as the "@" it
// stopped at, so that it compares with the source.
std::string Decode(const MessageFileBytes& files, std::uint16_t message,
                   services::MessageDecoderState& state) {
  std::string text;
  auto write = [&text](std::uint8_t c, std::uint8_t, std::uint8_t) { text += static_cast<char>(c); };
  // C clear starts the message. A stop returns C set, and passing that back in makes the next call
  // go on after the placeholder.
  bool carry = false;
  // The bound turns a message that keeps stopping into a test failure instead of a hang.
  for (int stops = 0; stops <= 100000; ++stops) {
    carry = services::PrintMessage(state, {files.index, files.text}, {message, carry, 0, 0}, write);
    if (!carry) return text;
    // The decoder does not write the mark it stops at, so it is put back here. An "@" that does
    // not stop arrives through write, and the text comes out the same either way.
    text += '@';
  }
  ADD_FAILURE() << "message " << message << " never ends";
  return text;
}

MessageFileBytes Compile(std::string_view source) {
  CompiledMessages compiled = CompileMessageSource(source);
  // The streamed part is evaluated only when the expectation fails, that is, when there is an
  // error to dereference.
  EXPECT_FALSE(compiled.error) << compiled.error->line << ": " << compiled.error->message;
  return compiled.files;
}

std::string MessageText(std::string_view source, std::size_t message) {
  ParsedSource parsed = ParseMessageSource(source);
  EXPECT_FALSE(parsed.error) << parsed.error->line << ": " << parsed.error->message;
  // A number without a header holds no message at all, while a header with nothing below it holds
  // an empty text. The marker string keeps the two apart.
  const auto& m = parsed.source.messages.at(message);
  return m ? m->text : "<not given>";
}

TEST(MessageSource, LinesCommentsAndEscapes) {
  struct Case {
    const char* name;
    const char* source;
    std::string text;  // of message 3
  };
  // Joining lines adds its space even next to a kept one: "{SP}x{SP}" gives " x ", the line end
  // adds one more space, and "y" follows, hence " x  y" with two spaces in the middle.
  const Case cases[] = {
      {"one line", "[3]\nThe lamp.\n", "The lamp."},
      {"lines join with one space, indentation and blank lines ignored",
       "[3]\n   The brass\n\n\tlamp   \n  is here.  \n", "The brass lamp is here."},
      {"a backslash joins without a space", "[3]\nun\\\nlit\n", "unlit"},
      {"a new line joins without a space", "[3]\nOne.^\nTwo.\n", "One.^Two."},
      {"comments and a comment after the header", "# the lamp\n[3]  # lamp\n# not text\nLamp\n", "Lamp"},
      {"the system's own marks are plain characters", "[3]\nA^B @ C_D@\n", "A^B @ C_D@"},
      {"spaces kept by {SP}", "[3]\n{SP}x{SP}\ny\n", " x  y"},
      {"control codes and numbered characters", "[3]\n{NL}{TAB}{35}{{}{126}\n", "\n\t#{}~"},
      {"a literal hash and bracket in the middle", "[3]\nx # [3]\n", "x # [3]"},
      {"text that begins like a comment or header", "[3]\n{35} one\n{91}2]\n", "# one [2]"},
      {"leading zeros and CRLF line ends", "[0003]\r\nLamp\r\n", "Lamp"},
      {"a header alone is an empty message", "[3]\n[4]\nx\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageText(c.source, 3), c.text) << c.name;
  EXPECT_EQ(MessageText("[4]\nx\n", 3), "<not given>");
}

TEST(MessageSource, RefusalsNameTheLine) {
  struct Case {
    std::string source;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"[1]\nok\ncaf\xC3\xA9\n", 3, "0xC3 at column 4 is outside 7 bits"},
      {"[1]\n\nnul" + std::string(1, '\0') + "\n", 3, "NUL"},
      {"# a\n[1]\nx{0}\n", 3, "end code"},
      {"[1]\n{128}\n", 2, "outside 7 bits"},
      {"[1]\n{CAP}lamp\n", 2, "255"},
      {"[1]\n{LAMP}\n", 2, "unknown escape {LAMP}"},
      {"[1]\nopen { brace\n", 2, "closing"},
      {"[1551]\nlast\n[1552]\ntoo far\n", 3, "above 1551"},
      {"[99999999999]\n", 1, "above 1551"},
      {"[7]\nx\n[8]\n[7]\n", 4, "already started on line 1"},
      {"# header missing\nHello\n[0]\n", 2, "before the first message header"},
      {"[5] Hello\n", 1, "header"},
      {"[5\n", 1, "header"},
  };
  for (const Case& c : cases) {
    const CompiledMessages compiled = CompileMessageSource(c.source);
    // Must be an ASSERT: the lines below dereference the error.
    ASSERT_TRUE(compiled.error) << c.says;
    EXPECT_EQ(compiled.error->line, c.line) << compiled.error->message;
    EXPECT_NE(compiled.error->message.find(c.says), std::string::npos) << compiled.error->message;
  }
}

TEST(MessageCompiler, TooMuchCodedTextIsRefusedAtTheMessageThatOverflows) {
  // The fixed seed gives the same text on every run. Values 32 to 126 are the printable
  // characters, drawn almost evenly, so a prefix code can save little: over 6 bits remain for
  // each, and 80000 of them need more than 61696 bytes.
  std::mt19937 random(7);
  std::string big;
  for (int i = 0; i < 80000; ++i) big += static_cast<char>(32 + random() % 95);
  // A "{" would start an escape and be refused before the size is ever checked.
  for (char& c : big) {
    if (c == '{') c = '(';
  }
  // The leading x keeps a random "#" or "[" from opening the line as a comment or header.
  const std::string source = "[0]\nsmall\n[1]\nx" + big.substr(0, 30000) + "\n[2]\nx" + big + "\n";
  const CompiledMessages compiled = CompileMessageSource(source);
  ASSERT_TRUE(compiled.error);
  EXPECT_EQ(compiled.error->line, 5);
  EXPECT_NE(compiled.error->message.find("61696"), std::string::npos) << compiled.error->message;

  // Each half fits.
  EXPECT_FALSE(CompileMessageSource("[1]\nx" + big.substr(0, 40000) + "\n").error);
}

TEST(MessageCompiler, EveryMessageDecodesBackToItsSource) {
  // All 127 characters, a long message, placeholders, and gaps left empty.
  std::string all_escaped;
  std::string all;
  // Numbered escapes are needed because a plain space, "#", "{" or line end could be taken as
  // source syntax. 0 is left out, as it is the end code.
  for (int c = 1; c < 128; ++c) {
    all_escaped += "{" + std::to_string(c) + "}";
    all += static_cast<char>(c);
  }
  std::mt19937 random(11);
  // The angle brackets guard the ends: the random text may begin or end with a space, which would
  // be dropped as indentation or trailing blank.
  std::string long_text = "<";
  for (int i = 0; i < 20000; ++i) long_text += "etaoin shrdlu"[random() % 13];
  long_text += '>';
  const std::string source = "[0]\n" + all_escaped + "\n[2]\nYou see @ here.\n[3]\nThe @'s lamp.\n[1000]\n" +
                             long_text + "\n[1551]\nLast^one_\n";
  const MessageFileBytes files = Compile(source);
  ASSERT_EQ(files.index.size(), services::kMessageIndexBytes);

  // One state serves all the calls, as in a running game, so the last character of one message is
  // still remembered when the next one starts.
  services::MessageDecoderState state;
  EXPECT_EQ(Decode(files, 0, state), all);
  EXPECT_EQ(Decode(files, 2, state), "You see @ here.");
  EXPECT_EQ(Decode(files, 3, state), "The @'s lamp.");
  EXPECT_EQ(Decode(files, 1000, state), long_text);
  EXPECT_EQ(Decode(files, 1551, state), "Last^one_");
  for (const std::uint16_t empty : {1, 4, 999, 1001, 1550}) {
    EXPECT_EQ(Decode(files, empty, state), "") << empty;
  }
}

TEST(MessageCompiler, AllMessagesGivenDecodeEachToItsOwnText) {
  std::string source;
  for (std::size_t m = 0; m < kMessageStartCount; ++m) {
    // Odd messages hold a mark after a space and so take two calls to print; even ones take a
    // single call. This mixes resumed and fresh starts across the whole table.
    source += "[" + std::to_string(m) + "]\nMessage " + std::to_string(m) + (m % 2 ? " @ odd\n" : "\n");
  }
  const MessageFileBytes files = Compile(source);
  services::MessageDecoderState state;
  for (std::uint16_t m = 0; m < kMessageStartCount; ++m) {
    // ASSERT stops at the first wrong message, since a misplaced start would probably spoil many
    // of the later ones too.
    ASSERT_EQ(Decode(files, m, state), "Message " + std::to_string(m) + (m % 2 ? " @ odd" : "")) << m;
  }
}

TEST(MessageCompiler, WithNoCharactersAtAllTheTreeStillHasTwoBranches) {
  for (const std::string_view source : {"", "# nothing\n", "[0]\n[9]\n"}) {
    const MessageFileBytes files = Compile(source);
    EXPECT_EQ(files.text.size(), 1u);
    // Entry 0 is the root's zero branch and entry kMessageTreeNodes its one branch. With both
    // leading to the end code, a walk ends after one bit, whatever that bit is.
    EXPECT_EQ(files.index[0], services::kMessageLeafBit | services::kEndOfMessage);
    EXPECT_EQ(files.index[services::kMessageTreeNodes], services::kMessageLeafBit | services::kEndOfMessage);
    services::MessageDecoderState state;
    EXPECT_EQ(Decode(files, 0, state), "");
    EXPECT_EQ(Decode(files, 9, state), "");
  }
  // One character besides the end code: one bit each.
  const MessageFileBytes files = Compile("[0]\nzzzz\n");
  EXPECT_EQ(files.text.size(), 2u) << "the shared end code, then four bits and one";
  services::MessageDecoderState state;
  EXPECT_EQ(Decode(files, 0, state), "zzzz");
}

TEST(HuffmanCode, TheCodeIsOptimalAndTheTreeDecodesEveryWord) {
  // Counts 1, 1, 2, 4 have the optimal cost 14 (word lengths 3, 3, 2, 1).
  std::array<std::uint64_t, kSymbolCount> counts{};
  counts[0] = 1;
  counts['a'] = 1;
  counts['b'] = 2;
  counts['c'] = 4;
  const MessageCode code = BuildMessageCode(counts);
  std::uint64_t cost = 0;
  for (std::size_t s = 0; s < kSymbolCount; ++s) {
    // Only the total cost is compared, not the bits, because swapping the two branches of a node
    // gives another code that is just as good. Here it is 1*3 + 1*3 + 2*2 + 4*1 = 14.
    cost += counts[s] * code.words[s].length;
    if (counts[s] == 0) {
      EXPECT_EQ(code.words[s].length, 0) << s;
      continue;
    }
    // Follows the word from the root, node 0, as the decoder would: each bit picks the zero or the
    // one half of the table, and the entry found there is the next node or a leaf.
    std::uint8_t entry = 0;
    for (std::uint8_t i = 0; i < code.words[s].length; ++i) {
      ASSERT_FALSE(entry & services::kMessageLeafBit) << "a shorter word is a prefix of " << s;
      entry = code.tree[code.words[s].bits[i] * services::kMessageTreeNodes + entry];
    }
    // The last bit must land on the leaf of this very symbol.
    EXPECT_EQ(entry, services::kMessageLeafBit | s);
  }
  EXPECT_EQ(cost, 14u);
}

TEST(HuffmanCode, AllSymbolsWithSkewedCountsFitTheTree) {
  // Every symbol, with counts that make a deep, lopsided tree of 127 internal nodes.
  std::array<std::uint64_t, kSymbolCount> counts{};
  // The counts double after every third symbol, up to 2^42 for symbol 127, so the shift has to be
  // done in 64 bits.
  for (std::size_t s = 0; s < kSymbolCount; ++s) counts[s] = std::uint64_t{1} << (s / 3);
  const MessageCode code = BuildMessageCode(counts);
  for (std::size_t s = 0; s < kSymbolCount; ++s) {
    std::uint8_t entry = 0;
    for (std::uint8_t i = 0; i < code.words[s].length; ++i) {
      // Rejects a leaf reached too early as well as a node number outside the tree, and so keeps
      // the next lookup within the table.
      ASSERT_LT(entry, services::kMessageTreeNodes);
      entry = code.tree[code.words[s].bits[i] * services::kMessageTreeNodes + entry];
    }
    EXPECT_EQ(entry, services::kMessageLeafBit | s);
  }
}

using test::RunMake;

TEST(MakeTool, WritesBothFilesAndExitsWithTheKindOfFailure) {
  test::TempDirectory dir;
  dir.Write("game.msg", "[0]\nHello.\n");
  dir.Write("bad.msg", "[0]\nfine\n[2000]\n");
  // The test creates neither out nor out/files beforehand, so this also covers the tool making
  // nested directories.
  EXPECT_EQ(RunMake(dir, "messages game.msg -o out/files").status, 0);
  // The expected bytes come from the compiler called directly, so the comparison tests what the
  // tool adds: reading the source and writing each part under its right name.
  const MessageFileBytes expected = Compile("[0]\nHello.\n");
  EXPECT_EQ(dir.Read("out/files/VEXAL2"), std::string(expected.index.begin(), expected.index.end()));
  EXPECT_EQ(dir.Read("out/files/VEXAL3"), std::string(expected.text.begin(), expected.text.end()));

  const test::MakeRun bad = RunMake(dir, "messages bad.msg -o out");
  // Status 1 is for a source that cannot be read or compiled, with the file and line named in the
  // error; status 2 below is for a wrong command line, answered with the usage text.
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("bad.msg:3: "), std::string::npos) << bad.err;
  EXPECT_EQ(RunMake(dir, "messages missing.msg -o out").status, 1);

  for (const char* args : {"", "sounds game.msg -o out", "messages game.msg", "messages -o out",
                           "messages game.msg -o", "messages a b -o out", "messages game.msg -x -o out"}) {
    const test::MakeRun r = RunMake(dir, args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("usage: vexal-make messages SOURCE -o DIR"), std::string::npos) << args;
  }
  EXPECT_EQ(RunMake(dir, "--help").status, 0);
  EXPECT_EQ(RunMake(dir, "messages --help").status, 0);
}

}  // namespace
}  // namespace vexal::make
