// Text files: line ends, Ctrl-Z, long lines, appending.
#include "tests/platform/dos/dos_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class TextFileTest : public DosTest {};

TEST_F(TextFileTest, LinesEndAtCrCrLfOrLoneLfAndTheTextAtCtrlZ) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"CR alone", "one\rtwo\r", {"one", "two"}},
      {"LF alone", "one\ntwo\n", {"one", "two"}},
      {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"LF then CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"last line without end", "one\r\ntwo", {"one", "two"}},
      {"empty file", "", {}},
      {"only a line end", "\r\n", {""}},
      {"Ctrl-Z ends the text", "one\r\ntwo\x1Athree\r\n", {"one", "two"}},
      {"Ctrl-Z after a line end", "one\r\n\x1A", {"one"}},
      {"Ctrl-Z at the start", "\x1Aone\r\n", {}},
      {"other control bytes are text", std::string("a\tb\0c\r\n", 7), {std::string("a\tb\0c", 5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(C("LIST.TXT"), c.bytes);
    EXPECT_EQ(ReadLines("C:\\LIST.TXT"), c.lines);
  }
}

// The text of a line is passed over several bytes at a time: an end is
// found wherever it stands, and bytes near the ends' values are text (Esc,
// a tab, and bytes above 127 whose low bits are those of LF, CR, Ctrl-Z).
TEST_F(TextFileTest, AnEndIsFoundAtEveryPlaceOfALine) {
  const std::string text =
      "ab\x1B\t\x8A\x8D\x9A\xFF"
      "cdefghijklmnop";
  for (size_t n = 0; n <= text.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string line = text.substr(0, n);
    for (const char* end : {"\r\n", "\n", "\r"}) {
      WriteFile(C("LIST.TXT"), line + end + "next");
      EXPECT_EQ(ReadLines("C:\\LIST.TXT"), (Lines{line, "next"}));
    }
    WriteFile(C("LIST.TXT"), line + "\x1A" + "more\r\n");
    EXPECT_EQ(ReadLines("C:\\LIST.TXT"), n == 0 ? Lines{} : Lines{line});
  }
}

TEST_F(TextFileTest, ReadsAtMostMaxCharactersAndSkipsTheRestOfTheLine) {
  WriteFile(C("LIST.TXT"), std::string(100, 'x') + "\r\n" + "abcdef\n" + "12345\r\n" + "tail");
  EXPECT_EQ(ReadLines("C:\\LIST.TXT", 5), (Lines{"xxxxx", "abcde", "12345", "tail"}));
  EXPECT_EQ(ReadLines("C:\\LIST.TXT", 80), (Lines{std::string(80, 'x'), "abcdef", "12345", "tail"}));
}

TEST_F(TextFileTest, LongLineBeyondTheBufferIsSkippedWhole) {
  WriteFile(C("LIST.TXT"), std::string(10000, 'y') + "\r" + "\nnext\r\n");
  EXPECT_EQ(ReadLines("C:\\LIST.TXT"), (Lines{std::string(80, 'y'), "next"}));
}

TEST_F(TextFileTest, ReadingAtTheEndGivesAnEmptyLine) {
  WriteFile(C("LIST.TXT"), "one\x1Amore");
  dos::File f;
  ASSERT_EQ(dos::TextOpenRead(f, "C:\\LIST.TXT"), dos::kOk);
  char buf[80];
  int len = -1;
  EXPECT_EQ(dos::TextReadLine(f, buf, 80, len), dos::kOk);
  EXPECT_EQ(len, 3);
  EXPECT_TRUE(dos::TextEof(f));
  EXPECT_EQ(dos::TextReadLine(f, buf, 80, len), dos::kOk);
  EXPECT_EQ(len, 0);
  EXPECT_TRUE(dos::TextEof(f));
  EXPECT_EQ(dos::Close(f), dos::kOk);
}

TEST_F(TextFileTest, WholeLinesComeWithTheirLineEndsAndTheRestAfterACtrlZ) {
  struct Line {
    std::string text, end;
    bool operator==(const Line&) const = default;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Line> lines;
    std::string rest;
  };
  const std::string wide(5000, 'w');
  const Case cases[] = {
      {"each line its own end", "a\r\nb\nc\rd", {{"a", "\r\n"}, {"b", "\n"}, {"c", "\r"}, {"d", ""}}, ""},
      {"a line longer than the buffer", wide + "\r\n" + wide, {{wide, "\r\n"}, {wide, ""}}, ""},
      {"every byte but the ends is text",
       std::string("\t\0\xFF x\n", 6),
       {{std::string("\t\0\xFF x", 5), "\n"}},
       ""},
      {"a Ctrl-Z and what follows", "one\r\n\x1A", {{"one", "\r\n"}}, "\x1A"},
      {"a Ctrl-Z ends a line", "one\x1Atwo\r\n\x1A", {{"one", ""}}, "\x1Atwo\r\n\x1A"},
      {"a long tail", "x\n\x1A" + wide, {{"x", "\n"}}, "\x1A" + wide},
      {"nothing but a Ctrl-Z", "\x1A", {}, "\x1A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(C("LIST.TXT"), c.bytes);
    dos::File f;
    ASSERT_EQ(dos::TextOpenRead(f, "C:\\LIST.TXT"), dos::kOk);
    std::vector<Line> lines;
    while (!dos::TextEof(f) && lines.size() < 10) {
      Line l;
      ASSERT_EQ(dos::TextReadLine(f, l.text, l.end), dos::kOk);
      lines.push_back(l);
    }
    EXPECT_TRUE(lines == c.lines);
    std::string rest = "unset";
    EXPECT_EQ(dos::TextReadRest(f, rest), dos::kOk);
    EXPECT_EQ(rest, c.rest);
    EXPECT_EQ(dos::Close(f), dos::kOk);
  }
}

TEST_F(TextFileTest, BytesGoOutAsTheyStandAndLinesWithTheLineEndSet) {
  dos::File f;
  ASSERT_EQ(dos::TextCreate(f, "C:\\OUT.TXT"), dos::kOk);
  ASSERT_EQ(dos::TextWrite(f, "no end"), dos::kOk);
  ASSERT_EQ(dos::TextWrite(f, std::string("\r\x1A\0", 3)), dos::kOk);
  dos::TextSetLineEnd(f, "\n");
  ASSERT_EQ(dos::TextWriteLine(f, "lf"), dos::kOk);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  EXPECT_EQ(ReadFile(C("OUT.TXT")), std::string("no end\r\x1A\0lf\n", 12));
}

TEST_F(TextFileTest, WritesLinesWithCrLf) {
  dos::File f;
  ASSERT_EQ(dos::TextCreate(f, "C:\\OUT.TXT"), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, "first"), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, ""), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, std::string(5000, 'z')), dos::kOk);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  EXPECT_EQ(ReadFile(C("OUT.TXT")), "first\r\n\r\n" + std::string(5000, 'z') + "\r\n");
}

