// A list keeps its form through a load and a save: its line ends, a last
// line without one, a Ctrl-Z and what follows it, and every byte of the
// lines nobody changed.
#include <functional>
#include <string>
#include <utility>

#include "editor/filelist/commit.h"
#include "editor/filelist/load_list.h"
#include "editor/filelist/sort_runs.h"
#include "tests/editor/filelist/bbs_tree.h"

namespace {

class ListFormTest : public bbs::OneArea {
 protected:
  // Loads `before` as a visit does, lets `edit` change the list, saves, and
  // gives the file.
  std::string Saved(const std::string& before, const std::function<void()>& edit = nullptr) {
    Put("LISTS/AREA/FILES.BBS", before);
    dos::File f;
    EXPECT_EQ(dos::TextOpenRead(f, "C:\\LISTS\\AREA\\files.bbs"), dos::kOk);
    LoadList(list_, f, board_.StartStamp);
    NoteLoadedList(list_);
    if (edit) edit();
    CommitNow();
    return ListFile();
  }
};

TEST_F(ListFormTest, AnUntouchedListIsWrittenBackByteForByte) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"CR LF", "A.ZIP         one\r\nB.ZIP         two\r\n"},
      {"LF alone", "a.zip   one\nb.zip   two\n"},
      {"CR alone and mixed ends", "A.ZIP one\rB.ZIP two\nC.ZIP three\r\n"},
      {"a last line without a line end", "A.ZIP         one\r\nB.ZIP         two"},
      {"a Ctrl-Z at the end", "A.ZIP         one\r\n\x1A"},
      {"a Ctrl-Z, then more text",
       "A.ZIP         one\r\nB.ZIP two\x1A"
       "C.ZIP         after\r\n\x1A\x1A"},
      {"tabs", "GUS.ZIP      [00] Patch\r\n\t\t  musical sound track\r\n \r\n"},
      {"NUL and bytes above 127", std::string("A.ZIP\0\0 \xB0\xB1\xB2 \xE1\r\n", 15)},
      {"lines past column 80",
       "WIDE.ZIP      " + std::string(300, 'x') + "\r\n" + std::string(82, ' ') + "y\r\n"},
      {"empty lines and blanks", "\r\n   \r\n\r\n"},
      {"an empty file", ""},
      {"nothing but a Ctrl-Z", "\x1A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Saved(c.bytes), c.bytes);
  }
}

TEST_F(ListFormTest, ChangedAndNewLinesFollowTheFilesForm) {
  const auto editFirst = [&] { list_.At(1).Description = "edited"; };
  // NEW.ZIP, found on disk, is kept.
  const auto keepNew = [&] { list_.At(list_.Count()).Keep = 1; };
  struct Case {
    const char* what;
    std::string before;
    std::function<void()> edit;
    std::string after;
  };
  const Case cases[] = {
      {"an edited line of an LF list ends with LF", "a.zip         one\nb.zip         two\n", editFirst,
       "a.zip         edited\nb.zip         two\n"},
      {"an edited line keeps its own line end", "A.ZIP         one\rB.ZIP         two\r\n", editFirst,
       "A.ZIP         edited\rB.ZIP         two\r\n"},
      {"a new line of an LF list ends with LF", "a.zip  one\n", keepNew,
       "a.zip  one\nNEW.ZIP       *** No Description! ***\n"},
      {"a new line of a list of mixed ends ends as its first line: LF", "a.zip  one\nb.zip  two\r\n", keepNew,
       "a.zip  one\nb.zip  two\r\nNEW.ZIP       *** No Description! ***\n"},
      {"a new line of a list of mixed ends ends as its first line: CR LF", "A.ZIP  one\r\nB.ZIP  two\n",
       keepNew, "A.ZIP  one\r\nB.ZIP  two\nNEW.ZIP       *** No Description! ***\r\n"},
      {"a new line of a list of mixed ends ends as its first line: CR", "A.ZIP  one\rB.ZIP  two\n\n", keepNew,
       "A.ZIP  one\rB.ZIP  two\n\nNEW.ZIP       *** No Description! ***\r"},
      {"a new line of an empty list ends with CR LF", "", keepNew,
       "NEW.ZIP       *** No Description! ***\r\n"},
      {"the new last line goes without a line end when the old one had none", "a.zip  one\nb.zip  two",
       keepNew, "a.zip  one\nb.zip  two\nNEW.ZIP       *** No Description! ***"},
      {"the Ctrl-Z and its tail stay at the end", "a.zip  one\r\n\x1Aold", keepNew,
       "a.zip  one\r\nNEW.ZIP       *** No Description! ***\r\n\x1Aold"},
      {"a sort keeps the file's last line without a line end", "C.ZIP  three\nB.ZIP  two\nA.ZIP  one",
       [&] { SortRun(list_, 1, list_.Count(), SortMode::Name); }, "A.ZIP  one\nB.ZIP  two\nC.ZIP  three"},
      {"a dropped line goes, the others stay as they were", "a.zip  one\nb.zip  two\n",
       [&] { list_.At(1).Keep = 0; }, "b.zip  two\n"},
      {"a dropped file's continuation lines go with it", "a.zip  one\n  more\nb.zip  two\n",
       [&] { list_.At(1).Keep = 0; }, "b.zip  two\n"},
      {"two blank lines of different ends change places", "A.ZIP  a\r\n\n\r\nB.ZIP  b\r\n",
       [&] { std::swap(list_.Entries[1], list_.Entries[2]); }, "A.ZIP  a\r\n\r\n\nB.ZIP  b\r\n"},
      {"two lines of different ends change places, each with its own end", "A.ZIP  a\r\nB.ZIP  b\nC.ZIP  c\r",
       [&] { std::swap(list_.Entries[0], list_.Entries[2]); }, "C.ZIP  c\rB.ZIP  b\nA.ZIP  a\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool needsNew = c.after.find("NEW.ZIP") != std::string::npos;
    if (needsNew) Put("FILES/AREA/NEW.ZIP", "new");
    EXPECT_EQ(Saved(c.before, c.edit), c.after);
    std::filesystem::remove(Host("FILES/AREA/NEW.ZIP"));
  }
}

TEST_F(ListFormTest, ATenThousandLineListLoadsSortsAndSaves) {
  std::string list;
  std::string sorted;
  for (int i = 0; i < 10000; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "f%05d.zip     File number %d", 9999 - i, 9999 - i);
    list += std::string(line) + "\n";
  }
  for (int i = 0; i < 10000; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "f%05d.zip     File number %d", i, i);
    sorted += std::string(line) + "\n";
  }
  EXPECT_EQ(Saved(list,
                  [&] {
                    ASSERT_EQ(list_.Count(), 10000);
                    SortRun(list_, 1, list_.Count(), SortMode::Name);
                  }),
            sorted);
}

}  // namespace
