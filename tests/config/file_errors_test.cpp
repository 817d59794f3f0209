// Failures of the settings file: zubcfg says what went wrong under its
// panel and goes on; the old file is never lost.
#include <sys/stat.h>

#include <string>

#include "tests/config/zubcfg_fixture.h"
#include "tests/support/screen.h"

namespace {

TEST_F(ZubcfgTest, AShortFileSaysSoAndShowsTheBuiltInValues) {
  WriteKeyFile(std::string(56, '\x05'));
  Esc();
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(ScreenLine(22).find("zub.key is cut short: zub's built-in values shown"), std::string::npos)
      << ScreenDump();
  EXPECT_EQ(ScreenAttr(40, 22), 0x4F);
  EXPECT_EQ(ReadKeyFile(), std::string(56, '\x05'));
}

TEST_F(ZubcfgTest, AFailedSaveSaysSoKeepsTheOldFileAndStaysInTheMenu) {
  const std::string old(57, '\x03');
  WriteKeyFile(old);
  ASSERT_EQ(chmod(KeyPath().c_str(), 0444), 0);  // read-only: DOS refuses to replace it
  Choose(2, 16);
  Save();
  EXPECT_EQ(Run(), -1);  // still in the menu, waiting for a key
  EXPECT_NE(ScreenLine(22).find("zub.key cannot be written: nothing saved"), std::string::npos)
      << ScreenDump();
  EXPECT_EQ(pc::QueuedEvents(), 0);
  EXPECT_EQ(ReadKeyFile(), old);
}

}  // namespace
