// Tests of advancing the disk number when Ctrl-D copies the description above.
#include "editor/filelist/duplicate_above.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AdvanceDiskNumberTest, Table) {
  struct Case {
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"Utilities [3/5]", "Utilities [4/5]"},
      {"[9/12] disk", "[10/12] disk"},
      {"[12/20]", "[13/20]"},
      {"[09/12]", "[109/12]"},  // the widening goes by the value 10
      {"[99/12]", "[100/12]"},
      {"[19/20]", "[20/20]"},
      {"[0/5]", "[1/5]"},
      {"no disk number", "no disk number"},
      {"[a/5]", "[a/5]"},
      {"[1a/5]", "[1a/5]"},
      {"[ 3/5]", "[ 3/5]"},
      {"[-1/5]", "[-1/5]"},
      {"[3-5]", "[3-5]"},
      {"[123/5]", "[123/5]"},
      {"[/5]", "[/5]"},
      {"[", "["},
      {"first [x] then [3/5]", "first [x] then [3/5]"},  // only the first "[" counts
      {std::string(40, 'x') + " [9/12]", std::string(40, 'x') + " [10/12"},
      {std::string(43, 'x') + "[99/", std::string(43, 'x') + "[100"},
      {std::string(44, 'x') + "[9/", std::string(44, 'x') + "[10"},
  };
  for (const Case& c : cases) {
    Text<47> d(c.before);
    AdvanceDiskNumber(d);
    EXPECT_EQ(std::string(d.View()), c.after) << c.before;
  }
}

}  // namespace
