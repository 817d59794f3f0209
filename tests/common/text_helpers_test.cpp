// Fixed-length texts and the text helpers.
#include <gtest/gtest.h>

#include "common/text.h"

namespace {

TEST(TextTest, LongerValueKeepsItsFirstCharacters) {
  Text<12> name("toolongname.zip");
  EXPECT_EQ(name.View(), "toolongname.");
  name.Append("more");
  EXPECT_EQ(name.Length(), 12);
  Text<5> shorter = name;
  EXPECT_EQ(shorter.View(), "toolo");
  static_assert(sizeof(Text<80>) == 81, "a length byte and the characters");
}

TEST(TextTest, UpcaseLettersChangesOnlyAToZ) {
  const std::pair<std::string, std::string> cases[] = {
      {"readme.txt", "README.TXT"},
      {"MiXeD 123_-!{}", "MIXED 123_-!{}"},
      {"\x8E\x84\x81z", "\x8E\x84\x81Z"},  // the PC letters stay as they are
      {"`az{@AZ[", "`AZ{@AZ["},            // the neighbours of the two alphabets
      {"", ""},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    Text<20> t(in);
    UpcaseLetters(t);
    EXPECT_EQ(t.View(), out);
  }
}

TEST(TextTest, RemoveCharClosesUp) {
  const struct {
    std::string in;
    char c;
    std::string out;
  } cases[] = {
      {"  A B  ", ' ', "AB"},
      {"ABC", ' ', "ABC"},
      {"", ' ', ""},
      {"    ", ' ', ""},
      {std::string("FOO\0.ZIP\0", 9), '\0', "FOO.ZIP"},
      {std::string("A \0B", 4), ' ', std::string("A\0B", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    Text<12> t(c.in);
    RemoveChar(t, c.c);
    EXPECT_EQ(t.View(), c.out);
    EXPECT_EQ(t.Length(), static_cast<int>(c.out.size()));
  }
}

TEST(TextTest, CompareTextOrdersByUnsignedBytesAndPrefixFirst) {
  const struct {
    std::string a;
    std::string b;
    int sign;
  } cases[] = {
      {"ABC", "ABD", -1}, {"ABC", "ABC", 0}, {"AB", "ABC", -1},  {"ABC", "AB", 1},
      {"", "", 0},        {"", "A", -1},     {"a", "B", 1},      {"\x80", "z", 1},
      {"Z", "a", -1},     {" ", "", 1},      {"A\x8E", "A~", 1}, {"FILE.ZIP", "FILE1.ZIP", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    const int r = CompareText(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
  }
}

}  // namespace
