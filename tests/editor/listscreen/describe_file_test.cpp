// Ctrl-G on the screen: a long read shows how far it has come and stops on
// Esc; when no description comes, line 2 says why.
#include "editor/listscreen/describe_file.h"

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "platform/pc/pc.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/archive_maker.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"

namespace {

// A display that keeps line 2 of every screen shown, and types Esc once the
// read has shown its progress.
struct EscOnceReading : pc::Backend {
  std::vector<std::string> shown;
  bool escTyped = false;

  bool Reading() const {
    for (const std::string& l : shown)
      if (l.rfind("   Reading SLOW.TBZ: ", 0) == 0 && l.find("Esc stops") != std::string::npos) return true;
    return false;
  }
  // What is typed once the progress shows.
  virtual void Type() { pc::PushKey(keycode::kEsc); }
  void Present() override { shown.push_back(ScreenText(2)); }
  bool WaitInput(int timeoutMs) override {
    if (!escTyped && Reading()) {
      escTyped = true;
      Type();
      return true;
    }
    if (timeoutMs == 0) return false;
    throw pc::InputExhausted{};
  }
  void Tone(uint16_t) override {}
  void Sleep(int) override {}
};

// A display that types other keys and then Esc, all at once, when the read
// has shown its progress.
struct KeysThenEscReading : EscOnceReading {
  void Type() override {
    pc::PushScan(scan::kDown);
    pc::PushKey('x');
    pc::PushKey(keycode::kEsc);
  }
};

// A text as line 2 spells an alert: letters a blank apart, words three,
// centred on 80 columns ("N O   F I L E ...").
std::string SpacedText(const std::string& words) {
  std::string spaced;
  for (const char c : words) spaced += c == ' ' ? std::string("  ") : std::string(1, c) + " ";
  spaced.pop_back();
  std::string line((80 - spaced.size()) / 2, ' ');
  line += spaced;
  line.resize(80, ' ');
  return line;
}

class DescribeFileTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    list_.FileDir = dir.path() + "/";
  }
  void TearDown() override { pc::SetBackend(nullptr); }
  TempDir dir;
};

TEST_F(DescribeFileTest, ALongReadShowsHowFarItIsAndEscStopsIt) {
  // 250 MB of zeros to unpack before the description: seconds of work.
  WriteFile(dir / "SLOW.TBZ", MakeArchiveAfterLargeMember(ArchiveKind::TarBzip2, 250LL << 20,
                                                          {{"FILE_ID.DIZ", "Never shown"}}));
  AddEntry({.name = "SLOW.TBZ", .description = "as it was"});
  EscOnceReading display;
  pc::SetBackend(&display);
  DrawListScreen(screen_);
  DescribeFromFile(screen_, 1);
  EXPECT_TRUE(display.Reading());
  EXPECT_TRUE(display.escTyped);
  EXPECT_EQ(Entry(1).Description, "as it was");
  EXPECT_EQ(list_.Count(), 1);
  EXPECT_EQ(ScreenText(2), std::string(25, ' ') + "R E A D I N G   S T O P P E D" + std::string(26, ' '));
  EXPECT_EQ(ScreenAttr(1, 2), 0x4F);
  EXPECT_EQ(pc::M.tones, 0);  // Esc: no beep
}

