// The `name = value` settings text: what its lines read as, and the lines
// it refuses.
#include "common/conf_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs each ReadCase text through ReadConfText and compares one string with the expected one: the
// settings flattened by Joined, or the error's line and text when the text is refused. Joined
// keeps line numbers, order and the case of names visible, and leaves the dot out when a setting
// has no qualifier. ConfYesNo is tested apart from the table.
std::string Joined(const std::vector<ConfSetting>& settings) {
  std::string all;
  for (const ConfSetting& s : settings)
    all += std::to_string(s.Line) + ":" + s.Name + (s.Qualifier.empty() ? "" : "." + s.Qualifier) + "=" +
           s.Value + ";";
  return all;
}

struct ReadCase {
  const char* what;
  std::string text;
  std::string read;  // the settings, or the error's line and text start
};

class ConfTextRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ConfTextRead, ReadsOrRefusesTheLine) {
  std::vector<ConfSetting> settings;
  ConfError error;
  if (ReadConfText(GetParam().text, settings, error, {"ignore"})) {
    EXPECT_EQ(error.Line, 0);
    EXPECT_EQ(Joined(settings), GetParam().read);
  } else {
    // The error is cut to the length of the expected string, so a case may give just the start of
    // a long message, as NoName does.
    EXPECT_EQ((std::to_string(error.Line) + ":" + error.Text).substr(0, GetParam().read.size()),
              GetParam().read);
  }
}

// The closing lambda names each test after its what, which GoogleTest requires to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConfTextRead,
    ::testing::Values(
        ReadCase{"Empty", "", ""}, ReadCase{"OneSetting", "long-names = yes\n", "1:long-names=yes;"},
        ReadCase{"CommentsBlankLinesAndBlanksAround",
                 "# the board\n\n   \t\n  long-names\t=  no  \r\n  # more\ncode-page=437",
                 "4:long-names=no;6:code-page=437;"},
        ReadCase{"LoneCrEndsALine", "a = 1\rb = 2\r", "1:a=1;2:b=2;"},
        ReadCase{"ValueKeepsBlanksHashAndEquals", "ignore = *.tmp # not a comment = x",
                 "1:ignore=*.tmp # not a comment = x;"},
        ReadCase{"EmptyValue", "ignore =", "1:ignore=;"},
        ReadCase{"NoEquals", "# c\nlong-names yes\n", "2:not of the form name = value: long-names yes"},
        ReadCase{"NoName", " = yes", "1:not of the form"},
        ReadCase{"NameWithBlank", "long names = yes", "1:a name holds letters, digits and -: long names"},
        ReadCase{"NameWithControlByte", "a\x01 = b", "1:a name holds letters, digits and -: a?"},
        ReadCase{"GivenTwiceInAnyCase", "a = 1\n\nA = 2\n", "3:A is given twice (first on line 1)"},
        ReadCase{"QualifierAfterTheFirstDot", "ignore.Utilities for DOS = *.txt\nignore . C:\\A.B = x",
                 "1:ignore.Utilities for DOS=*.txt;2:ignore.C:\\A.B=x;"},
        ReadCase{"RepeatableNameAddsUp", "ignore = a\nIGNORE = b\nignore.3 = c\nignore.3 = d",
                 "1:ignore=a;2:IGNORE=b;3:ignore.3=c;4:ignore.3=d;"},
        ReadCase{"QualifiedNameGivenTwice", "a.x = 1\na.y = 2\nA.X = 3",
                 "3:A.X is given twice (first on line 1)"},
        ReadCase{"EmptyQualifier", "ignore. = *.txt", "1:nothing after the \".\" of ignore."},
        ReadCase{"BlankBeforeTheDot", "my ignore.x = 1", "1:a name holds letters, digits and -: my ignore"}),
    [](const auto& p) { return std::string(p.param.what); });

TEST(ConfYesNo, TakesYesAndNoInAnyCaseOnly) {
  bool v = false;
  EXPECT_TRUE(ConfYesNo("YES", v));
  EXPECT_TRUE(v);
  EXPECT_TRUE(ConfYesNo("no", v));
  EXPECT_FALSE(v);
  for (const char* bad : {"", "y", "true", "1", "yes please"}) {
    // Set to true before each bad word, so that a refusal which still wrote false would show.
    v = true;
    EXPECT_FALSE(ConfYesNo(bad, v)) << bad;
    EXPECT_TRUE(v) << bad;
  }
}

}  // namespace
