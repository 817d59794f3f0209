// What the display shows while the commit works: its line-2 texts reach the
// display as they are written, and the move chooser is gone from it before a
// copy starts.
#include <string>
#include <vector>

#include "editor/filelist/commit.h"
#include "tests/editor/filelist/bbs_tree.h"
#include "tests/support/keys.h"
#include "tests/support/screen.h"

namespace {

// A display that keeps line 2 of every screen it is given, and whether the
// moved file had arrived by then; its keys come from a script of its own.
struct WatchingDisplay : pc::Backend {
  struct Shown {
    std::string line2;
    bool keysLeft;  // script keys not yet read by the program
    bool arrived;
  };
  std::vector<Shown> shown;
  std::vector<uint8_t> keys;  // 0 before a scan code, as the BIOS gives them
  size_t next = 0;
  std::string watched;  // the moved file's Linux path in its destination

  void Present() override {
    shown.push_back({ScreenText(2), next < keys.size() || pc::M.keyCount > 0, PathExists(watched)});
  }
  bool WaitInput(int timeoutMs) override {
    if (next >= keys.size()) {
      if (timeoutMs == 0) return false;
      throw pc::InputExhausted{};
    }
    if (keys[next] == 0) pc::PushKey(keys[next++]);
    pc::PushKey(keys[next++]);
    return true;
  }
  void Tone(uint16_t) override {}
  void Sleep(int) override {}

  bool Showed(const std::string& line2) const {
    for (const Shown& s : shown)
      if (s.line2.rfind(line2, 0) == 0) return true;
    return false;
  }
};

class CommitScreenTest : public bbs::Tree {
 protected:
  void SetUp() override {
    bbs::Tree::SetUp();
    AddArea("Utilities", "C:\\FILES\\UTIL\\", "C:\\FILES\\UTIL\\");
    AddArea("Games", "C:\\FILES\\GAMES\\", "C:\\FILES\\GAMES\\");
    MakeDirs(Host("FILES/GAMES"));
    Enter(1);
    pc::SetBackend(&display);
  }
  void TearDown() override {
    pc::SetBackend(nullptr);
    bbs::Tree::TearDown();
  }
  void Add(const std::string& name, uint8_t keep, uint8_t move, uint8_t stamp) {
    Put("FILES/UTIL/" + name, "bytes");
    FileEntry e{};
    e.Name = name;
    e.Description = "a file";
    e.Keep = keep;
    e.Move = move;
    e.Stamp = stamp;
    list_.Append(e);
  }
  WatchingDisplay display;
};

TEST_F(CommitScreenTest, EachLine2TextReachesTheDisplayAsItIsWritten) {
  Add("A.ZIP", 1, 0, 1);
  Add("B.ZIP", 1, 0, 1);
  EXPECT_EQ(bbs::RunToEnd([&] { CommitNow(); }), -2);
  EXPECT_TRUE(display.Showed("                      S A V I N G   A L L   C H A N G E S !"));
  EXPECT_TRUE(display.Showed("   Changing Date of A.ZIP   "));
  EXPECT_TRUE(display.Showed("   Changing Date of B.ZIP   "));
}

TEST_F(CommitScreenTest, TheChooserIsGoneFromTheDisplayBeforeTheCopy) {
  Add("TOOL.ZIP", 0, 1, 0);
  display.keys = {0, scan::kDown, keycode::kEnter};
  display.watched = Host("FILES/GAMES/TOOL.ZIP");
  EXPECT_EQ(bbs::RunToEnd([&] { CommitNow(); }), -2);
  ASSERT_TRUE(PathExists(display.watched));
  bool shownBetween = false;  // every key read, the file not yet there
  for (const auto& s : display.shown) shownBetween = shownBetween || (!s.keysLeft && !s.arrived);
  EXPECT_TRUE(shownBetween);
}

}  // namespace