// The lines go in before the first Ctrl-Z wherever it stands; the Ctrl-Z
// and every byte after it stay after them.
TEST_F(TextFileTest, AppendGoesInBeforeTheFirstCtrlZWhereverItStands) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  const std::string far = std::string("\x1A") + std::string(5000, 'c') + "\r\n";
  const Case cases[] = {
      {"no Ctrl-Z", "one\r\n", "one\r\nnew\r\n"},
      {"Ctrl-Z at the end", "one\r\n\x1A", "one\r\nnew\r\n\x1A"},
      {"first of several", "one\r\n\x1A\x1A\x1A", "one\r\nnew\r\n\x1A\x1A\x1A"},
      {"text after it stays after it", "one\r\n\x1Atwo\r\n", "one\r\nnew\r\n\x1Atwo\r\n"},
      {"Ctrl-Z the 128th byte from the end", "x\x1A" + std::string(127, 'c'),
       "x\r\nnew\r\n\x1A" + std::string(127, 'c')},
      {"Ctrl-Z the 129th byte from the end", "x\x1A" + std::string(128, 'c'),
       "x\r\nnew\r\n\x1A" + std::string(128, 'c')},
      {"Ctrl-Z 5000 bytes from the end", "one\r\n" + far, "one\r\nnew\r\n" + far},
      {"a Ctrl-Z among text after the first", "one\r\n\x1A" + std::string(300, 'c') + "\x1A",
       "one\r\nnew\r\n\x1A" + std::string(300, 'c') + "\x1A"},
      {"empty file", "", "new\r\n"},
      {"nothing but a Ctrl-Z", "\x1A", "new\r\n\x1A"},
      {"a last line without its end gets one", "one\r\ntwo", "one\r\ntwo\r\nnew\r\n"},
      {"a Ctrl-Z right after the text", "one\x1A", "one\r\nnew\r\n\x1A"},
      {"a last line ended by CR alone", "one\r", "one\rnew\r\n"},
      {"LF alone: lines appended end so", "one\ntwo\n", "one\ntwo\nnew\n"},
      {"LF alone, a last line without its end", "one\ntwo", "one\ntwo\nnew\n"},
      {"LF alone before a Ctrl-Z", "one\n\x1Atail", "one\nnew\n\x1Atail"},
      {"LF alone, open last line before a Ctrl-Z", "a\nb\x1A", "a\nb\nnew\n\x1A"},
      {"the last line's end counts", "one\ntwo\r\n", "one\ntwo\r\nnew\r\n"},
      {"a file that starts with its only LF", "\n", "\nnew\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(C("FILES.BBS"), c.before);
    dos::File f;
    ASSERT_EQ(dos::TextOpenAppend(f, "C:\\files.bbs"), dos::kOk);
    ASSERT_EQ(dos::TextWriteLine(f, "new"), dos::kOk);
    ASSERT_EQ(dos::Close(f), dos::kOk);
    EXPECT_EQ(ReadFile(C("FILES.BBS")), c.after);
    EXPECT_EQ(Entries(C("")), std::vector<std::string>{"FILES.BBS"});
  }
}