TEST_F(DescribeFileTest, AFileNamedGifThatIsNoPictureIsReadAsAnArchiveAndSaysSo) {
  WriteFile(dir / "FAKE.GIF", std::string("not a picture at all, only text"));
  WriteFile(dir / "ARCH.GIF", MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", "An archive named .GIF"}}));
  AddEntry({.name = "FAKE.GIF", .description = "fake"});
  AddEntry({.name = "ARCH.GIF", .description = "zip"});
  DrawListScreen(screen_);
  DescribeFromFile(screen_, 1);
  EXPECT_EQ(Entry(1).Description, "fake");
  EXPECT_EQ(ScreenText(2), SpacedText("FAKE.GIF IS NO GIF PICTURE"));
  EXPECT_EQ(pc::M.tones, 1);
  DescribeFromFile(screen_, 2);
  EXPECT_EQ(Entry(2).Description, "An archive named .GIF");
  EXPECT_EQ(ScreenText(2), SpacedText("REPLACED 1 LINE - CTRL-Z RESTORES"));  // "zip" was written
}

TEST_F(DescribeFileTest, EscStopsTheReadWhateverWasTypedBeforeItAndTheOtherKeysAreDropped) {
  WriteFile(dir / "SLOW.TBZ", MakeArchiveAfterLargeMember(ArchiveKind::TarBzip2, 250LL << 20,
                                                          {{"FILE_ID.DIZ", "Never shown"}}));
  AddEntry({.name = "SLOW.TBZ", .description = "as it was"});
  KeysThenEscReading display;
  pc::SetBackend(&display);
  DrawListScreen(screen_);
  DescribeFromFile(screen_, 1);
  EXPECT_TRUE(display.escTyped);
  EXPECT_EQ(Entry(1).Description, "as it was");
  EXPECT_EQ(ScreenText(2), std::string(25, ' ') + "R E A D I N G   S T O P P E D" + std::string(26, ' '));
  // The keys before Esc are dropped with a beep; none is left to act after.
  EXPECT_EQ(pc::M.tones, 1);
  EXPECT_EQ(pc::M.keyCount, 0);
}

TEST_F(DescribeFileTest, LineTwoSaysWhyNoDescriptionCame) {
  using R = archives::ArchiveReason;
  struct Case {
    R reason;
    const char* kind;
    const char* package;
    const char* tool;
    std::string text;
  };
  const Case cases[] = {
      {R::kNoMember, "ZIP", "", "", "NO FILE_ID.DIZ IN tool.zip"},
      {R::kNotArchive, "", "", "", "tool.zip IS NO ARCHIVE"},
      {R::kEncrypted, "ZIP", "", "", "tool.zip IS ENCRYPTED"},
      {R::kUnknownMethod, "ZIP", "", "unar", "tool.zip USES A METHOD NO READER HAS"},
      {R::kDamaged, "ZIP", "", "", "tool.zip IS DAMAGED"},
      {R::kNeedsTool, "ARJ", "unar", "", "INSTALL UNAR TO READ ARJ"},
      {R::kNoTool, "HA", "", "", "NO ARCHIVER READS HA"},
      {R::kToolFailed, "ARJ", "", "arj", "ARJ FAILED ON tool.zip"},
      {R::kTooMuch, "ZIP", "", "", "tool.zip IS TOO BIG TO READ"},
      {R::kTimedOut, "7Z", "", "", "tool.zip TOOK TOO LONG TO READ"},
      {R::kStopped, "7Z", "", "", "READING STOPPED"},
      {R::kFileError, "", "", "", "tool.zip CANNOT BE READ"},
      {R::kTooManyMembers, "ARJ", "", "lsar", "tool.zip HAS TOO MANY FILES TO LIST"},
      {R::kSingleFile, "GZIP", "", "", "tool.zip IS ONE PACKED FILE, NO DIZ"},
      {R::kSplitPart, "ARJ", "", "", "tool.zip IS A LATER PART OF A SET"},
      {R::kTooLong, "ZIP", "", "", "FILE_ID.DIZ OVER 64 KB IN tool.zip"},
      {R::kEmptyMember, "ZIP", "", "", "FILE_ID.DIZ IN tool.zip IS EMPTY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    archives::ArchiveRead read;
    read.reason = c.reason;
    read.kind = c.kind;
    read.package = c.package;
    read.tool = c.tool;
    EXPECT_EQ(NoDescriptionText("tool.zip", read).View(), SpacedText(c.text));
  }
  EXPECT_TRUE(NoDescriptionText("tool.zip", archives::ArchiveRead{}).Empty());
}

}  // namespace
