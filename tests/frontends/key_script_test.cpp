// What a key script that cannot be typed is told: the line and column of
// the fault, and what it is.
#include <gtest/gtest.h>

#include <string>

#include "key_script.h"

namespace vexal::frontends {
namespace {

TEST(KeyScript, AFaultIsNamedWithItsLineAndColumn) {
  struct Case {
    std::string script;
    std::string error;
  };
  const Case cases[] = {
      {"look\n{NOPE}\n", "line 2, column 1: unknown key {NOPE}"},
      {"go {ESC\n", "line 1, column 4: a '{' that no '}' closes (write {{ to type a '{')"},
      {"x{ESC }y\n", "line 1, column 2: a blank inside {ESC }"},
      {"look\r\n{ANYKEY} \n", "line 2, column 9: a blank after {ANYKEY}, which must end its line"},
      {"north{NOENTER}  \n", "line 1, column 15: a blank after {NOENTER}, which must end its line"},
      {"a{NOENTER}b\n", "line 1, column 2: {NOENTER} must end its line"},
      {"look {ANYKEY}x\n", "line 1, column 6: {ANYKEY} must be alone on its line"},
      {"ab\tc\n", "line 1, column 3: a character that no key types"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(KeyScript::Parse(c.script, error).has_value()) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
}

// "{{" types a "{", so a line that ends in "{{NOENTER}" types "{NOENTER}"
// and Enter, and one that ends in "{{{NOENTER}" types "{" without Enter.
TEST(KeyScript, AMarkAfterAnEscapedBraceIsStillTheMark) {
  const struct {
    std::string script;
    std::string typed;
    bool enter;
  } cases[] = {
      {"{{NOENTER}\n", "{NOENTER}", true},
      {"a{{NOENTER}\n", "a{NOENTER}", true},
      {"{{{NOENTER}\n", "{", false},
      {"{{{{NOENTER}\n", "{{NOENTER}", true},
  };
  for (const auto& c : cases) {
    std::string error;
    auto script = KeyScript::Parse(c.script, error);
    ASSERT_TRUE(script.has_value()) << c.script << ": " << error;
    std::string typed;
    bool enter = false;
    while (const auto key = script->TakeLineKey()) {
      if (key->ascii == 0x0D) {
        enter = true;
        break;
      }
      typed += static_cast<char>(key->ascii);
    }
    EXPECT_EQ(typed, c.typed) << c.script;
    EXPECT_EQ(enter, c.enter) << c.script;
  }
}

TEST(KeyScript, WhatLooksLikeAFaultButIsNotIsTyped) {
  // "{{" types a "{", after which "NOENTER}" is plain text; a blank inside
  // a line is typed.
  for (const std::string script : {"{{NOENTER} \n", "a b \n", "{ANYKEY}\n", "x{NOENTER}\n", "{{\n"}) {
    std::string error;
    EXPECT_TRUE(KeyScript::Parse(script, error).has_value()) << script;
    EXPECT_EQ(error, "") << script;
  }
}

}  // namespace
}  // namespace vexal::frontends