// Before a Ctrl-Z each flush puts its lines in by writing the list anew and
// renaming it into place: lines of later flushes follow the earlier ones,
// the list keeps its permission bits, and a list that is a link is written
// through it.
TEST_F(TextFileTest, LinesFlushedApartGoBeforeTheCtrlZInTheirOrder) {
  MakeDirs(C("REAL"));
  WriteFile(C("REAL/SHARED.BBS"), "one\r\n\x1Atail");
  chmod(C("REAL/SHARED.BBS").c_str(), 0640);
  ASSERT_EQ(symlink("REAL/SHARED.BBS", C("FILES.BBS").c_str()), 0);
  dos::File f;
  ASSERT_EQ(dos::TextOpenAppend(f, "C:\\files.bbs"), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, "two"), dos::kOk);
  ASSERT_EQ(dos::TextFlush(f), dos::kOk);
  EXPECT_EQ(ReadFile(C("REAL/SHARED.BBS")), "one\r\ntwo\r\n\x1Atail");
  ASSERT_EQ(dos::TextWriteLine(f, "three"), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, std::string(5000, 'w')), dos::kOk);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  EXPECT_EQ(ReadFile(C("REAL/SHARED.BBS")),
            "one\r\ntwo\r\nthree\r\n" + std::string(5000, 'w') + "\r\n\x1Atail");
  EXPECT_EQ(ModeOf(C("REAL/SHARED.BBS")), 0640u);
  struct stat st;
  ASSERT_EQ(lstat(C("FILES.BBS").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Entries(C("REAL")), std::vector<std::string>{"SHARED.BBS"});
}

TEST_F(TextFileTest, AppendNeedsAnExistingWritableFile) {
  dos::File f;
  EXPECT_EQ(dos::TextOpenAppend(f, "C:\\NONE.BBS"), dos::kFileNotFound);
  WriteFile(C("RO.BBS"), "keep\x1A");
  chmod(C("RO.BBS").c_str(), 0444);
  EXPECT_EQ(dos::TextOpenAppend(f, "C:\\RO.BBS"), dos::kAccessDenied);
  EXPECT_EQ(ReadFile(C("RO.BBS")), "keep\x1A");
}

TEST_F(TextFileTest, OperationsOnTheWrongKindOfFileAreRefused) {
  WriteFile(C("IN.TXT"), "line\r\n");
  dos::File in;
  dos::File out;
  dos::File closed;
  ASSERT_EQ(dos::TextOpenRead(in, "C:\\IN.TXT"), dos::kOk);
  ASSERT_EQ(dos::TextCreate(out, "C:\\OUT.TXT"), dos::kOk);
  char buf[80];
  int len;
  EXPECT_EQ(dos::TextWriteLine(in, "x"), dos::kFileNotOpenForOutput);
  EXPECT_EQ(dos::TextReadLine(out, buf, 80, len), dos::kFileNotOpenForInput);
  EXPECT_EQ(dos::TextReadLine(closed, buf, 80, len), dos::kFileNotOpen);
  EXPECT_EQ(dos::TextWriteLine(closed, "x"), dos::kFileNotOpen);
  EXPECT_EQ(dos::Close(closed), dos::kFileNotOpen);
  EXPECT_EQ(dos::Close(in), dos::kOk);
  EXPECT_EQ(dos::Close(in), dos::kFileNotOpen);
  EXPECT_EQ(dos::Close(out), dos::kOk);
  EXPECT_EQ(ReadFile(C("IN.TXT")), "line\r\n");
}

}  // namespace
